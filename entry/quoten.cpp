// The quota window's wiring, creation and handlers.
#include "entry/quoten.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QPainter>
#include <QPlainTextEdit>

#include "core/celltext.h"
#include "core/inifile.h"
#include "core/lotto.h"
#include "core/network.h"
#include "core/textfile.h"
#include "entry/quotetable.h"
#include "evaluation/auswertung.h"
#include "ui/dialogs.h"
#include "ui/grid.h"
#include "ui/guard.h"
#include "ui/listbox.h"
#include "ui/pasteguard.h"
#include "ui/speedbutton.h"

namespace kavorin {

// Each constructor sets this to the newest window; the destructor clears it only while it still
// names that window, so destroying an older window leaves a newer one's pointer in place.
TFQuoten* FQuoten = nullptr;

namespace {

constexpr int kClientWidth = 632;
constexpr int kClientHeight = 559;
// The read in FormCreate and the write in cbNichtClick share this section name, and both use the
// key noExample under it.
constexpr const char* kMitStart = "MitStart";

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TFQuoten::TFQuoten(SharedData& data, const FormatSettings& fs, QWidget* parent)
    : QWidget(parent, Qt::Window), data_(data), fs_(fs) {
    setObjectName(QStringLiteral("FQuoten"));
    // Hidden until it is asked for, the window never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // These are the default seams; setUrlOpener and setOnlineTest may replace them after
    // construction, and bsSkinSpeedButton1Click only calls through these members.
    openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    isOnline_ = [] { return IsInternetConnected(); };
    // The order matters: buildLayout creates every widget pointer that setAccessibleTexts,
    // connectHandlers and FormCreate dereference, and FormCreate fills the grid and date list
    // built there.
    buildLayout();
    setAccessibleTexts();
    connectHandlers();
    resize(kClientWidth, kClientHeight);
    FQuoten = this;
    FormCreate();
}

TFQuoten::~TFQuoten() {
    if (FQuoten == this) FQuoten = nullptr;
}

void TFQuoten::connectHandlers() {
    using ui::guarded;
    connect(BClose, &QPushButton::clicked, this, guarded(this, &TFQuoten::BCloseClick));
    connect(bsSkinSpeedButton1, &QPushButton::clicked, this,
            guarded(this, &TFQuoten::bsSkinSpeedButton1Click));
    connect(BCopy, &QPushButton::clicked, this, guarded(this, &TFQuoten::BCopyClick));
    connect(bsSkinSpeedButton4, &QPushButton::clicked, this,
            guarded(this, &TFQuoten::bsSkinSpeedButton4Click));
    // Only the user's clicks store the option, not the state set at creation.
    connect(cbNicht, &QCheckBox::clicked, this, guarded(this, &TFQuoten::cbNichtClick));
    connect(bsSkinSpeedButton3, &QPushButton::clicked, this,
            guarded(this, &TFQuoten::bsSkinSpeedButton3Click));
    connect(bsSkinSpeedButton2, &QPushButton::clicked, this,
            guarded(this, &TFQuoten::bsSkinSpeedButton2Click));
    // gQDrawCell returns true only for the quota cells (column 2 and beyond, rows 1 and beyond);
    // header cells and the class columns get false.
    gQ->setDrawCell(
        [this](QPainter& p, int col, int row, const QRect& rect) { return gQDrawCell(p, col, row, rect); });
}

// ---------------------------------------------------------------------------------
// Creation

void TFQuoten::FormCreate() {
    // An error in one step skips the steps after it; the window is created all the same.
    ui::runGuarded(this, [this] {
        setWindowTitle(qs(appTitle()));
        resize(kClientWidth, height());
        gQ->setCell(0, 0, QStringLiteral("GKl."));
        gQ->setCell(1, 0, QStringLiteral("Richtige"));
        gQ->setCell(2, 0, QStringLiteral("Quote in Euro"));
        // Columns 1 and 2 get 52 and 96 pixels and column 0 keeps the default 36, which matches
        // the grid's fixed width of 184 pixels plus frame.
        gQ->setColWidth(1, 52);
        gQ->setColWidth(2, 96);
        const TextMeasure measure = [this](const std::string& text) { return gQ->textWidth(qs(text)); };
        for (int k = 1; k <= 12; ++k) {
            // Rows 1 to 12 are the prize classes: row k holds k laid out by Zellepos for 36 pixels
            // and its label QuoBez[k] for 52, both measured with the grid's own text width.
            gQ->setCell(0, k, qs(Zellepos(k, 36, measure)));
            gQ->setCell(1, k, qs(ZelleposString(QuoBez[k], 52, measure)));
        }
        fillDates();
        // EJQ is listed oldest first, so the last index picks the newest draw; with EJQ empty, the
        // index passed is -1.
        coQuo->choose(static_cast<int>(data_.EJQ.size()) - 1);
        // Without a settings file the option stays unchecked, and the example text from the layout
        // remains.
        if (fileExists(data_.settingsFile()))
            cbNicht->setChecked(IniFile(data_.settingsFile()).readBool(kMitStart, "noExample", false));
        if (cbNicht->isChecked()) m1->clear();
    });
}

// The draw dates of EJQ, oldest first; list position n is record n. Only when the quotas
// file exists.
void TFQuoten::fillDates() {
    if (!fileExists(data_.QuotenFile)) return;
    QStringList dates;
    dates.reserve(static_cast<qsizetype>(data_.EJQ.size()));
    for (const TQuoten& record : data_.EJQ) dates << qs(dateToStr(record.datum, fs_));
    coQuo->setItemTexts(dates);
}

// ---------------------------------------------------------------------------------
// Handlers

void TFQuoten::BCloseClick() { close(); }

void TFQuoten::bsSkinSpeedButton1Click() {
    // The online test runs first; without a connection no URL is opened, and only the information
    // message is shown.
    if (isOnline_()) {
        openUrl_(operatorPageUrl());
    } else {
        ui::dialogs().message(
            this, ui::MessageKind::Information,
            QStringLiteral("Für den Aufruf des Links muss eine Verbindung zum Internet bestehen."));
    }
}

void TFQuoten::BCopyClick() {
    // The field is cleared first so it holds only the clipboard text, not the text appended to the
    // example or to an earlier paste.
    m1->clear();
    ui::pasteText(m1);
}

void TFQuoten::bsSkinSpeedButton4Click() { m1->clear(); }

void TFQuoten::cbNichtClick() {
    IniFile(data_.settingsFile()).writeBool(kMitStart, "noExample", cbNicht->isChecked());
}

void TFQuoten::bsSkinSpeedButton3Click() {
    // On failure the grid's quota column keeps whatever it held before.
    const std::optional<QuotaCells> cells = readQuotaTable(m1->toPlainText().toStdString());
    if (!cells) {
        ui::dialogs().message(this, ui::MessageKind::Error, QString::fromUtf8(QuotaTableFailure));
        return;
    }
    // The operator's amounts carry a decimal comma; the cells hold them in the locale the
    // save reads them in.
    for (int k = 1; k <= 12; ++k)
        gQ->setCell(2, k, qs(withDecimalSeparator((*cells)[static_cast<std::size_t>(k - 1)], fs_)));
}

void TFQuoten::bsSkinSpeedButton2Click() {
    QuotaCells cells;
    // The save reads the quota column as it stands in the grid, not the result of the last read,
    // so an empty cell (as from unbesetzt) keeps that class's stored quota.
    for (int k = 1; k <= 12; ++k) cells[static_cast<std::size_t>(k - 1)] = gQ->cell(2, k).toStdString();
    // coQuo->chosen() goes straight in as the EJQ index, which relies on fillDates listing the
    // records in EJQ order.
    saveQuotas(data_, coQuo->chosen(), cells, fs_);
}

bool TFQuoten::gQDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    // The header row and the class and label columns return false without painting.
    if (row < 1 || col < 2) return false;
    painter.setBrush(QColor(255, 255, 255));
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    ui::Display(painter, rect, gQ->cell(col, row), TAlignment::taRightJustify);
    return true;
}

}  // namespace kavorin

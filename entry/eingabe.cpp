// The ticket entry window: wiring, creation and the handlers, which hand the memo, the
// grids and the header fields to the entry logic (tippliste, systemreihen, rowswriter).
#include "entry/eingabe.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>

#include "core/textfile.h"
#include "entry/rowswriter.h"
#include "ui/grid.h"
#include "ui/guard.h"
#include "ui/look.h"
#include "ui/speedbutton.h"

namespace kavorin {

// Set by the constructor; the destructor clears it only while it still points to that window, so
// destroying an older window never clears a newer one's pointer.
TFeingabe* Feingabe = nullptr;

namespace {

// The window's starting size, applied by resize once the layout is built.
constexpr int kClientWidth = 721;
constexpr int kClientHeight = 604;

// Captions for row 0 of g1, one for each of the EingabeCols columns; FormCreate writes them in.
const char* const kG1Header[EingabeCols] = {"Art", "Reihe", "Z1", "Z2", "Z3", "Z4", "Z5", "S1", "S2"};

// Goes through splitLines, so a trailing line break in the memo adds no empty last line.
std::vector<std::string> memoLines(const QPlainTextEdit* memo) {
    return splitLines(memo->toPlainText().toStdString());
}

void setMemoLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    memo->setPlainText(text.join(QLatin1Char('\n')));
}

}  // namespace

// The layout is built before the accessible names are set and the handlers connected, since both
// use the widgets it creates; Feingabe is set before FormCreate runs.
TFeingabe::TFeingabe(const SharedData& data, QWidget* parent) : QWidget(parent, Qt::Window), data_(data) {
    setObjectName(QStringLiteral("Feingabe"));
    // Hidden until asked for, it never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    // The layout's title; creation does not change it.
    setWindowTitle(QStringLiteral("Feingabe"));
    buildLayout();
    setAccessibleTexts();
    connectHandlers();
    resize(kClientWidth, kClientHeight);
    Feingabe = this;
    ui::runGuarded(this, [this] { FormCreate(); });
}

TFeingabe::~TFeingabe() {
    if (Feingabe == this) Feingabe = nullptr;
}

void TFeingabe::connectHandlers() {
    using ui::guarded;
    connect(BClose, &QPushButton::clicked, this, guarded(this, &TFeingabe::BCloseClick));
    connect(bsSkinSpeedButton2, &QPushButton::clicked, this,
            guarded(this, &TFeingabe::bsSkinSpeedButton2Click));
    connect(bsSkinSpeedButton1, &QPushButton::clicked, this,
            guarded(this, &TFeingabe::bsSkinSpeedButton1Click));
    connect(bsSkinSpeedButton3, &QPushButton::clicked, this,
            guarded(this, &TFeingabe::bsSkinSpeedButton3Click));
    connect(bsSkinSpeedButton4, &QPushButton::clicked, this,
            guarded(this, &TFeingabe::bsSkinSpeedButton4Click));
    connect(bsSkinSpeedButton5, &QPushButton::clicked, this,
            guarded(this, &TFeingabe::bsSkinSpeedButton5Click));
    g1->setDrawCell(
        [this](QPainter& p, int col, int row, const QRect& rect) { return g1DrawCell(p, col, row, rect); });
}

// Qt gives -1 when no item is checked; buildListingBar checks item 0, so this is normally 0 or 1.
int TFeingabe::RGVonItemIndex() const { return RGVonItems->checkedId(); }

void TFeingabe::FormCreate() {
    g1->setColWidth(0, 75);
    g1->setColWidth(1, 36);
    for (int c = 0; c < EingabeCols; ++c) g1->cells().setCell(c, 0, kG1Header[c]);
    g1->refresh();
    SD1.defaultSuffix = QStringLiteral("kvrow");
    SD1.initialFolder = QString::fromStdString(data_.AnwPfad);
    SD2.defaultSuffix = QStringLiteral("txt");
}

// tippsAuslesen works on a copy of the memo lines and may change it. show() refreshes g1 and, only
// for layout 1, writes the copy back: with layout 0 the memo keeps its text, with layout 1 it
// loses the lines the reading removed. It runs on both success and failure, and the exception is
// then passed on to the guard.
void TFeingabe::bsSkinSpeedButton2Click() {
    const int layout = RGVonItemIndex();
    std::vector<std::string> lines = memoLines(M1);
    // What the reading wrote shows also when it ends with an error; the "Bayern-Lotto"
    // layout's removal of lines stays in the memo.
    const auto show = [&] {
        g1->refresh();
        if (layout != 0) setMemoLines(M1, lines);
    };
    try {
        tippsAuslesen(layout, lines, g1->cells(), state_);
    } catch (...) {
        show();
        throw;
    }
    show();
}

void TFeingabe::bsSkinSpeedButton1Click() { M1->clear(); }

void TFeingabe::bsSkinSpeedButton3Click() {
    // An empty name means the dialog was cancelled, so nothing is written.
    const QString fn = ui::dialogs().saveFile(this, SD1);
    if (fn.isEmpty()) return;
    writeRowsFile(fn.toStdString(), g1->cells(), eAnteile->text().toStdString(), eVon->text().toStdString(),
                  ebis->text().toStdString());
}

void TFeingabe::bsSkinSpeedButton4Click() {
    const QString fn = ui::dialogs().saveFile(this, SD2);
    if (fn.isEmpty()) return;
    // g2 shows the copy also when the file cannot be written.
    struct Refresh {
        ui::KGrid* grid;
        ~Refresh() { grid->refresh(); }
    } refresh{g2};
    writeTextExport(fn.toStdString(), g1->cells(), g2->cells());
}

void TFeingabe::bsSkinSpeedButton5Click() {
    // The cells change without repainting, hence the refresh.
    removeLeadingZeros(g1->cells());
    g1->refresh();
}

bool TFeingabe::g1DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    // Rows 1 and on in columns 2 to 8 are painted here; any other cell returns false without
    // painting, e.g. column 1, row 3, or the header row.
    if (row < 1 || col < 2 || col > 8) return false;
    ui::prepareCell(painter, QColor(255, 255, 255));
    ui::Display(painter, rect, QString::fromStdString(g1->cells().cell(col, row)), TAlignment::taCenter);
    return true;
}

// Closing does not end the program, since the constructor cleared WA_QuitOnClose.
void TFeingabe::BCloseClick() { close(); }

}  // namespace kavorin

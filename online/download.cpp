/*
 * Builds the fixed-size rows-file download window and the check box whose caption wraps, and runs
 * the download by code from the "Download" button. The constructor builds the layout first, then
 * wires both buttons through ui::guarded, registers the window in FDownload and runs FormCreate,
 * which sets cbMit from the settings file. A click passes the data folder, the server base, the
 * typed code and two steps to downloadRowsFile: a fetch with the rows-file limits and a question
 * before overwriting. The result picks an error message, silence, or (when stored and cbMit is
 * ticked) reading the file into the main window. Closing writes cbMit back to the settings.
 */
#include "online/download.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <climits>

#include "core/download.h"
#include "core/inifile.h"
#include "core/textfile.h"
#include "evaluation/auswertung.h"
#include "online/codedownload.h"
#include "ui/dialogs.h"
#include "ui/formatsettings.h"
#include "ui/guard.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/pasteguard.h"
#include "ui/speedbutton.h"

namespace kavorin {

TFDownload* FDownload = nullptr;

namespace {

// Section and key of the setting that keeps cbMit's state; FormCreate reads them and FormClose
// writes them.
constexpr const char* kMitStart = "MitStart";
constexpr const char* kSofort = "sofort";
// Pixel sizes of the fixed layout: 41 for the top bar, 90 for the code panel, 123 for the code
// column and 202 for the option box.
constexpr int kBarHeight = 41;
constexpr int kBottomHeight = 90;
constexpr int kCodeWidth = 123;
constexpr int kOptionWidth = 202;
constexpr Qt::Alignment kCaptionAlignment = Qt::AlignLeft | Qt::AlignVCenter;

QString qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// ---------------------------------------------------------------------------------
// WrapCheckBox

WrapCheckBox::WrapCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
    // With height-for-width set, layouts ask heightForWidth for the wrapped caption's height
    // instead of using one fixed height.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

// The area the style gives the caption, to the right of the indicator; paintEvent draws the
// wrapped text inside it.
QRect WrapCheckBox::captionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &option, this);
}

// The width the caption cannot use: the indicator plus the gap between indicator and text.
int WrapCheckBox::indicatorWidth() const {
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, this);
}

// The caption is wrapped in the width left after the indicator, kept at least 1 so the rectangle
// stays valid. The height is the larger of indicator and text, plus 2. Example: width 202 with an
// indicator of 13 and a gap of 4 wraps the text in 185 pixels.
int WrapCheckBox::heightForWidth(int width) const {
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(1, width - indicatorWidth()), INT_MAX),
                                                  Qt::TextWordWrap, this->text());
    return std::max(style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this), text.height()) + 2;
}

// A box of fixed width wraps its caption in that width; any other keeps it on one line.
QSize WrapCheckBox::sizeHint() const {
    // A maximum width below QWIDGETSIZE_MAX means a fixed width was set, as for cbMit at 202.
    // Otherwise the width is the one-line caption plus the indicator and 2.
    const int width = maximumWidth() < QWIDGETSIZE_MAX
                          ? maximumWidth()
                          : indicatorWidth() + fontMetrics().horizontalAdvance(text()) + 2;
    return {width, heightForWidth(width)};
}

// Minimum and hint are the same, so a layout never squeezes the box below the height of its
// wrapped caption.
QSize WrapCheckBox::minimumSizeHint() const { return sizeHint(); }

// Draws the indicator through the style, then the caption itself with word wrap inside
// captionRect.
void WrapCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton indicator = option;
    indicator.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &indicator, &painter, this);

    const QRect caption = captionRect();
    const int flags = static_cast<int>(kCaptionAlignment) | Qt::TextWordWrap;
    // The pen comes from the disabled colour group when the box is disabled, so the caption greys
    // out with the indicator.
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(caption, flags, text());
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame surrounds the text as drawn, widened by one pixel on each side, not the
        // whole caption area.
        focus.rect = fontMetrics().boundingRect(caption, flags, text()).adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// The whole box, caption included, takes the click.
bool WrapCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }

// ---------------------------------------------------------------------------------
// TFDownload

TFDownload::TFDownload(SharedData& data, QWidget* parent) : QWidget(parent, Qt::Window), data_(data) {
    setObjectName(QStringLiteral("FDownload"));
    // Hidden until asked for, the window never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The widgets are built before the connects, because BClose and bsSkinSpeedButton1 only exist
    // after buildLayout.
    buildLayout();
    connect(BClose, &QPushButton::clicked, this, ui::guarded(this, &TFDownload::BCloseClick));
    connect(bsSkinSpeedButton1, &QPushButton::clicked, this,
            ui::guarded(this, &TFDownload::bsSkinSpeedButton1Click));
    FDownload = this;
    // FormCreate comes last, since it sets cbMit, which buildLayout creates.
    ui::runGuarded(this, [this] { FormCreate(); });
}

TFDownload::~TFDownload() {
    if (FDownload == this) FDownload = nullptr;
}

void TFDownload::buildLayout() {
    // A fixed dialog frame with a minimise button; closing is the "Schließen" button's.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    // The window is fixed at 518 by 238 pixels.
    setFixedSize(ClientWidth, ClientHeight);

    // The column has no margins and no spacing, so Label1 (stretch 1) gets what the bar and the
    // code panel leave: 238 − 41 − 90 = 107 pixels.
    auto* root = ui::boxOn<QVBoxLayout>(this, {}, 0);
    root->addWidget(buildTopBar());

    Label1 = new QLabel(
        QStringLiteral(
            "Die Zahlen und Reihen, die von der Tippgemeinschaft gespielt werden, sollen "
            "grundsätzlich nur deren Mitgliedern bekannt sein. Somit ist der Download der Datei mit "
            "den Tippreihen nur mit einem Code möglich, der per PN übers Forum der Zahlenfreunde "
            "bekanntgegeben wird."),
        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12, true));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setContentsMargins(10, 10, 10, 10);
    root->addWidget(Label1, 1);

    root->addWidget(buildCodePanel());
}

QFrame* TFDownload::buildTopBar() {
    Panel1 = ui::makePanel(this, "Panel1", true);
    Panel1->setFixedHeight(kBarHeight);
    auto* bar = ui::boxOn<QHBoxLayout>(Panel1, {1, 1, 1, 1}, 0);
    BClose = new ui::SpeedButton(QStringLiteral("Schließen"), Panel1);
    BClose->setObjectName(QStringLiteral("BClose"));
    BClose->setIcon(QIcon(ui::picture(QStringLiteral("close"))));
    BClose->setIconSize(QSize(24, 24));
    // 39 pixels high, which is the bar's 41 minus its one-pixel top and bottom margins.
    BClose->setFixedSize(95, kBarHeight - 2);
    ui::applyLook(BClose, ui::Look::Ordinary);
    bar->addWidget(BClose);
    bar->addStretch(1);
    return Panel1;
}

// "Code" above the code's edit at the left, the option and "Download" in the rest.
QFrame* TFDownload::buildCodePanel() {
    Panel3 = ui::makePanel(this, "Panel3", true);
    Panel3->setFixedHeight(kBottomHeight);
    auto* row = ui::boxOn<QHBoxLayout>(Panel3, {1, 1, 1, 1}, 0);

    Panel4 = ui::makePanel(Panel3, "Panel4", false);
    Panel4->setFixedWidth(kCodeWidth);
    auto* outer = ui::boxOn<QVBoxLayout>(Panel4, {}, 0);
    Panel5 = ui::makePanel(Panel4, "Panel5", false);
    Panel5->setFixedWidth(kCodeWidth);
    outer->addWidget(Panel5);
    auto* column = ui::boxOn<QVBoxLayout>(Panel5, {8, 6, 8, 6}, 2);
    Label2 = new QLabel(QStringLiteral("Code"), Panel5);
    Label2->setObjectName(QStringLiteral("Label2"));
    eCode = new QLineEdit(Panel5);
    eCode->setObjectName(QStringLiteral("eCode"));
    ui::guardPaste(eCode);
    eCode->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 16, true));
    // The code's text is drawn black whatever the palette or look applied elsewhere gives.
    QPalette black = eCode->palette();
    black.setColor(QPalette::Text, Qt::black);
    eCode->setPalette(black);
    Label2->setBuddy(eCode);
    // The stretches above and below centre "Code" and the edit vertically in the 90-pixel panel.
    column->addStretch(1);
    column->addWidget(Label2);
    column->addWidget(eCode);
    column->addStretch(1);
    row->addWidget(Panel4);

    // The option panel takes all the width to the right of the 123-pixel code column.
    row->addWidget(buildOptionPanel(Panel3), 1);
    return Panel3;
}

QFrame* TFDownload::buildOptionPanel(QWidget* parent) {
    Panel6 = ui::makePanel(parent, "Panel6", true);
    auto* row = ui::boxOn<QHBoxLayout>(Panel6, {8, 4, 8, 4}, 6);
    cbMit = new WrapCheckBox(
        QStringLiteral("Tippreihen nach erfolgreichem Download im Hauptfenster einlesen."), Panel6);
    cbMit->setObjectName(QStringLiteral("cbMit"));
    cbMit->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12, true));
    // The fixed width makes WrapCheckBox::sizeHint wrap the caption in 202 pixels.
    cbMit->setFixedWidth(kOptionWidth);
    // Ticked unless FormCreate finds the setting in an existing settings file.
    cbMit->setChecked(true);
    row->addWidget(cbMit);
    row->addStretch(1);
    bsSkinSpeedButton1 = ui::makeSpeedButton(Panel6, "bsSkinSpeedButton1", QStringLiteral("Download"), 6, {93, 38});
    row->addWidget(bsSkinSpeedButton1);
    return Panel6;
}

void TFDownload::FormCreate() {
    // The setting is read only when the settings file exists, with true as the default for a
    // missing key.
    if (fileExists(data_.settingsFile()))
        cbMit->setChecked(IniFile(data_.settingsFile()).readBool(kMitStart, kSofort, true));
    setWindowTitle(qs(appTitle()));
}

void TFDownload::FormClose() {
    // Written on every close, so the next FormCreate reads the state last chosen here.
    IniFile(data_.settingsFile()).writeBool(kMitStart, kSofort, cbMit->isChecked());
}

void TFDownload::closeEvent(QCloseEvent* event) {
    ui::runGuarded(this, [this] { FormClose(); });
    event->accept();
}

void TFDownload::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only shows started by the program are centred: a spontaneous one from the window system
    // keeps the window where it was, and without a main window nothing moves.
    if (event->spontaneous() || FAuswertung == nullptr) return;
    const QRect main = FAuswertung->frameGeometry();
    // Example: the main window's centre at (800, 500) with a frame of 520 by 270 moves this window
    // to (540, 365).
    move(main.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
}

void TFDownload::BCloseClick() { close(); }

void TFDownload::bsSkinSpeedButton1Click() {
    CodeDownloadSteps steps;
    steps.fetch = [this](const std::string& quelle, const std::string& ziel) {
        // The fetch goes through herunterladen with the data and the rows-file limits.
        return herunterladen(data_, quelle, ziel, RowsFileLimits);
    };
    steps.confirmOverwrite = [this](const std::string& fileName) {
        return ui::dialogs().question(this, ui::overwriteQuestion(qs(fileName)));
    };
    steps.fs = ui::systemFormatSettings();  // as the evaluation reads line 1
    const CodeDownloadResult result =
        downloadRowsFile(data_.AnwPfad, serverBase(), eCode->text().toStdString(), steps);
    switch (result.status) {
        case CodeDownloadStatus::WrongCode:
            ui::dialogs().message(this, ui::MessageKind::Error, QString::fromUtf8(CodeNichtKorrekt));
            break;
        case CodeDownloadStatus::NotARowsFile:
            ui::dialogs().message(this, ui::MessageKind::Error, QString::fromUtf8(KeineTippreihenDatei));
            break;
        case CodeDownloadStatus::Kept:
            // The user chose to keep the existing file, so no message follows.
            break;
        case CodeDownloadStatus::Stored:
            // The stored path is read into the main window only when cbMit is ticked and the main
            // window exists.
            if (cbMit->isChecked() && FAuswertung != nullptr) FAuswertung->Einlesen(qs(result.path));
            break;
    }
}

}  // namespace kavorin

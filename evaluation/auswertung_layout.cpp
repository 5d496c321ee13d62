// The main window's layout: panels, controls with their texts, sizes and fonts, and
// the accessible names of the controls without a caption.
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "evaluation/auswertung.h"
#include "ui/grid.h"
#include "ui/listbox.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/speedbutton.h"
#include "ui/valuelabel.h"

namespace kavorin {

namespace {

constexpr int kMaxClientWidth = 754;
constexpr int kBarHeight = 41;
constexpr int kToolButtonHeight = 39;

const QColor kHintGreen(0, 128, 0);

using ui::boxOn;
using ui::makePanel;

// A lowered bar for a row of tool buttons.
QFrame* makeBar(QWidget* parent, const char* name) {
    QFrame* bar = makePanel(parent, name, true);
    bar->setFixedHeight(kBarHeight);
    return bar;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A green, bold, word-wrapped hint of the left column.
QLabel* makeHint(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = makeLabel(parent, name, text);
    label->setWordWrap(true);
    label->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12, true));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kHintGreen);
    label->setPalette(pal);
    return label;
}

// A label that shows a value, named for screen readers by setAccessibleTexts().
QLabel* makeValueText(QWidget* parent, const char* name, const QString& text) {
    auto* label = new ui::ValueLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setText(text);
    return label;
}

// A value label: bold Tahoma, lowered border.
QLabel* makeValueLabel(QWidget* parent, const char* name, int pixelSize, Qt::Alignment align) {
    QLabel* label = makeValueText(parent, name, QString());
    label->setFont(ui::mappedFont(QStringLiteral("Tahoma"), pixelSize, true));
    label->setAlignment(align | Qt::AlignVCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

ui::SpeedButton* makeButton(QWidget* parent, const char* name, const QString& text, int icon, int width) {
    return ui::makeSpeedButton(parent, name, text, icon, {width, kToolButtonHeight});
}

// A small button 20 x 24 with a glyph of its own and no caption.
ui::SpeedButton* makeGlyphButton(QWidget* parent, const char* name, const char* picture) {
    ui::SpeedButton* button = makeButton(parent, name, QString(), -1, 20);
    button->setFixedSize(20, 24);
    button->setIcon(QIcon(ui::picture(QString::fromLatin1(picture))));
    button->setIconSize(QSize(16, 16));
    return button;
}

// The draws lists have fixed widths of 90 and 93 pixels: a narrower drop-down button
// leaves room for a whole date.
class NarrowArrowStyle : public ui::ListBoxStyle {
public:
    explicit NarrowArrowStyle(const QString& baseKey) : ui::ListBoxStyle(baseKey) {}
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override {
        QRect r = ui::ListBoxStyle::subControlRect(control, option, sub, widget);
        if (control == CC_ComboBox && sub == SC_ComboBoxArrow) r.setLeft(r.left() + kArrowGain);
        if (control == CC_ComboBox && sub == SC_ComboBoxEditField) r.setRight(r.right() + kArrowGain);
        return r;
    }

private:
    static constexpr int kArrowGain = 6;
};

QStyle* drawsListStyle() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new NarrowArrowStyle(QApplication::style()->name());
        style->setParent(qApp);
    }
    return style;
}

ui::KListBox* makeDrawsList(QWidget* parent, const char* name, int width) {
    auto* list = new ui::KListBox(parent);
    list->setStyle(drawsListStyle());
    list->setObjectName(QString::fromLatin1(name));
    list->setFixedWidth(width);
    // Bold 13 pixels; the Arial face (Liberation Sans) is the one of the mapped faces
    // narrow enough for a date in the list's fixed width.
    list->setFont(ui::mappedFont(QStringLiteral("Arial"), 13, true));
    return list;
}

// A caption label over a control, the label naming the control.
QVBoxLayout* captionOver(QLabel* caption, QWidget* control) {
    auto* box = boxOn<QVBoxLayout>(nullptr, {}, 1);
    box->addWidget(caption);
    box->addWidget(control);
    caption->setBuddy(control);
    return box;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Layout

void TFAuswertung::buildLayout() {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    setMaximumWidth(kMaxClientWidth);

    auto* root = boxOn<QVBoxLayout>(this, {}, 0);
    root->addWidget(buildTopBar());
    auto* middle = boxOn<QHBoxLayout>(nullptr, {}, 0);
    middle->addWidget(buildLeftColumn());
    middle->addWidget(buildRightArea(), 1);
    root->addLayout(middle, 1);
    Panel2 = makePanel(this, "Panel2", false);
    Panel2->setFixedHeight(kBarHeight);
    root->addWidget(Panel2);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);

    OD1.title = QStringLiteral("TG-Tippreihen-Datei einlesen");
    OD1.filter = QStringLiteral("TG-Tippreihen-Datei|*.kvrow");
    OD1.defaultSuffix = QStringLiteral("kvrow");
}

QFrame* TFAuswertung::buildTopBar() {
    Panel1 = makeBar(this, "Panel1");
    auto* bar = boxOn<QHBoxLayout>(Panel1, {1, 1, 1, 1}, 0);
    BClose = makeButton(Panel1, "BClose", QStringLiteral("Beenden"), 3, 95);
    BEingabe = makeButton(Panel1, "BEingabe", QString(), 0, 21);
    BEingabe->hide();  // the ticket-entry window is not reachable from here
    BDown = makeButton(Panel1, "BDown", QStringLiteral("Spielreihen- Download..."), 6, 105);
    BQuoten = makeButton(Panel1, "BQuoten", QStringLiteral("Quoten einpflegen..."), 8, 108);
    // Captions beside a 28-pixel icon fit the buttons' fixed widths at 11 pixels.
    for (ui::SpeedButton* b : {BClose, BDown, BQuoten})
        b->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 11));
    BKal = makeButton(Panel1, "BKal", QString(), 13, 40);
    BNeu = makeButton(Panel1, "BNeu", QString(), 20, 40);
    for (ui::SpeedButton* b : {BClose, BEingabe, BDown, BQuoten, BKal, BNeu}) bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(buildSharesPanel());
    bsSkinSpeedButton1 = makeButton(Panel1, "bsSkinSpeedButton1", QString(), 12, 40);
    bar->addWidget(bsSkinSpeedButton1);
    return Panel1;
}

// "Anzahl meiner Anteile:", the slider and the user's shares.
QFrame* TFAuswertung::buildSharesPanel() {
    Panel9 = makePanel(Panel1, "Panel9", false);
    Panel9->setFixedWidth(270);
    auto* shares = boxOn<QHBoxLayout>(Panel9, {2, 0, 2, 0}, 2);
    Label4 = makeLabel(Panel9, "Label4", QStringLiteral("Anzahl meiner Anteile:"));
    Label4->setFixedWidth(80);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Two lines in 80 pixels ("Anzahl meiner" / "Anteile:"): the Arial face (Liberation
    // Sans) is narrow enough for that at 11 pixels, the Segoe UI face is not.
    Label4->setFont(ui::mappedFont(QStringLiteral("Arial"), 11, true));
    Track1 = new QSlider(Qt::Horizontal, Panel9);
    Track1->setObjectName(QStringLiteral("Track1"));
    Track1->setRange(1, 12);
    Track1->setValue(2);
    Track1->setPageStep(1);
    Track1->setTickPosition(QSlider::TicksBelow);
    Label4->setBuddy(Track1);
    LMeine = makeValueLabel(Panel9, "LMeine", 16, Qt::AlignHCenter);
    LMeine->setFixedWidth(39);
    // The slider's value in the long form ("1,0" in German), in the locale the evaluation
    // reads it back in: "1.0" where the decimal separator is a point.
    LMeine->setText(QString::fromStdString(formatN(Track1->value() * 0.5, 1, fs_)));
    shares->addWidget(Label4);
    shares->addWidget(Track1, 1);
    shares->addWidget(LMeine);
    return Panel9;
}

QFrame* TFAuswertung::buildLeftColumn() {
    PLeft = makePanel(this, "PLeft", false);
    auto* column = boxOn<QVBoxLayout>(PLeft, {10, 0, 10, 0}, 0);

    Panel21 = makePanel(PLeft, "Panel21", false);
    auto* top = boxOn<QVBoxLayout>(Panel21, {2, 4, 2, 4});
    Label9 = makeHint(
        Panel21, "Label9",
        QStringLiteral("Zunächst ist die Datei mit den Spielreihen herunterzuladen. Dafür oben auf den "
                       "Button \"Spielreihen-Download\" klicken."));
    Label7 = makeHint(
        Panel21, "Label7",
        QStringLiteral("Dann bitte über den Schiebregler oben rechts Deine Anteile einstellen, damit "
                       "der Anteil an den Millionen korrekt berechnet werden kann."));
    top->addWidget(Label9);
    top->addWidget(Label7);
    top->addStretch(1);
    column->addWidget(Panel21, 1);

    column->addWidget(buildNumberPanel());

    Panel22 = makePanel(PLeft, "Panel22", false);
    auto* bottom = boxOn<QVBoxLayout>(Panel22, {2, 4, 2, 4});
    Label13 = makeHint(
        Panel22, "Label13",
        QStringLiteral("Das Programm rechnet mit den theoretischen Gewinnquoten solange keine "
                       "Realquoten eingepflegt wurden - siehe oben den Button \"Quoten einpflegen\"."));
    bottom->addWidget(Label13);
    bottom->addStretch(1);
    column->addWidget(Panel22, 1);
    return PLeft;
}

// The draws bar, the main numbers' bar and field, the Euro numbers' bar and field; the
// number buttons come with BZahlAufbauen.
QFrame* TFAuswertung::buildNumberPanel() {
    P1 = makePanel(PLeft, "P1", false);
    auto* panel = boxOn<QVBoxLayout>(P1, {}, 0);
    panel->addWidget(buildDrawsBar());
    panel->addWidget(buildMainBar());
    P7 = makePanel(P1, "P7", true);
    panel->addWidget(P7, 1);
    panel->addWidget(buildEuroPanel());
    return P1;
}

// "Gewinnreihen" over coGZ, adding, cancelling, the operator's page and saving.
QFrame* TFAuswertung::buildDrawsBar() {
    PTop = makePanel(P1, "PTop", false);
    PTop->setFixedHeight(65);
    auto* top = boxOn<QHBoxLayout>(PTop, {2, 2, 2, 2}, 4);
    Label3 = makeLabel(PTop, "Label3", QStringLiteral("Gewinnreihen"));
    coGZ = makeDrawsList(PTop, "coGZ", 93);
    top->addLayout(captionOver(Label3, coGZ));
    BHinzu = makeButton(PTop, "BHinzu", QStringLiteral("Gewinnreihe hinzufügen"), -1, 110);
    BAbbruch = makeButton(PTop, "BAbbruch", QStringLiteral("Abbrechen"), -1, 110);
    BAbbruch->hide();
    bsSkinSpeedButton2 = makeButton(PTop, "bsSkinSpeedButton2", QStringLiteral("Quoten im Internet"), 9, 40);
    bsSkinSpeedButton2->setToolTip(bsSkinSpeedButton2->text());
    BSave = makeButton(PTop, "BSave", QStringLiteral("Speichern..."), -1, 100);
    BSave->setEnabled(false);
    top->addWidget(BHinzu);
    top->addWidget(BAbbruch);
    top->addWidget(bsSkinSpeedButton2);
    top->addStretch(1);
    top->addWidget(BSave);
    return PTop;
}

// "5 Zahlen von 1 bis 50", the notice "Gespeichert", correcting and clearing.
QFrame* TFAuswertung::buildMainBar() {
    P6 = makePanel(P1, "P6", false);
    P6->setFixedHeight(26);
    auto* mainBar = boxOn<QHBoxLayout>(P6, {2, 1, 2, 1}, 3);
    Label1 = makeLabel(P6, "Label1", QStringLiteral("5 Zahlen von 1 bis 50"));
    LOkay = makeLabel(P6, "LOkay", QStringLiteral("Gespeichert"));
    LOkay->setAlignment(Qt::AlignCenter);
    LOkay->setFont(ui::mappedFont(QStringLiteral("Tahoma"), 13, true));
    // 75 x 18, widened when the mapped face needs more room for the word.
    LOkay->setFixedSize(std::max(75, QFontMetrics(LOkay->font()).horizontalAdvance(LOkay->text()) + 8), 18);
    ui::applyLook(LOkay, ui::Look::SelectedEuro);  // teal text on the selected-Euro look
    LOkay->hide();
    bsSkinSpeedButton3 = makeGlyphButton(P6, "bsSkinSpeedButton3", "correct");
    BDel1 = makeGlyphButton(P6, "BDel1", "delete");
    mainBar->addWidget(Label1);
    mainBar->addStretch(1);
    mainBar->addWidget(LOkay);
    mainBar->addWidget(bsSkinSpeedButton3);
    mainBar->addWidget(BDel1);
    return P6;
}

// "2 Sternzahlen von 1 bis 12" with its clear button over the Euro numbers' field.
QFrame* TFAuswertung::buildEuroPanel() {
    Panel5 = makePanel(P1, "Panel5", false);
    Panel5->setFixedHeight(60);
    auto* euro = boxOn<QVBoxLayout>(Panel5, {}, 0);
    Panel8 = makePanel(Panel5, "Panel8", false);
    Panel8->setFixedHeight(26);
    auto* euroBar = boxOn<QHBoxLayout>(Panel8, {2, 1, 2, 1});
    Label2 = makeLabel(Panel8, "Label2", QStringLiteral("2 Sternzahlen von 1 bis 12"));
    BDel2 = makeGlyphButton(Panel8, "BDel2", "delete");
    euroBar->addWidget(Label2);
    euroBar->addStretch(1);
    euroBar->addWidget(BDel2);
    euro->addWidget(Panel8);
    PSZ = makePanel(Panel5, "PSZ", true);
    euro->addWidget(PSZ, 1);
    return Panel5;
}

QFrame* TFAuswertung::buildRightArea() {
    Panel4 = makePanel(this, "Panel4", false);
    auto* column = boxOn<QVBoxLayout>(Panel4, {}, 0);

    Panel6 = makeBar(Panel4, "Panel6");
    auto* bar = boxOn<QHBoxLayout>(Panel6, {1, 1, 2, 1}, 4);
    bsSkinSpeedButton4 =
        makeButton(Panel6, "bsSkinSpeedButton4", QStringLiteral("Spielreihen einlesen..."), 1, 120);
    bar->addWidget(bsSkinSpeedButton4);
    Label8 = makeLabel(Panel6, "Label8", QStringLiteral("Anteile"));
    Label8->setAlignment(Qt::AlignCenter);
    LAnteile = makeValueLabel(Panel6, "LAnteile", 12, Qt::AlignHCenter);
    LAnteile->setFont(font());
    LAnteile->setFixedWidth(56);
    bar->addLayout(captionOver(Label8, LAnteile));
    LDauer = makeValueText(Panel6, "LDauer", QStringLiteral("Mitspiel vom ... bis ..."));
    LDauer->setWordWrap(true);
    // "Mitspiel vom <date> bis <date>" in two lines of the 39-pixel bar: the Arial face is
    // narrow enough for that, the Segoe UI face takes three.
    LDauer->setFont(ui::mappedFont(QStringLiteral("Arial"), 12, true));
    // The period keeps the room the bar leaves it, whatever a rows file's lines hold: a
    // long word must not widen the window and push the period lists and totals out.
    LDauer->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar->addWidget(LDauer, 1);
    column->addWidget(Panel6);

    Panel17 = makePanel(Panel4, "Panel17", false);
    Panel17->setFixedHeight(209);
    auto* rows = boxOn<QVBoxLayout>(Panel17, {2, 2, 2, 2});
    g1 = new ui::KGrid(9, 5, 2, 1, Panel17);
    g1->setObjectName(QStringLiteral("g1"));
    g1->setDefaultColWidth(26);
    g1->setDefaultRowHeight(18);
    rows->addWidget(g1);
    column->addWidget(Panel17);

    column->addWidget(buildEvaluationPanel(), 1);
    return Panel4;
}

// "Auswerten" with the period, the result grid g2 and the totals.
QFrame* TFAuswertung::buildEvaluationPanel() {
    Panel10 = makePanel(Panel4, "Panel10", false);
    auto* column = boxOn<QVBoxLayout>(Panel10, {}, 0);

    Panel11 = makeBar(Panel10, "Panel11");
    auto* top = boxOn<QHBoxLayout>(Panel11, {1, 1, 4, 1}, 6);
    BAuswerten = makeButton(Panel11, "BAuswerten", QStringLiteral("Auswerten"), -1, 110);
    top->addWidget(BAuswerten);
    top->addStretch(1);
    Label10 = makeLabel(Panel11, "Label10", QStringLiteral("von"));
    CoVon = makeDrawsList(Panel11, "CoVon", 90);
    top->addLayout(captionOver(Label10, CoVon));
    Label11 = makeLabel(Panel11, "Label11", QStringLiteral("bis"));
    CoBis = makeDrawsList(Panel11, "CoBis", 90);
    top->addLayout(captionOver(Label11, CoBis));
    column->addWidget(Panel11);

    g2 = new ui::KGrid(5, 15, 1, 1, Panel10);
    g2->setObjectName(QStringLiteral("g2"));
    g2->setDefaultRowHeight(16);
    g2->setFont(ui::mappedFont(QStringLiteral("Calibri"), 11));
    column->addWidget(g2, 1);

    column->addWidget(buildTotalsBar());
    return Panel10;
}

// The snapshot button (the logo in its place while a snapshot is taken) and the totals.
QFrame* TFAuswertung::buildTotalsBar() {
    Panel12 = makeBar(Panel10, "Panel12");
    auto* bottom = boxOn<QHBoxLayout>(Panel12, {1, 1, 2, 1}, 4);
    BShot = makeButton(Panel12, "BShot", QString(), 15, 40);
    Image1 = makeLabel(Panel12, "Image1", QString());
    Image1->setFixedSize(42, 38);
    Image1->setScaledContents(true);
    Image1->setPixmap(ui::picture(QStringLiteral("logo")));
    Image1->hide();
    bottom->addWidget(BShot);
    bottom->addWidget(Image1);
    bottom->addStretch(1);
    Label5 = makeLabel(Panel12, "Label5", QStringLiteral("Gewinnsumme"));
    LGesGewinn = makeValueLabel(Panel12, "LGesGewinn", 13, Qt::AlignRight);
    LGesGewinn->setFixedWidth(130);
    bottom->addLayout(captionOver(Label5, LGesGewinn));
    Label6 = makeLabel(Panel12, "Label6", QStringLiteral("Anteilige Gewinnsumme"));
    // The evaluation names the shares here in the system's number format: shown as it stands.
    Label6->setTextFormat(Qt::PlainText);
    LGesGewinnAnteil = makeValueLabel(Panel12, "LGesGewinnAnteil", 13, Qt::AlignRight);
    LGesGewinnAnteil->setFixedWidth(140);
    bottom->addLayout(captionOver(Label6, LGesGewinnAnteil));
    for (QLabel* caption : {Label5, Label6}) {
        caption->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 11));
        caption->setFixedHeight(14);
    }
    for (QLabel* value : {LGesGewinn, LGesGewinnAnteil}) value->setFixedHeight(20);
    return Panel12;
}

// The smallest size is the one at which every control has the room the layout asks for.
// Qt's own minimum leaves out the lines of word-wrapped texts (the hints of the left
// column), which then covered the number panel; the minimum height for the narrowest
// width counts them.
void TFAuswertung::fitMinimumToLayout() {
    QLayout* box = layout();
    if (!box) return;
    box->activate();
    const QSize least = box->totalMinimumSize();
    const int wrapped = box->hasHeightForWidth() ? box->totalMinimumHeightForWidth(least.width()) : -1;
    const QSize need(least.width(), std::max(least.height(), wrapped));
    if (minimumSize() != need) setMinimumSize(need);
}

bool TFAuswertung::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) fitMinimumToLayout();
    return handled;
}

// Screen readers find controls by caption, buddy or accessible name, never by object name.
void TFAuswertung::setAccessibleTexts() {
    ui::setAccessibleNames({
        {g1, "Spielreihen"},
        {g2, "Gewinne"},
        {LAnteile, "Anteile"},
        {LMeine, "Meine Anteile"},
        {LGesGewinn, "Gewinnsumme"},
        {LGesGewinnAnteil, "Anteilige Gewinnsumme"},
        {LDauer, "Mitspieldauer"},
        {LOkay, "Gespeichert"},
        {BEingabe, "Tippreihen eingeben"},
        {BKal, "Kalender"},
        {BNeu, "Aktualisierung"},
        {bsSkinSpeedButton1, "Über Kavorin"},
        {bsSkinSpeedButton3, "Korrektur speichern"},
        {BDel1, "Hauptzahlen löschen"},
        {BDel2, "Sternzahlen löschen"},
        {BShot, "Abbild"},
        {Image1, "Logo"},
    });
}

}  // namespace kavorin

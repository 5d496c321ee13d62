// The update window's layout: panels, controls with their texts, sizes and fonts.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <utility>

#include "online/update.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/speedbutton.h"
#include "ui/valuelabel.h"

namespace kavorin {

namespace {

constexpr int kClientWidth = 581;
constexpr int kClientHeight = 448;
// Height of the top bar and of the news column's button bar: a 39-high button plus a 1-pixel
// margin above and below, 1 + 39 + 1 = 41.
constexpr int kBarHeight = 41;
// Dark blue fills Panel5 behind the white note; red marks the installation warning Label13.
const QColor kDarkBlue(0, 0, 64);
const QColor kRed(255, 0, 0);

using ui::boxOn;
using ui::makePanel;

// Every label gets the window's 12-point face, bold on request; the object name is read as
// Latin-1.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12, bold));
    return label;
}

// The font is set after ui::makeSpeedButton returns, so buttons end up in the same 12-point face
// as the labels; icon and size pass through unchanged.
ui::SpeedButton* makeButton(QWidget* parent, const char* name, const QString& text, int icon, QSize size) {
    ui::SpeedButton* button = ui::makeSpeedButton(parent, name, text, icon, size);
    button->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    return button;
}

// A lowered 84 x 24 box showing a version, named for screen readers by its label.
QLabel* makeVersionBox(QWidget* parent, const char* name, QLabel* label, bool bold) {
    auto* box = new ui::ValueLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFixedSize(84, 24);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAlignment(Qt::AlignCenter);
    box->setTextFormat(Qt::PlainText);  // the server's version text is shown as it stands
    box->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12, bold));
    // Copied once: if the label's text changes later, the box's accessible name does not follow.
    box->setAccessibleName(label->text());
    label->setBuddy(box);
    return box;
}

// Only the WindowText role changes; the rest of the widget's palette, its background included, is
// kept.
void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

}  // namespace

void TFUpdate::buildLayout() {
    setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    // The frame offers only the minimise button; "Schließen" closes. A fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // The outer column: the 41-high top bar, then the body, which takes all remaining height
    // through its stretch of 1.
    auto* layout = boxOn<QVBoxLayout>(this, {}, 0);
    layout->addWidget(buildTopBar());
    auto* body = boxOn<QHBoxLayout>(nullptr, {}, 0);
    body->addWidget(buildNewsColumn());
    // Next to the 228-wide news column, the version box takes the rest of the 581-wide client,
    // about 353 pixels.
    body->addWidget(buildVersionBox(), 1);
    layout->addLayout(body, 1);
    // A fixed size: the window cannot be resized, whatever its children's size hints.
    setFixedSize(kClientWidth, kClientHeight);
}

QFrame* TFUpdate::buildTopBar() {
    Panel1 = makePanel(this, "Panel1", true);
    Panel1->setFixedHeight(kBarHeight);
    auto* bar = boxOn<QHBoxLayout>(Panel1, {1, 1, 1, 1}, 0);
    BClose = makeButton(Panel1, "BClose", QStringLiteral("Schließen"), 3, {95, 39});
    bar->addWidget(BClose);
    bar->addStretch(1);
    return Panel1;
}

// "Gibt es Neues?" above the page; the web view joins Panel10 when first needed.
QFrame* TFUpdate::buildNewsColumn() {
    Panel3 = makePanel(this, "Panel3", true);
    Panel3->setFixedWidth(228);
    auto* column = boxOn<QVBoxLayout>(Panel3, {}, 0);
    Panel9 = makePanel(Panel3, "Panel9", true);
    Panel9->setFixedHeight(kBarHeight);
    auto* bar = boxOn<QHBoxLayout>(Panel9, {1, 1, 1, 1}, 0);
    bsSkinSpeedButton3 =
        makeButton(Panel9, "bsSkinSpeedButton3", QStringLiteral("Gibt es Neues?"), 20, {95, 39});
    // The stretch comes first, so bsSkinSpeedButton3 sits at the right edge of its bar.
    bar->addStretch(1);
    bar->addWidget(bsSkinSpeedButton3);
    column->addWidget(Panel9);
    Panel10 = makePanel(Panel3, "Panel10", true);
    // Panel10 gets its layout now, empty, because showPage later adds Browser1 through
    // Panel10->layout(); without it, that call would go through a null pointer.
    boxOn<QVBoxLayout>(Panel10, {1, 1, 1, 1}, 0);
    // Stretch 1 gives the page all of the column's height below the 41-high bar.
    column->addWidget(Panel10, 1);
    return Panel3;
}

QGroupBox* TFUpdate::buildVersionBox() {
    GroupBox1 = new QGroupBox(QStringLiteral("Programmversion"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    // This bold font is for the title; the children set their own fonts through makeLabel,
    // makeButton and makeVersionBox, so they do not take it on.
    GroupBox1->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12, true));
    auto* column = boxOn<QVBoxLayout>(GroupBox1, {4, 4, 4, 4}, 4);
    column->addWidget(buildCheckPanel(GroupBox1));

    Panel5 = makePanel(GroupBox1, "Panel5", false);
    // Without autoFillBackground, the Window colour set below would not be painted behind the
    // note.
    Panel5->setAutoFillBackground(true);
    QPalette blue = Panel5->palette();
    blue.setColor(QPalette::Window, kDarkBlue);
    Panel5->setPalette(blue);
    // The 50-pixel side margins narrow the note, so its text wraps into a centred block.
    auto* note = boxOn<QVBoxLayout>(Panel5, {50, 4, 50, 4}, 0);
    Label4 =
        makeLabel(Panel5, "Label4",
                  QStringLiteral("Wenn die Update-Prüfung positiv verläuft, dann wird hier ein Download- und "
                                 "ein Installations- Button eingeblendet."),
                  true);
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignCenter);
    setTextColour(Label4, Qt::white);
    note->addWidget(Label4);
    // Stretch 1: Panel5 takes the height left between Panel8 (106 high) and Panel6 (143 high), and
    // all of it while Panel6 is hidden.
    column->addWidget(Panel5, 1);

    column->addWidget(buildInstallPanels(GroupBox1));
    return GroupBox1;
}

// "Auf Aktualität ..." with "Ich prüfe...", and the installed and published versions.
QFrame* TFUpdate::buildCheckPanel(QWidget* parent) {
    Panel8 = makePanel(parent, "Panel8", false);
    Panel8->setFixedHeight(106);
    auto* rows = boxOn<QVBoxLayout>(Panel8, {2, 2, 2, 2}, 4);
    auto* top = boxOn<QHBoxLayout>(nullptr, {}, 6);
    Label1 = makeLabel(Panel8, "Label1", QStringLiteral("Auf Aktualität des Programms prüfen:"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bsSkinSpeedButton2 =
        makeButton(Panel8, "bsSkinSpeedButton2", QStringLiteral("Ich prüfe..."), 19, {113, 38});
    // Only the label stretches, so the button keeps its 113 x 38 and the label wraps into what is
    // left.
    top->addWidget(Label1, 1);
    top->addWidget(bsSkinSpeedButton2);
    rows->addLayout(top);

    // Each label above its box.
    auto* versions = boxOn<QHBoxLayout>(nullptr, {}, 6);
    Label2 = makeLabel(Panel8, "Label2", QStringLiteral("Installierte Version"));
    PAkt = makeVersionBox(Panel8, "PAkt", Label2, false);
    Label3 = makeLabel(Panel8, "Label3", QStringLiteral("Aktuelle Version"));
    POnl = makeVersionBox(Panel8, "POnl", Label3, true);
    // One column per label and box, each followed by a stretch, so both pairs keep their natural
    // width and the free space is shared out after them.
    for (auto [label, box] : {std::pair<QLabel*, QLabel*>{Label2, PAkt}, {Label3, POnl}}) {
        auto* pair = boxOn<QVBoxLayout>(nullptr, {}, 2);
        pair->addWidget(label);
        pair->addWidget(box);
        versions->addLayout(pair);
        versions->addStretch(1);
    }
    rows->addLayout(versions);
    rows->addStretch(1);
    return Panel8;
}

// Panel6 (hidden until a check finds another version): the download, and below it the
// installation, hidden until a download has succeeded.
QFrame* TFUpdate::buildInstallPanels(QWidget* parent) {
    Panel6 = makePanel(parent, "Panel6", false);
    // PDown takes 63 of these 143 pixels; PInst, added with stretch 1, gets the rest, about 80.
    Panel6->setFixedHeight(143);
    auto* column = boxOn<QVBoxLayout>(Panel6, {}, 0);

    PDown = makePanel(Panel6, "PDown", true);
    PDown->setFixedHeight(63);
    auto* down = boxOn<QHBoxLayout>(PDown, {4, 2, 4, 2}, 6);
    Label5 = makeLabel(
        PDown, "Label5",
        QStringLiteral("Nach Abschluss des Downloads wird der Button [Installieren] sichtbar."), true);
    Label5->setWordWrap(true);
    BDown = makeButton(PDown, "BDown", QStringLiteral("Download"), 6, {100, 38});
    down->addWidget(Label5, 1);
    down->addWidget(BDown);
    column->addWidget(PDown);

    PInst = makePanel(Panel6, "PInst", true);
    auto* inst = boxOn<QHBoxLayout>(PInst, {4, 2, 4, 2}, 6);
    Label13 = makeLabel(
        PInst, "Label13",
        QStringLiteral("Wenn die Installation startet, wird das Programm beendet.   Das Update ist in "
                       "das Programm- verzeichnis zu installieren."),
        true);
    Label13->setWordWrap(true);
    setTextColour(Label13, kRed);
    bsSkinSpeedButton1 =
        makeButton(PInst, "bsSkinSpeedButton1", QStringLiteral("Installieren"), 17, {100, 38});
    inst->addWidget(Label13, 1);
    inst->addWidget(bsSkinSpeedButton1);
    column->addWidget(PInst, 1);

    // Both start hidden: bsSkinSpeedButton2Click shows Panel6 when updateOffered holds, and
    // BDownClick shows PInst only after a download has succeeded; PInst is hidden separately, so
    // it stays hidden when Panel6 appears.
    PInst->hide();
    Panel6->hide();
    return Panel6;
}

}  // namespace kavorin

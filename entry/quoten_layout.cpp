// The quota window's layout: the top bar, the left column with the instructions, the
// example picture and the text field, the right column with the quota grid, the date
// list and the save button; texts, sizes, fonts and accessible names.
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "entry/quoten.h"
#include "entry/quotetable.h"
#include "ui/grid.h"
#include "ui/listbox.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/pasteguard.h"
#include "ui/speedbutton.h"

namespace kavorin {

namespace {

constexpr int kBarHeight = 41;
constexpr int kButtonHeight = 39;
constexpr int kRightColumnWidth = 196;

using ui::boxOn;
using ui::makePanel;

ui::SpeedButton* makeButton(QWidget* parent, const char* name, const QString& text, int icon, int width) {
    return ui::makeSpeedButton(parent, name, text, icon, {width, kButtonHeight});
}

// A bold, word-wrapped instruction.
QLabel* makeInstruction(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    label->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12, true));
    return label;
}

}  // namespace

void TFQuoten::buildLayout() {
    // The caption bar offers no close button: "Schließen" closes the window.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint);
    setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    auto* root = boxOn<QVBoxLayout>(this, {}, 0);
    root->addWidget(buildTopBar());
    auto* body = boxOn<QHBoxLayout>(nullptr, {}, 0);
    body->addWidget(buildLeftColumn(), 1);
    body->addWidget(buildRightColumn());
    root->addLayout(body, 1);
}

QFrame* TFQuoten::buildTopBar() {
    Panel1 = makePanel(this, "Panel1", true);
    Panel1->setFixedHeight(kBarHeight);
    auto* bar = boxOn<QHBoxLayout>(Panel1, {1, 1, 1, 1}, 0);
    BClose = makeButton(Panel1, "BClose", QStringLiteral("Schließen"), 3, 95);
    bar->addWidget(BClose);
    bar->addStretch(1);
    return Panel1;
}

// "Quoten im Internet" with its hint, the instructions beside the picture, the text field.
QFrame* TFQuoten::buildLeftColumn() {
    Panel2 = makePanel(this, "Panel2", true);
    auto* column = boxOn<QVBoxLayout>(Panel2, {4, 4, 4, 4}, 6);

    auto* top = boxOn<QHBoxLayout>(nullptr, {}, 6);
    Label2 =
        makeInstruction(Panel2, "Label2", QStringLiteral("Über Button rechts die Seite mit Quoten aufrufen"));
    bsSkinSpeedButton1 =
        makeButton(Panel2, "bsSkinSpeedButton1", QStringLiteral("Quoten im Internet"), 9, 130);
    top->addWidget(Label2, 1);
    top->addWidget(bsSkinSpeedButton1);
    column->addLayout(top);

    column->addWidget(buildInstructions());

    m1 = new QPlainTextEdit(Panel2);
    m1->setObjectName(QStringLiteral("m1"));
    m1->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 12));
    m1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m1->setTabChangesFocus(true);
    m1->setPlainText(QString::fromStdString(quotaExampleText()));
    ui::guardPaste(m1);
    column->addWidget(m1, 1);
    return Panel2;
}

// The instructions and the two text-field buttons beside the example picture; the
// option under both.
QWidget* TFQuoten::buildInstructions() {
    auto* area = new QWidget(Panel2);
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    Label1 =
        makeInstruction(area, "Label1",
                        QStringLiteral("Auf der aufgerufenen Internet- seite nur die Zeilen mit Quoten wie "
                                       "rechts abgebildet markieren und über die Zwischenablage in "
                                       "nachfolgendes Texfeld kopieren."));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    BCopy = makeButton(area, "BCopy", QStringLiteral("Zwischenablage einfügen"), 11, 190);
    bsSkinSpeedButton4 = makeButton(area, "bsSkinSpeedButton4", QStringLiteral("Textfeld löschen"), 10, 190);
    cbNicht = new QCheckBox(QStringLiteral("Beispielseintrag künftig nicht mehr anzeigen"), area);
    cbNicht->setObjectName(QStringLiteral("cbNicht"));
    cbNicht->setChecked(false);
    Image1 = new QLabel(area);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(204, 197);
    Image1->setPixmap(ui::picture(QStringLiteral("quoten")));

    grid->addWidget(Label1, 0, 0);
    grid->addWidget(BCopy, 1, 0, Qt::AlignLeft);
    grid->addWidget(bsSkinSpeedButton4, 2, 0, Qt::AlignLeft);
    grid->addWidget(Image1, 0, 1, 3, 1, Qt::AlignTop);
    grid->addWidget(cbNicht, 3, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    return area;
}

// Reading, the quota grid, the date of the draw and saving.
QFrame* TFQuoten::buildRightColumn() {
    Panel3 = makePanel(this, "Panel3", true);
    Panel3->setFixedWidth(kRightColumnWidth);
    auto* column = boxOn<QVBoxLayout>(Panel3, {4, 4, 4, 4}, 6);
    const int inner = kRightColumnWidth - 8;

    bsSkinSpeedButton3 =
        makeButton(Panel3, "bsSkinSpeedButton3", QStringLiteral("Quoten aus dem Texfeld lesen"), 0, inner);
    column->addWidget(bsSkinSpeedButton3);

    // 36 + 52 + 96 pixels of columns, 13 rows of 18 pixels, inside the view's frame.
    gQ = new ui::KGrid(3, 13, 2, 1, Panel3);
    gQ->setObjectName(QStringLiteral("gQ"));
    gQ->setDefaultColWidth(36);
    gQ->setDefaultRowHeight(18);
    // Bold 12 pixels; the Segoe UI face (DejaVu Sans) is too wide for "Richtige" in its
    // 52-pixel column, the Arial face (Liberation Sans) is not.
    gQ->setFont(ui::mappedFont(QStringLiteral("Arial"), 12, true));
    gQ->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gQ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int frame = 2 * gQ->frameWidth();
    gQ->setFixedSize(36 + 52 + 96 + frame, 13 * 18 + frame);
    column->addWidget(gQ, 0, Qt::AlignHCenter);

    Label3 = makeInstruction(
        Panel3, "Label3",
        QStringLiteral("Wählen Sie das Datum der Ausspielung für die die Quoten gespeichert werden sollen."));
    column->addWidget(Label3);

    Label4 = new QLabel(QStringLiteral("Datum"), Panel3);
    Label4->setObjectName(QStringLiteral("Label4"));
    coQuo = new ui::KListBox(Panel3);
    coQuo->setObjectName(QStringLiteral("coQuo"));
    coQuo->setMaxVisibleItems(8);
    Label4->setBuddy(coQuo);
    column->addWidget(Label4);
    column->addWidget(coQuo);
    column->addStretch(1);

    bsSkinSpeedButton2 =
        makeButton(Panel3, "bsSkinSpeedButton2", QStringLiteral("Quoten speichern..."), 1, inner);
    column->addWidget(bsSkinSpeedButton2);
    return Panel3;
}

// Screen readers find controls by caption, buddy or accessible name, never by object name.
void TFQuoten::setAccessibleTexts() {
    gQ->setAccessibleName(QStringLiteral("Quoten"));
    m1->setAccessibleName(QStringLiteral("Textfeld"));
    Image1->setAccessibleName(QStringLiteral("Beispiel: die markierten Zeilen der Quotentabelle"));
}

}  // namespace kavorin

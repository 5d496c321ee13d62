// The ticket entry window's layout: a top bar with "Schließen"; the left column with
// the layout choice, the reading and clearing buttons and the two memos; the right
// column with the save buttons, the entry grid, the three header fields and the
// staging grid.
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "entry/eingabe.h"
#include "entry/rowswriter.h"
#include "ui/grid.h"
#include "ui/look.h"
#include "ui/panels.h"
#include "ui/pasteguard.h"
#include "ui/speedbutton.h"

namespace kavorin {

namespace {

constexpr int kBarHeight = 41;
constexpr int kToolButtonHeight = 39;
constexpr int kRightColumnWidth = 330;

using ui::boxOn;
using ui::makePanel;

QFrame* makeBar(QWidget* parent, const char* name) {
    QFrame* bar = makePanel(parent, name, true);
    bar->setFixedHeight(kBarHeight);
    return bar;
}

// A tool button with an icon of the main window's image list (none for a negative one).
ui::SpeedButton* makeButton(QWidget* parent, const char* name, const QString& text, int icon, int width) {
    return ui::makeSpeedButton(parent, name, text, icon, {width, kToolButtonHeight});
}

// A memo with both scroll bars, Tahoma with a 13-pixel character cell, black text.
QPlainTextEdit* makeMemo(QWidget* parent, const char* name, const std::vector<std::string>& lines) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setFont(ui::mappedFont(QStringLiteral("Tahoma"), 13));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = memo->palette();
    pal.setColor(QPalette::Text, Qt::black);
    memo->setPalette(pal);
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    memo->setPlainText(text.join(QLatin1Char('\n')));
    ui::guardPaste(memo);
    return memo;
}

QLineEdit* makeEdit(QWidget* parent, const char* name, const QString& text, int width) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(width);
    // The narrow fields show a whole date: a slightly smaller font and no inner margins.
    edit->setFont(ui::mappedFont(QStringLiteral("Segoe UI"), 11));
    edit->setTextMargins(0, 0, 0, 0);
    ui::guardPaste(edit);
    return edit;
}

// A caption label over its control, the label naming the control for screen readers.
QVBoxLayout* captionOver(QWidget* parent, QLabel*& label, const char* name, const QString& text,
                         QWidget* control) {
    label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(control);
    auto* column = boxOn<QVBoxLayout>(nullptr, {}, 1);
    column->addWidget(label);
    column->addWidget(control);
    return column;
}

}  // namespace

void TFeingabe::buildLayout() {
    auto* layout = boxOn<QVBoxLayout>(this, {}, 0);
    layout->addWidget(buildTopBar());
    auto* columns = boxOn<QHBoxLayout>(nullptr, {}, 0);
    columns->addWidget(buildLeftColumn(), 1);
    columns->addWidget(buildRightColumn());
    layout->addLayout(columns, 1);
}

QFrame* TFeingabe::buildTopBar() {
    Panel1 = makeBar(this, "Panel1");
    auto* bar = boxOn<QHBoxLayout>(Panel1, {1, 1, 1, 1}, 0);
    BClose = makeButton(Panel1, "BClose", QStringLiteral("Schließen"), 3, 95);
    bar->addWidget(BClose);
    bar->addStretch(1);
    return Panel1;
}

QFrame* TFeingabe::buildLeftColumn() {
    PLeft = makePanel(this, "PLeft", false);
    auto* column = boxOn<QVBoxLayout>(PLeft, {}, 0);
    column->addWidget(buildListingBar());
    M1 = makeMemo(PLeft, "M1", exampleListingM1());
    M1->setFixedHeight(183);
    column->addWidget(M1);
    Panel7 = makeBar(PLeft, "Panel7");
    column->addWidget(Panel7);
    m2 = makeMemo(PLeft, "m2", exampleListingM2());
    column->addWidget(m2, 1);
    Panel11 = makeBar(PLeft, "Panel11");
    column->addWidget(Panel11);
    return PLeft;
}

// The layout choice, "Tipps auslesen" and the clear button at the right edge.
QFrame* TFeingabe::buildListingBar() {
    Panel3 = makeBar(PLeft, "Panel3");
    auto* bar = boxOn<QHBoxLayout>(Panel3, {1, 1, 1, 1}, 0);
    RGVon = new QGroupBox(QStringLiteral("RGVon"), Panel3);
    RGVon->setObjectName(QStringLiteral("RGVon"));
    RGVon->setFixedSize(200, kToolButtonHeight);
    auto* items = boxOn<QHBoxLayout>(RGVon, {4, 0, 4, 0}, 4);
    RGVonItems = new QButtonGroup(RGVon);
    const QString texts[] = {QStringLiteral("lottobay"), QStringLiteral("Bayern-Lotto")};
    for (int k = 0; k < 2; ++k) {
        auto* item = new QRadioButton(texts[k], RGVon);
        item->setObjectName(QStringLiteral("RGVonItem%1").arg(k));
        RGVonItems->addButton(item, k);
        items->addWidget(item, 1);
    }
    RGVonItems->button(0)->setChecked(true);
    bar->addWidget(RGVon);
    bar->addStretch(1);
    bsSkinSpeedButton2 = makeButton(Panel3, "bsSkinSpeedButton2", QStringLiteral("Tipps auslesen"), 0, 105);
    bar->addWidget(bsSkinSpeedButton2);
    bsSkinSpeedButton1 = new ui::SpeedButton(QString(), Panel3);
    bsSkinSpeedButton1->setObjectName(QStringLiteral("bsSkinSpeedButton1"));
    bsSkinSpeedButton1->setIcon(QIcon(ui::picture(QStringLiteral("delete"))));
    bsSkinSpeedButton1->setIconSize(QSize(16, 16));
    bsSkinSpeedButton1->setFixedSize(32, kToolButtonHeight);
    bar->addWidget(bsSkinSpeedButton1);
    return Panel3;
}

QFrame* TFeingabe::buildRightColumn() {
    PRight = makePanel(this, "PRight", false);
    PRight->setFixedWidth(kRightColumnWidth);
    auto* column = boxOn<QVBoxLayout>(PRight, {}, 0);
    column->addWidget(buildRowsBar());

    g1 = new ui::KGrid(EingabeCols, 5, 2, 1, PRight);
    g1->setObjectName(QStringLiteral("g1"));
    g1->setDefaultColWidth(24);
    g1->setDefaultRowHeight(18);
    g1->setFixedHeight(183);
    g1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    column->addWidget(g1);
    column->addSpacing(6);
    column->addLayout(buildHeaderFields());
    column->addSpacing(6);

    g2 = new ui::KGrid(StagingCols, 5, 0, 1, PRight);
    g2->setObjectName(QStringLiteral("g2"));
    g2->setDefaultColWidth(28);
    g2->setDefaultRowHeight(16);
    g2->setFixedSize(224, 201);
    column->addWidget(g2, 0, Qt::AlignLeft);
    column->addStretch(1);
    return PRight;
}

// "Speichern" and "0X -> X" at the left, "Als Text speichern" at the right edge.
QFrame* TFeingabe::buildRowsBar() {
    Panel4 = makeBar(PRight, "Panel4");
    auto* bar = boxOn<QHBoxLayout>(Panel4, {1, 1, 1, 1}, 0);
    bsSkinSpeedButton3 = makeButton(Panel4, "bsSkinSpeedButton3", QStringLiteral("Speichern"), 1, 95);
    bsSkinSpeedButton5 = makeButton(Panel4, "bsSkinSpeedButton5", QStringLiteral("0X -> X"), -1, 55);
    bsSkinSpeedButton4 =
        makeButton(Panel4, "bsSkinSpeedButton4", QStringLiteral("Als Text speichern"), 1, 105);
    bar->addWidget(bsSkinSpeedButton3);
    bar->addWidget(bsSkinSpeedButton5);
    bar->addStretch(1);
    bar->addWidget(bsSkinSpeedButton4);
    return Panel4;
}

// "von", "bis" and "Anteile", each a label over its edit field.
QLayout* TFeingabe::buildHeaderFields() {
    eVon = makeEdit(PRight, "eVon", QStringLiteral("26.03.2024"), 68);
    ebis = makeEdit(PRight, "ebis", QStringLiteral("19.04.2024"), 68);
    eAnteile = makeEdit(PRight, "eAnteile", QStringLiteral("48"), 41);
    auto* row = boxOn<QHBoxLayout>(nullptr, {4, 0, 4, 0}, 8);
    row->addLayout(captionOver(PRight, Label2, "Label2", QStringLiteral("von"), eVon));
    row->addLayout(captionOver(PRight, Label3, "Label3", QStringLiteral("bis"), ebis));
    row->addLayout(captionOver(PRight, Label4, "Label4", QStringLiteral("Anteile"), eAnteile));
    row->addStretch(1);
    return row;
}

// Screen readers find controls by caption, buddy or accessible name.
void TFeingabe::setAccessibleTexts() {
    ui::setAccessibleNames({
        {g1, "Tippreihen"},
        {g2, "Textexport"},
        {M1, "Tippliste"},
        {m2, "Beispiel einer Tippliste"},
        {RGVon, "Aufbau der Tippliste"},
        {bsSkinSpeedButton1, "Tippliste löschen"},
    });
}

}  // namespace kavorin

// The main window's number panel, the draws lists, and adding and correcting draws.
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>
#include <QTimer>

#include "core/errors.h"
#include "evaluation/auswertung.h"
#include "evaluation/ziehungen.h"
#include "ui/grid.h"
#include "ui/guard.h"
#include "ui/listbox.h"
#include "ui/look.h"

namespace kavorin {

namespace {

constexpr int kMainRows = 5;
constexpr int kMainColumns = 10;
constexpr int kMainWidth = 36;
constexpr int kMainHeight = 32;
constexpr int kEuroWidth = 30;
constexpr int kEuroHeight = 28;

QString qs(const std::string& s) { return QString::fromStdString(s); }

void initNumberButton(ui::SpeedButton* button, const char* prefix, int number, int tag, int pixelSize) {
    button->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(number));
    button->setProperty("Tag", tag);
    button->setFont(ui::mappedFont(QStringLiteral("Tahoma"), pixelSize, true));
    ui::applyLook(button, ui::Look::Ordinary);
    // Checked while its number is selected, so screen readers tell the selection, which
    // the looks show only by colour.
    button->setCheckable(true);
}

// Checks the button for a selected look; gives it the look only when it shows another
// one (a style change is costly).
void syncLook(QAbstractButton* button, ui::Look look) {
    if (!button) return;
    button->setChecked(look != ui::Look::Ordinary);
    if (ui::lookOf(button) != look) ui::applyLook(button, look);
}

// Whether the number of a button code is selected.
bool codeSelected(const Zahlenwahl& wahl, int code) {
    return code > EuroCodeBase ? wahl.isEuroSelected(code - EuroCodeBase) : wahl.isMainSelected(code);
}

// Puts `next` right after `previous` in the keyboard's tab order; gives `next`.
QWidget* chainFocus(QWidget* previous, QWidget* next) {
    QWidget::setTabOrder(previous, next);
    return next;
}

}  // namespace

TBZahl::TBZahl(int number, QWidget* parent) : ui::SpeedButton(QString::number(number), parent), Tag(number) {
    setFixedSize(kMainWidth, kMainHeight);
    initNumberButton(this, "PNummer", number, Tag, 11);
}

TBSternZahl::TBSternZahl(int number, QWidget* parent)
    : ui::SpeedButton(QString::number(number), parent), Tag(EuroCodeBase + number) {
    setFixedSize(kEuroWidth, kEuroHeight);
    initNumberButton(this, "PSZNummer", number, Tag, 12);
}

// ---------------------------------------------------------------------------------
// Number panel

void TFAuswertung::BZahlAufbauen() {
    // A click, Space, Return and Enter reach a number button as its click. A screen
    // reader's Toggle action flips the checked state without a click; the flip is taken
    // back and handled as the click it stands for, so what the button reports and what
    // the panel holds stay the same.
    const auto wire = [this](ui::SpeedButton* button) {
        connect(button, &QPushButton::clicked, this,
                [this, button] { ui::runGuarded(this, [&] { BLotUrClick(button); }); });
        connect(button, &QAbstractButton::toggled, this, [this, button](bool checked) {
            if (checked == codeSelected(wahl_, button->property("Tag").toInt())) return;
            {
                const QSignalBlocker quiet(button);
                button->setChecked(!checked);
            }
            ui::runGuarded(this, [&] { BLotUrClick(button); });
        });
    };
    const int p6Height = P6->height();
    for (int i = 1; i <= kMainRows; ++i) {
        for (int j = 1; j <= kMainColumns; ++j) {
            const int n = (i - 1) * kMainColumns + j;
            auto* button = new TBZahl(n, P7);
            BZahlButs[n] = button;
            button->move((j - 1) * (button->width() + 1) + 4, (i - 1) * button->height() + 6);
            wire(button);
        }
    }
    const QSize mainSize = BZahlButs[1]->size();
    P1->setFixedHeight(kMainRows * mainSize.height() + p6Height + 12 + Panel5->height() + 65);
    P1->setFixedWidth((mainSize.width() + 1) * kMainColumns + 9);
    PLeft->setFixedWidth(P1->width() + 20);
    for (int i = 1; i <= MaxEuroZahl; ++i) {
        auto* button = new TBSternZahl(i, PSZ);
        BSternButs[i] = button;
        button->move((i - 1) * (button->width() + 1) + 4, 3);
        wire(button);
    }
    // The keyboard reaches the numbers in reading order, each group after its clear button.
    QWidget* previous = BDel1;
    for (int n = 1; n <= MaxZahl; ++n) previous = chainFocus(previous, BZahlButs[n]);
    previous = chainFocus(previous, BDel2);
    for (int e = 1; e <= MaxEuroZahl; ++e) previous = chainFocus(previous, BSternButs[e]);
}

// Every button shows the look of its number's state.
void TFAuswertung::showLooks() {
    for (int n = 1; n <= MaxZahl; ++n)
        syncLook(BZahlButs[n], wahl_.isMainSelected(n) ? ui::Look::SelectedMain : ui::Look::Ordinary);
    for (int e = 1; e <= MaxEuroZahl; ++e)
        syncLook(BSternButs[e], wahl_.isEuroSelected(e) ? ui::Look::SelectedEuro : ui::Look::Ordinary);
}

void TFAuswertung::BLotAuswerten(int a) {
    const ToggleOutcome outcome = wahl_.BLotAuswerten(a);
    showLooks();
    if (outcome.result == ToggleResult::Refused) showInfo(outcome.message);
    Auswerten();
}

void TFAuswertung::BLotUrClick(QObject* Sender) { BLotAuswerten(Sender->property("Tag").toInt()); }

void TFAuswertung::BDel1Click() {
    wahl_.BDel1();
    showLooks();
    Auswerten();
}

void TFAuswertung::BDel2Click() {
    wahl_.BDel2();
    showLooks();
    Auswerten();
}

void TFAuswertung::Auswerten() { g1->repaintNow(); }

void TFAuswertung::coGZChange() {
    // While a new draw is entered the panel holds the user's numbers for it.
    if (isAdding()) return;
    const int i = coGZ->chosen();
    if (i < 0) return;
    if (i >= static_cast<int>(data_.EJZ.size())) throw RangeError();
    wahl_.showDraw(data_.EJZ[i]);
    showLooks();
    Auswerten();
}

void TFAuswertung::GZEinlesen() {
    if (!readDrawsFile(data_)) return;
    showDrawLists();
    GZMengenBilden(data_);
}

// The three draws lists hold the dates of EJZ, each showing the last draw.
void TFAuswertung::showDrawLists() {
    QStringList items;
    for (const std::string& text : drawDateTexts(data_.EJZ, fs_)) items << qs(text);
    const int last = static_cast<int>(data_.EJZ.size()) - 1;
    for (ui::KListBox* list : {coGZ, CoVon, CoBis}) list->setItemTexts(items);
    for (ui::KListBox* list : {coGZ, CoVon, CoBis}) list->choose(last);
}

void TFAuswertung::showInfo(const std::string& text) {
    ui::dialogs().message(this, ui::MessageKind::Information, qs(text));
}

// ---------------------------------------------------------------------------------
// Adding and correcting draws

bool TFAuswertung::isAdding() const { return BSave->isEnabled(); }

bool TFAuswertung::Korrekt() const { return kavorin::Korrekt(wahl_.gewaehlt(), wahl_.gewaehlt2()); }

void TFAuswertung::setAddingState(bool adding) {
    BSave->setEnabled(adding);
    BHinzu->setVisible(!adding);
    BAbbruch->setVisible(adding);
    if (!adding) neuesDate_ = 0;
}

void TFAuswertung::BHinzuClick() {
    const double d = nextDrawDate(data_.EJZ, clock_, [this](const std::string& text) {
        ui::dialogs().message(this, ui::MessageKind::Confirmation, qs(text));
    });
    if (d == 0) return;
    neuesDate_ = d;
    // The adding state comes first: the list's change to the new date then leaves the
    // panel alone.
    setAddingState(true);
    coGZ->addItemText(qs(dateToStr(neuesDate_, fs_)));
    coGZ->choose(coGZ->itemCount() - 1);
    BDel1Click();
    BDel2Click();
}

void TFAuswertung::BSaveClick() {
    if (!Korrekt()) return;
    // The draw joins EJZ only once the file holds it, so a failed write can be retried
    // or given up without the draw ever being stored twice. EJZ and the number sets then
    // match the file, so the lists are refilled from them without reading it again.
    appendDraw(data_, neuesDate_, wahl_.gewaehlt(), wahl_.gewaehlt2());
    setAddingState(false);
    showDrawLists();
}

void TFAuswertung::BAbbruchClick() {
    setAddingState(false);
    const int stored = static_cast<int>(data_.EJZ.size());
    coGZ->choose(stored - 1);
    coGZ->removeItemAt(stored);
}

void TFAuswertung::bsSkinSpeedButton3Click() {
    if (!Korrekt()) return;
    // The chosen position must name a stored draw: nothing chosen, or the extra item of
    // the adding state, is a range error and changes nothing.
    correctDraw(data_, coGZ->chosen(), wahl_.gewaehlt(), wahl_.gewaehlt2());
    LOkay->show();
    // Starting the timer while it runs would restart its interval; it keeps running.
    if (!Timer1->isActive()) Timer1->start();
}

}  // namespace kavorin

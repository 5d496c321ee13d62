// The main window's number panel, draws lists, and adding and correcting draws.
#include <unistd.h>

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include "core/errors.h"
#include "core/lotto.h"
#include "evaluation/zahlenwahl.h"
#include "gui_mainwindow_fixture.h"
#include "ui/grid.h"

using namespace kavorin;
using namespace kavorin::testing;

namespace {

// The dates of januaryDraws in stored order, in the day.month.year form the lists are expected to
// show under the fixture's German formats.
const QStringList kJanuaryTexts{"02.01.2024", "05.01.2024", "09.01.2024"};

// Friday 7 June 2024 is the last stored draw; today is Wednesday 19 June 2024, 10:00.
std::vector<TGewZahlen> juneDraws() {
    return {drawRecord(2024, 1, 2, {4, 17, 22, 35, 49}, {3, 8}),
            drawRecord(2024, 6, 7, {5, 9, 26, 33, 41}, {1, 10})};
}
// 10.0 / 24 is 10:00 as a fraction of a day, added to the day count the clock takes.
const double kJune19 = encodeDate(2024, 6, 19) + 10.0 / 24;

// Makes writing into the data folder fail: a read-only folder, or, where the user can
// write anyway (root), a data folder path below a regular file. Returns the undo.
std::function<void()> breakDataFolder(MainFixture& f) {
    const QString folder = f.dir.path();
    // Owner read and execute only: entries can still be listed and opened, but none can be created
    // or replaced.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // access checks the real user; for root it reports the folder writable despite the mode, so
    // the second way is taken.
    if (::access(folder.toLocal8Bit().constData(), W_OK) != 0) {
        // The undo gives write permission back so QTemporaryDir can remove the folder afterwards.
        return [folder] {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        };
    }
    // Write permission comes back first, because creating plainfile needs it.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const std::string good = f.data.AnwPfad;
    writeAll(good + "plainfile", "x");
    // No path below a regular file can be opened or created, so every write under this data folder
    // fails.
    f.data.AnwPfad = good + "plainfile/";
    // The undo holds f by reference, so it must run while the fixture still lives.
    return [&f, good] { f.data.AnwPfad = good; };
}

// The numbers whose buttons tell a screen reader that they are selected (checked).
template <typename Button>
QList<int> reportedSelected(Button* const* buttons, int highest) {
    QList<int> checked;
    // Indexes 1 to highest are read; index 0 is never queried.
    for (int n = 1; n <= highest; ++n)
        if (QAccessible::queryAccessibleInterface(buttons[n])->state().checked) checked << n;
    return checked;
}

// The ways a member can press a number button: the mouse, the keyboard with the button
// focused, or a screen reader's action on the button.
enum class Activation { Mouse, Space, Return, Enter, AccessibleToggle };

void activate(QAbstractButton* button, Activation how) {
    switch (how) {
        case Activation::Mouse:
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        case Activation::Space:
        case Activation::Return:
        case Activation::Enter: {
            // Key presses go to the focused widget, so the button first gets focus, as a tab would
            // give it.
            button->setFocus(Qt::TabFocusReason);
            const Qt::Key key = how == Activation::Space    ? Qt::Key_Space
                                : how == Activation::Return ? Qt::Key_Return
                                                            : Qt::Key_Enter;
            // Enter is the keypad key, hence KeypadModifier; Return is the main keyboard's key.
            QTest::keyClick(button, key, how == Activation::Enter ? Qt::KeypadModifier : Qt::NoModifier);
            return;
        }
        case Activation::AccessibleToggle: {
            QAccessibleActionInterface* actions =
                QAccessible::queryAccessibleInterface(button)->actionInterface();
            // A failed QVERIFY ends only activate; the test is already marked failed.
            QVERIFY(actions);
            QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
            // toggleAction is the action a screen reader uses to check or uncheck a button.
            actions->doAction(QAccessibleActionInterface::toggleAction());
            return;
        }
    }
}

}  // namespace

// Registers Activation with Qt's meta-type system so QTest::addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(Activation)

class PanelTest : public QObject {
    Q_OBJECT
private slots:
    void threeDraws_fillListsAndShowTheLast();
    void noDrawsFile_emptyListsAndNoDrawToAdd();
    void unopenableDrawsFile_isReportedAndEndsTheCreation();
    void limits_refuseTheSixthAndThirdNumber();
    void anyActivation_selectsAsAClickDoes_data();
    void anyActivation_selectsAsAClickDoes();
    void clearButtons_clearOnlyTheirKind();
    void choosingADraw_replacesTheSelection();
    void damagedRecord_lightsNoOtherKindsButton();
    void addingInJune_offersTheNextDrawsThenRefuses();
    void adding_storesAscendingWithFillerZero();
    void adding_fourNumbersDoNothing_listChoiceLeavesPanel();
    void saveOrCancel_afterAListChoiceWhileAdding_data();
    void saveOrCancel_afterAListChoiceWhileAdding();
    void correctionAndNewDraw_reachTheNextEvaluation();
    void correction_rewritesOnlyThatRecordsNumbers();
    void correction_outsideStoredDrawsIsARangeError();
    void noticeTimer_secondCorrectionDoesNotRestart();
    void failedSave_isReportedAndNeverStoredTwice();
    void failedCorrection_isReportedAndShowsNoNotice();
};

void PanelTest::threeDraws_fillListsAndShowTheLast() {
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());
    QVERIFY(f.dialogs->messages.isEmpty());
    for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) {
        QCOMPARE(list->itemTexts(), kJanuaryTexts);
        // Three records give items 0 to 2; the last, 9 January, is chosen in all three lists.
        QCOMPARE(list->chosen(), 2);
        QCOMPARE(list->shownText(), QStringLiteral("09.01.2024"));
    }
    QCOMPARE(litMain(w), (QList<int>{7, 19, 28, 40, 50}));
    QCOMPARE(litEuro(w), (QList<int>{2, 12}));
    // Main and Euro selections use different looks, so the two kinds can be told apart.
    QCOMPARE(ui::lookOf(w.BZahlButs[7]), ui::Look::SelectedMain);
    QCOMPARE(ui::lookOf(w.BSternButs[2]), ui::Look::SelectedEuro);
    // GZM1 holds one set per draw; GZM2[2] belongs to the third draw, 9 January, whose Euro
    // numbers include 12.
    QCOMPARE(f.data.GZM1.size(), size_t{3});
    QVERIFY(f.data.GZM2[2].contains(12));
    // The quotas upkeep ran up to the clock's today (10 January 2024: 2, 5, 9 January).
    QCOMPARE(f.data.EJQ.size(), size_t{3});
}

void PanelTest::noDrawsFile_emptyListsAndNoDrawToAdd() {
    MainFixture f;
    // No draws file is written, so the window starts over an empty folder.
    TFAuswertung& w = f.create();
    for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) {
        QCOMPARE(list->itemCount(), 0);
        QCOMPARE(list->chosen(), -1);
    }
    QVERIFY(litMain(w).isEmpty());
    // With no stored draw there is no date to add after: the press shows the range-check message
    // and adding does not start.
    QTest::mouseClick(w.BHinzu, Qt::LeftButton);
    QCOMPARE(f.messageTexts(), QStringList{"Fehler bei Bereichsprüfung."});
    QVERIFY(!w.isAdding());
    QCOMPARE(w.coGZ->itemCount(), 0);
}

// The running test program exists but cannot be opened for writing (busy), whoever
// runs the test: reading the draws file fails at its opening.
void PanelTest::unopenableDrawsFile_isReportedAndEndsTheCreation() {
    MainFixture f;
    // QFile::link makes a symbolic link, so opening the draws file opens the running test binary.
    QVERIFY(QFile::link(QStringLiteral("/proc/self/exe"), QString::fromStdString(f.data.drawsFile())));
    TFAuswertung& w = f.create();
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QVERIFY(f.dialogs->messages[0].text.startsWith(QStringLiteral("E/A-Fehler")));
    for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) QCOMPARE(list->itemCount(), 0);
    // No record reaches EJZ when the opening fails.
    QVERIFY(f.data.EJZ.empty());
    // The quotas upkeep after it did not run.
    QVERIFY(!QFile::exists(QString::fromStdString(f.data.QuotenFile)));
    QVERIFY(f.data.EJQ.empty());
}

void PanelTest::limits_refuseTheSixthAndThirdNumber() {
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());
    // The last January draw already has five main and two Euro numbers, so main 1 and Euro 1 are
    // one too many each: two information messages, in click order.
    clickNumbers(w, {1}, {1});  // sixth main and third Euro number
    QCOMPARE(f.messageTexts(),
             (QStringList{QString::fromUtf8(MsgFuenfGewaehlt), QString::fromUtf8(MsgZweiEuroGewaehlt)}));
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Information);
    QCOMPARE(litMain(w), (QList<int>{7, 19, 28, 40, 50}));
    QCOMPARE(litEuro(w), (QList<int>{2, 12}));
    // A refused click leaves its button unchecked for screen readers too.
    QCOMPARE(reportedSelected(w.BZahlButs, 50), litMain(w));
    QCOMPARE(reportedSelected(w.BSternButs, 12), litEuro(w));
    // A selected number can always go, and then another one can come.
    clickNumbers(w, {19, 1}, {12, 1});
    QCOMPARE(f.dialogs->messages.size(), 2);
    QCOMPARE(litMain(w), (QList<int>{1, 7, 28, 40, 50}));
    QCOMPARE(litEuro(w), (QList<int>{1, 2}));
    QCOMPARE(reportedSelected(w.BZahlButs, 50), litMain(w));
    QCOMPARE(reportedSelected(w.BSternButs, 12), litEuro(w));
}

void PanelTest::anyActivation_selectsAsAClickDoes_data() {
    QTest::addColumn<Activation>("how");
    // One row per Activation value, so every way runs the same checks.
    QTest::newRow("mouse") << Activation::Mouse;
    QTest::newRow("space") << Activation::Space;
    QTest::newRow("return") << Activation::Return;
    QTest::newRow("enter") << Activation::Enter;
    QTest::newRow("screen reader's toggle") << Activation::AccessibleToggle;
}

// Every way of pressing a number button selects or deselects its number within the
// limits, and the button reports exactly what the panel holds.
void PanelTest::anyActivation_selectsAsAClickDoes() {
    QFETCH(Activation, how);
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());  // 7 19 28 40 50, 2 12
    // The same numbers as in limits_refuseTheSixthAndThirdNumber, now pressed the chosen way.
    activate(w.BZahlButs[1], how);
    activate(w.BSternButs[1], how);
    QCOMPARE(f.messageTexts(),
             (QStringList{QString::fromUtf8(MsgFuenfGewaehlt), QString::fromUtf8(MsgZweiEuroGewaehlt)}));
    QCOMPARE(reportedSelected(w.BZahlButs, 50), (QList<int>{7, 19, 28, 40, 50}));
    QCOMPARE(reportedSelected(w.BSternButs, 12), (QList<int>{2, 12}));
    for (int n : {19, 1}) activate(w.BZahlButs[n], how);
    for (int n : {12, 1}) activate(w.BSternButs[n], how);
    QCOMPARE(f.dialogs->messages.size(), 2);
    QCOMPARE(litMain(w), (QList<int>{1, 7, 28, 40, 50}));
    QCOMPARE(litEuro(w), (QList<int>{1, 2}));
    // selection() is checked as well, so the panel's model, the looks and the accessible state
    // must all agree.
    QVERIFY(w.selection().isMainSelected(1) && !w.selection().isMainSelected(19));
    QVERIFY(w.selection().isEuroSelected(1) && !w.selection().isEuroSelected(12));
    QCOMPARE(reportedSelected(w.BZahlButs, 50), litMain(w));
    QCOMPARE(reportedSelected(w.BSternButs, 12), litEuro(w));
}

void PanelTest::clearButtons_clearOnlyTheirKind() {
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());
    // BDel1 clears only the main numbers; ZahlAnz and ZahlAnz2 give the counts for each kind.
    QTest::mouseClick(w.BDel1, Qt::LeftButton);
    QVERIFY(litMain(w).isEmpty());
    QCOMPARE(w.selection().ZahlAnz(), 0);
    QCOMPARE(litEuro(w), (QList<int>{2, 12}));
    QTest::mouseClick(w.BDel2, Qt::LeftButton);
    QVERIFY(litEuro(w).isEmpty());
    QCOMPARE(w.selection().ZahlAnz2(), 0);
}

void PanelTest::choosingADraw_replacesTheSelection() {
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());
    // Deselecting 7 makes the panel differ from the shown draw before the list choice.
    clickNumbers(w, {7}, {});  // the user's own change of the shown draw
    // Choosing item 0 replaces the whole panel with 2 January's numbers, so the deselection of 7
    // is gone.
    w.coGZ->choose(0);
    QCOMPARE(litMain(w), (QList<int>{4, 17, 22, 35, 49}));
    QCOMPARE(litEuro(w), (QList<int>{3, 8}));
    // Choosing the draw already shown raises no change: the user's clicks stay.
    clickNumbers(w, {4}, {});
    w.coGZ->choose(0);
    // 4, deselected after the choice, stays deselected because choosing item 0 again raised no
    // change.
    QCOMPARE(litMain(w), (QList<int>{17, 22, 35, 49}));
}

// A main value 101 in a damaged file would name Euro button 1: it lights nothing.
void PanelTest::damagedRecord_lightsNoOtherKindsButton() {
    MainFixture f;
    TFAuswertung& w = f.create({drawRecord(2024, 1, 2, {101, 3, 4, 5, 6}, {5, 9})});
    QVERIFY(f.dialogs->messages.isEmpty());
    // Four lit main numbers rather than five: the out-of-range value is skipped, not clamped to
    // 50.
    QCOMPARE(litMain(w), (QList<int>{3, 4, 5, 6}));
    QCOMPARE(litEuro(w), (QList<int>{5, 9}));
}

void PanelTest::addingInJune_offersTheNextDrawsThenRefuses() {
    // After 7 June the offered dates are 11, 14 and 18 June; the next one would fall after the
    // clock's 19 June, so the fourth press is refused with a confirmation message.
    MainFixture f(kJune19);
    TFAuswertung& w = f.create(juneDraws());
    const QStringList offered{"11.06.2024", "14.06.2024", "18.06.2024"};
    for (const QString& date : offered) {
        QTest::mouseClick(w.BHinzu, Qt::LeftButton);
        QVERIFY(w.isAdding());
        QCOMPARE(w.coGZ->shownText(), date);
        QVERIFY(w.BHinzu->isHidden());
        QVERIFY(w.BAbbruch->isVisible());
        QVERIFY(litMain(w).isEmpty() && litEuro(w).isEmpty());
        // While adding, coGZ holds the new date as one extra item that CoVon does not.
        QCOMPARE(w.coGZ->itemCount(), w.CoVon->itemCount() + 1);
        clickNumbers(w, {1, 2, 3, 4, 5}, {1, 2});
        QTest::mouseClick(w.BSave, Qt::LeftButton);
        QVERIFY(!w.isAdding());
        // neuesDate returns to 0.0 once the new draw is stored.
        QCOMPARE(w.neuesDate(), 0.0);
        for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) QCOMPARE(list->shownText(), date);
    }
    QVERIFY(f.dialogs->messages.isEmpty());
    QTest::mouseClick(w.BHinzu, Qt::LeftButton);
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Confirmation);
    QCOMPARE(f.dialogs->messages[0].text, QString::fromUtf8(NeuVerRefusal));
    QVERIFY(!w.isAdding());
    // Two stored draws plus three added make five records, and the file holds them in the same
    // order as EJZ.
    QCOMPARE(f.data.EJZ.size(), size_t{5});
    QCOMPARE(f.drawsBytes(), recordBytes(f.data.EJZ));
    QCOMPARE(f.data.GZM1.size(), size_t{5});
    QCOMPARE(w.coGZ->itemCount(), 5);
}

void PanelTest::adding_storesAscendingWithFillerZero() {
    MainFixture f(kJune19);
    TFAuswertung& w = f.create(juneDraws());
    const QByteArray before = f.drawsBytes();
    QTest::mouseClick(w.BHinzu, Qt::LeftButton);
    // Clicked out of order, so the stored record shows whether the numbers get sorted.
    clickNumbers(w, {47, 3, 38, 11, 24}, {9, 2});
    QTest::mouseClick(w.BSave, Qt::LeftButton);

    // 11 June is the first date offered after 7 June; filler is expected to be 0.
    const TGewZahlen expected = drawRecord(2024, 6, 11, {3, 11, 24, 38, 47}, {2, 9}, 0);
    // The file grows by exactly one record at its end, and the earlier bytes stay unchanged.
    QCOMPARE(f.drawsBytes(), before + recordBytes({expected}));
    QVERIFY(f.data.GZM1.back().contains(47) && f.data.GZM2.back().contains(9));
    QCOMPARE(litMain(w), (QList<int>{3, 11, 24, 38, 47}));
    QCOMPARE(litEuro(w), (QList<int>{2, 9}));
}

void PanelTest::adding_fourNumbersDoNothing_listChoiceLeavesPanel() {
    MainFixture f(kJune19);
    TFAuswertung& w = f.create(juneDraws());
    const QByteArray before = f.drawsBytes();
    QTest::mouseClick(w.BHinzu, Qt::LeftButton);
    clickNumbers(w, {10, 20, 30, 40}, {3, 4});
    // With only four main numbers, Save writes nothing, shows no message and adding continues.
    QTest::mouseClick(w.BSave, Qt::LeftButton);
    QVERIFY(w.isAdding());
    QCOMPARE(f.drawsBytes(), before);
    QVERIFY(f.dialogs->messages.isEmpty());
    // While adding, choosing a stored draw leaves the numbers being entered alone.
    w.coGZ->choose(0);
    QCOMPARE(litMain(w), (QList<int>{10, 20, 30, 40}));
}

void PanelTest::saveOrCancel_afterAListChoiceWhileAdding_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("chooseWhileAdding");  // -1: the new draw's item stays chosen
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QList<int>>("main");
    QTest::addColumn<QList<int>>("euro");
    const QList<int> lastMain{5, 9, 26, 33, 41}, lastEuro{1, 10};
    const QList<int> newMain{3, 11, 24, 38, 47}, newEuro{2, 9};
    const QString last = QStringLiteral("07.06.2024"), added = QStringLiteral("11.06.2024");
    // Cancel rows select 10, 20 and Euro 3 and expect 7 June shown again with its stored numbers,
    // unless the list never changed.
    QTest::newRow("cancel, new item chosen") << false << -1 << last << lastMain << lastEuro;
    QTest::newRow("cancel, first draw chosen") << false << 0 << last << lastMain << lastEuro;
    // The list shows the last stored draw already: no change event, the partial
    // selection stays on the panel.
    QTest::newRow("cancel, last draw chosen") << false << 1 << last << QList<int>{10, 20} << QList<int>{3};
    // Save rows expect 11 June appended and shown with its sorted numbers, whatever item was
    // chosen while adding.
    QTest::newRow("save, new item chosen") << true << -1 << added << newMain << newEuro;
    QTest::newRow("save, first draw chosen") << true << 0 << added << newMain << newEuro;
    QTest::newRow("save, last draw chosen") << true << 1 << added << newMain << newEuro;
}

void PanelTest::saveOrCancel_afterAListChoiceWhileAdding() {
    QFETCH(bool, save);
    QFETCH(int, chooseWhileAdding);
    QFETCH(QString, shown);
    QFETCH(QList<int>, main);
    QFETCH(QList<int>, euro);
    MainFixture f(kJune19);
    TFAuswertung& w = f.create(juneDraws());
    // Taken before adding, while coGZ holds only the stored dates.
    const QStringList stored = w.coGZ->itemTexts();
    QTest::mouseClick(w.BHinzu, Qt::LeftButton);
    if (save) {
        clickNumbers(w, {47, 3, 38, 11, 24}, {9, 2});
    } else {
        clickNumbers(w, {10, 20}, {3});
    }
    w.coGZ->choose(chooseWhileAdding);
    QTest::mouseClick(save ? w.BSave : w.BAbbruch, Qt::LeftButton);

    QVERIFY(f.dialogs->messages.isEmpty());
    QVERIFY(!w.isAdding());
    QCOMPARE(w.neuesDate(), 0.0);
    QVERIFY(w.BHinzu->isVisible());
    QVERIFY(w.BAbbruch->isHidden());
    // Only a save adds an item; a cancel leaves the three lists as they were before adding.
    const QStringList items = save ? stored + QStringList{QStringLiteral("11.06.2024")} : stored;
    for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) {
        QCOMPARE(list->itemTexts(), items);
        QCOMPARE(list->shownText(), shown);
    }
    QCOMPARE(litMain(w), main);
    QCOMPARE(litEuro(w), euro);
}

// The evaluation compares with the per-draw sets, so it sees a corrected and a new draw
// at once.
void PanelTest::correctionAndNewDraw_reachTheNextEvaluation() {
    MainFixture f(kJune19);
    f.writeDraws(juneDraws());
    // A rows file in the data folder, next to the draws file.
    const std::string rows = f.data.AnwPfad + "reihen.kvrow";
    writeAll(rows, "48\r\n02.01.2024\r\n28.06.2024\r\nnormal,1,1,2,3,4,5,1,2\r\n");
    TFAuswertung& w = f.create();
    // The scripted service answers the next file-name prompt with this path, so the press on
    // bsSkinSpeedButton4 gets it without a real dialog.
    f.dialogs->nextFileNames << QString::fromStdString(rows);
    QTest::mouseClick(w.bsSkinSpeedButton4, Qt::LeftButton);
    // Sets both range lists to the one draw, evaluates it, and returns the texts of cells (0,1),
    // (1,1) and (2,1).
    const auto firstResult = [&w](int draw) {
        w.CoVon->choose(draw);
        w.CoBis->choose(draw);
        QTest::mouseClick(w.BAuswerten, Qt::LeftButton);
        return QStringList{w.g2->cell(0, 1), w.g2->cell(1, 1), w.g2->cell(2, 1)};
    };
    // No hit in the stored numbers: the result grid holds no line.
    QCOMPARE(firstResult(0), (QStringList{"", "", ""}));

    w.coGZ->choose(0);
    // Clicking the stored numbers deselects them, so the next clicks can select 1 to 5 and Euro 1
    // and 2 within the limits.
    clickNumbers(w, {4, 17, 22, 35, 49}, {3, 8});  // deselect the stored numbers
    clickNumbers(w, {1, 2, 3, 4, 5}, {1, 2});
    // Stores the panel into the chosen draw, 2 January.
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    // The corrected 2 January draw now matches the row with five main and two Euro numbers, shown
    // as 5+2.
    QCOMPARE(firstResult(0), (QStringList{"02.01.2024", "1", "5+2"}));

    QTest::mouseClick(w.BHinzu, Qt::LeftButton);
    clickNumbers(w, {1, 2, 3, 4, 6}, {1, 3});
    QTest::mouseClick(w.BSave, Qt::LeftButton);
    // Index 2 is the new 11 June draw: 1, 2, 3 and 4 of its main numbers and Euro 1 match, shown
    // as 4+1.
    QCOMPARE(firstResult(2), (QStringList{"11.06.2024", "1", "4+1"}));
    QVERIFY(f.dialogs->messages.isEmpty());
}

void PanelTest::correction_rewritesOnlyThatRecordsNumbers() {
    MainFixture f;
    std::vector<TGewZahlen> draws = januaryDraws();
    // A nonzero filler in the record being corrected shows whether a correction leaves filler as
    // stored.
    draws[1].filler = 0x7F;
    TFAuswertung& w = f.create(draws);
    w.coGZ->choose(1);
    clickNumbers(w, {1, 45}, {5});   // deselect 1, 45 and Euro 5
    clickNumbers(w, {11, 47}, {6});  // select 11, 47 and Euro 6
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);

    QVERIFY(f.dialogs->messages.isEmpty());
    std::vector<TGewZahlen> expected = draws;
    // 1 and 45 become 11 and 47, and Euro 5 becomes 6, sorted ascending: 11 12 23 34 47 and 6 11.
    expected[1] = drawRecord(2024, 1, 5, {11, 12, 23, 34, 47}, {6, 11}, 0x7F);
    QCOMPARE(f.drawsBytes(), recordBytes(expected));
    QCOMPARE(recordBytes(f.data.EJZ), recordBytes(expected));
    QVERIFY(f.data.GZM1[1].contains(47) && !f.data.GZM1[1].contains(45) && !f.data.GZM1[1].contains(1));
    QVERIFY(f.data.GZM2[1].contains(6) && !f.data.GZM2[1].contains(5));
    // LOkay is the notice shown after a stored correction.
    QVERIFY(w.LOkay->isVisible());
    // coGZ stays on the corrected draw, while the two range lists stay on their last item, 2.
    QCOMPARE(w.coGZ->chosen(), 1);
    QCOMPARE(w.CoVon->chosen(), 2);
    QCOMPARE(w.CoBis->chosen(), 2);
}

void PanelTest::correction_outsideStoredDrawsIsARangeError() {
    MainFixture f(kJune19);
    TFAuswertung& w = f.create(juneDraws());
    const QByteArray before = f.drawsBytes();
    QTest::mouseClick(w.BHinzu, Qt::LeftButton);  // coGZ shows the extra item
    clickNumbers(w, {1, 2, 3, 4, 5}, {1, 2});
    // The new date's item is not a stored record, so a correction there fails with the range
    // message and writes nothing.
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QCOMPARE(f.messageTexts(), QStringList{"Fehler bei Bereichsprüfung."});
    QCOMPARE(f.drawsBytes(), before);
    QVERIFY(w.LOkay->isHidden());
    // With a stored draw chosen, that draw receives the numbers selected for the new one.
    w.coGZ->choose(0);
    // Choosing item 0 keeps the entered numbers, so the correction writes 1 to 5 into 2 January,
    // GZ[4] becomes 5, and adding stays on.
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QCOMPARE(f.data.EJZ[0].GZ[4], 5);
    QVERIFY(w.isAdding());
}

void PanelTest::noticeTimer_secondCorrectionDoesNotRestart() {
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());
    // Without this wait an active Timer1 could still be the start-up's run.
    QTRY_VERIFY_WITH_TIMEOUT(!w.Timer1->isActive(), 5000);  // the start-up run has passed
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QVERIFY(w.LOkay->isVisible());
    QVERIFY(w.Timer1->isActive());
    QTest::qWait(1200);
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    // A restart would reset remainingTime to the full interval; at most 1900 ms left after the
    // 1200 ms wait means the first run goes on.
    QVERIFY(w.Timer1->remainingTime() <= 1900);
    // The notice hides when that first run ends.
    QTRY_VERIFY_WITH_TIMEOUT(w.LOkay->isHidden(), 2500);
    QVERIFY(!w.Timer1->isActive());
}

void PanelTest::failedSave_isReportedAndNeverStoredTwice() {
    MainFixture f(kJune19);
    TFAuswertung& w = f.create(juneDraws());
    const QByteArray before = f.drawsBytes();
    QTest::mouseClick(w.BHinzu, Qt::LeftButton);
    clickNumbers(w, {47, 3, 38, 11, 24}, {9, 2});

    // The folder is broken only around the Save press and undone right after, so the retry writes
    // to the real folder.
    const auto undo = breakDataFolder(f);
    QTest::mouseClick(w.BSave, Qt::LeftButton);
    undo();
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(f.drawsBytes(), before);
    // EJZ still has the two stored draws, so the failed write left memory unchanged as well.
    QCOMPARE(f.data.EJZ.size(), size_t{2});
    QVERIFY(w.isAdding());

    QTest::mouseClick(w.BSave, Qt::LeftButton);  // the retry succeeds, once
    QCOMPARE(f.dialogs->messages.size(), 1);
    QVERIFY(!w.isAdding());
    QCOMPARE(f.data.EJZ.size(), size_t{3});
    // Three records in memory and in the file: the new draw was stored once, not once per press.
    QCOMPARE(f.drawsBytes(), recordBytes(f.data.EJZ));
    QCOMPARE(f.data.GZM1.size(), size_t{3});
    for (ui::KListBox* list : {w.coGZ, w.CoVon, w.CoBis}) {
        QCOMPARE(list->itemCount(), 3);
        QCOMPARE(list->shownText(), QStringLiteral("11.06.2024"));
    }
}

void PanelTest::failedCorrection_isReportedAndShowsNoNotice() {
    MainFixture f;
    TFAuswertung& w = f.create(januaryDraws());
    QTRY_VERIFY_WITH_TIMEOUT(!w.Timer1->isActive(), 5000);
    const QByteArray before = f.drawsBytes();
    clickNumbers(w, {7}, {});
    // 7 is deselected and 8 selected on the shown 9 January draw, index 2.
    clickNumbers(w, {8}, {});
    const auto undo = breakDataFolder(f);
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    undo();
    QCOMPARE(f.dialogs->messages.size(), 1);
    // A failed write shows neither the notice nor a running timer.
    QVERIFY(w.LOkay->isHidden());
    QVERIFY(!w.Timer1->isActive());
    QCOMPARE(f.drawsBytes(), before);
    // Memory still matches the unchanged file, and GZM1[2] still holds 7.
    QCOMPARE(recordBytes(f.data.EJZ), before);
    QVERIFY(f.data.GZM1[2].contains(7));

    // After the undo the same press succeeds: 8 replaces 7 in the file, in EJZ and in GZM1[2].
    QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
    QVERIFY(w.LOkay->isVisible());
    QCOMPARE(f.drawsBytes(), recordBytes(f.data.EJZ));
    QVERIFY(f.data.GZM1[2].contains(8) && !f.data.GZM1[2].contains(7));
}

// QTEST_MAIN creates the application and runs every private slot, and each _data slot feeds rows
// to the slot of the same name.
QTEST_MAIN(PanelTest)
#include "gui_mainwindow_panel.moc"

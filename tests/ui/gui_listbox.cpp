// KListBox: starts with no choice, raises changed() exactly when the shown text changes.
#include <QAbstractItemView>
#include <QSignalSpy>
#include <QtTest>

#include "core/errors.h"
#include "ui/listbox.h"

using kavorin::ui::KListBox;

namespace {

// Items 1 and 2 share one text. The cases below use that pair to tell a change of index from a
// change of shown text.
const QStringList kDates = {"02.01.2024", "05.01.2024", "05.01.2024", "09.01.2024"};

}  // namespace

class ListBoxTest : public QObject {
    Q_OBJECT

private slots:
    void addingItems_keepsNoChoice() {
        KListBox box;
        QSignalSpy spy(&box, &KListBox::changed);
        // Adding items never makes a choice, so nothing is shown and no changed() is raised.
        for (const QString& d : kDates) box.addItemText(d);
        QCOMPARE(box.chosen(), -1);
        QCOMPARE(box.shownText(), QString());
        QCOMPARE(box.currentText(), QString());
        QCOMPARE(box.itemTexts(), kDates);  // insertion order, duplicates kept
        QCOMPARE(spy.count(), 0);
        // Replacing the whole list while nothing is chosen leaves the shown text empty, so again
        // no signal.
        box.setItemTexts({"b", "a"});
        QCOMPARE(box.chosen(), -1);
        QCOMPARE(box.itemTexts(), QStringList({"b", "a"}));
        QCOMPARE(spy.count(), 0);
    }

    // The popup drops down with 8 rows and a scroll bar, whatever the style would do.
    void settings_pickOnlyEightVisible() {
        KListBox box;
        QVERIFY(!box.isEditable());
        for (int i = 0; i < 30; ++i) box.addItemText(QString::number(i));
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // An item is chosen first so the popup opens with content selected; it has 30 items,
        // enough that only a part can show.
        box.choose(0);
        box.showPopup();
        QAbstractItemView* view = box.view();
        QTRY_VERIFY(view->isVisible());
        const int rowHeight = view->visualRect(view->model()->index(0, 0)).height();
        QVERIFY(rowHeight > 0);
        // The viewport height in whole rows must come to exactly 8, using integer division,
        // however the style would size the popup.
        QCOMPARE(view->viewport()->height() / rowHeight, 8);
        box.hidePopup();
    }

    void choose_byCode_data() {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("signals");
        QTest::addColumn<int>("chosenAfter");
        QTest::addColumn<QString>("shownAfter");
        // Signals follow the shown text, not the index. For example, going from 1 to 2 shows
        // "05.01.2024" both times, so it gives no signal. A choice of -1 or of 4 (past the end)
        // leaves the earlier choice as it was rather than clearing it.
        QTest::newRow("none -> item") << kDates << -1 << 3 << 1 << 3 << "09.01.2024";
        QTest::newRow("other text") << kDates << 0 << 1 << 1 << 1 << "05.01.2024";
        QTest::newRow("same item") << kDates << 3 << 3 << 0 << 3 << "09.01.2024";
        QTest::newRow("other item, same text") << kDates << 1 << 2 << 0 << 2 << "05.01.2024";
        QTest::newRow("-1 keeps the choice") << kDates << 0 << -1 << 0 << 0 << "02.01.2024";
        QTest::newRow("beyond the end") << kDates << 0 << 4 << 0 << 0 << "02.01.2024";
        QTest::newRow("-1 without choice") << kDates << -1 << -1 << 0 << -1 << "";
        QTest::newRow("empty list, 0") << QStringList() << -1 << 0 << 0 << -1 << "";
        QTest::newRow("empty list, -1") << QStringList() << -1 << -1 << 0 << -1 << "";
    }

    void choose_byCode() {
        QFETCH(QStringList, items);
        QFETCH(int, before);
        QFETCH(int, choice);
        KListBox box;
        box.setItemTexts(items);
        box.choose(before);
        // The spy is attached after the setup choice, so it counts only the choice under test.
        QSignalSpy spy(&box, &KListBox::changed);
        box.choose(choice);
        QTEST(int(spy.count()), "signals");
        QTEST(box.chosen(), "chosenAfter");
        QTEST(box.shownText(), "shownAfter");
        // currentText() and shownText() must agree after every choice.
        QCOMPARE(box.currentText(), box.shownText());
    }

    void choose_byUserKeys() {
        KListBox box;
        box.setItemTexts(kDates);
        box.choose(0);
        box.show();
        box.setFocus();
        QSignalSpy spy(&box, &KListBox::changed);
        QTest::keyClick(&box, Qt::Key_Down);  // 05.01.2024
        QCOMPARE(box.chosen(), 1);
        QCOMPARE(spy.count(), 1);
        // Index 2 holds the same text as index 1, so the index moves while the signal count stays
        // at 1.
        QTest::keyClick(&box, Qt::Key_Down);  // another 05.01.2024: same text
        QCOMPARE(box.chosen(), 2);
        QCOMPARE(spy.count(), 1);
        QTest::keyClick(&box, Qt::Key_Up);
        QTest::keyClick(&box, Qt::Key_Up);  // 02.01.2024
        QCOMPARE(box.chosen(), 0);
        QCOMPARE(box.shownText(), QString("02.01.2024"));
        QCOMPARE(spy.count(), 2);
    }

    void choose_byUserPopup() {
        KListBox box;
        box.setItemTexts(kDates);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy spy(&box, &KListBox::changed);
        // Picking row 3 twice and then row 0 should raise changed() twice: the first pick of row 3
        // and the pick of row 0.
        for (int row : {3, 3, 0}) {
            box.showPopup();
            QAbstractItemView* view = box.view();
            QTRY_VERIFY(view->isVisible());
            const QRect item = view->visualRect(view->model()->index(row, 0));
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
            QTRY_VERIFY(!view->isVisible());
            QCOMPARE(box.chosen(), row);
        }
        QCOMPARE(spy.count(), 2);  // the second pick of row 3 showed nothing new
    }

    void clearing_leavesNoChoiceAndRefillChoiceSignalsAgain() {
        KListBox box;
        box.setItemTexts(kDates);
        box.choose(3);
        QSignalSpy spy(&box, &KListBox::changed);
        // Clearing while "09.01.2024" is shown empties the shown text, which counts as one change.
        box.clearItems();
        QCOMPARE(spy.count(), 1);  // "09.01.2024" -> ""
        QCOMPARE(box.chosen(), -1);
        QCOMPARE(box.shownText(), QString());
        box.clearItems();  // nothing shown: no change
        QCOMPARE(spy.count(), 1);
        for (const QString& d : kDates) box.addItemText(d);
        QCOMPARE(box.chosen(), -1);
        box.choose(3);  // the same text as before the clear: shown again, so a change
        QCOMPARE(spy.count(), 2);
        // Setting the list again while an item is chosen drops the choice; the shown text goes
        // from "09.01.2024" to empty, so it signals.
        box.setItemTexts(kDates);
        QCOMPARE(spy.count(), 3);
        QCOMPARE(box.chosen(), -1);
    }

    void removing_data() {
        QTest::addColumn<int>("chosenBefore");
        QTest::addColumn<int>("removed");
        QTest::addColumn<int>("signals");
        QTest::addColumn<int>("chosenAfter");
        QTest::addColumn<QString>("shownAfter");
        // Removing an item before the choice shifts the chosen index down, from 3 to 2, while the
        // text stays the same, so there is no signal. Removing the chosen item itself clears the
        // choice and signals once.
        QTest::newRow("item before the choice") << 3 << 0 << 0 << 2 << "09.01.2024";
        QTest::newRow("item after the choice") << 0 << 3 << 0 << 0 << "02.01.2024";
        QTest::newRow("the chosen item") << 3 << 3 << 1 << -1 << "";
        QTest::newRow("no choice") << -1 << 1 << 0 << -1 << "";
    }

    void removing() {
        QFETCH(int, chosenBefore);
        QFETCH(int, removed);
        KListBox box;
        box.setItemTexts(kDates);
        box.choose(chosenBefore);
        QSignalSpy spy(&box, &KListBox::changed);
        box.removeItemAt(removed);
        QCOMPARE(box.itemCount(), 3);
        QTEST(int(spy.count()), "signals");
        QTEST(box.chosen(), "chosenAfter");
        QTEST(box.shownText(), "shownAfter");
    }

    void removing_outOfRange_throwsAndKeepsItems() {
        KListBox box;
        box.setItemTexts(kDates);
        // An index equal to the item count (4) and -1 both throw ListIndexError, and the list
        // stays unchanged.
        QVERIFY_THROWS_EXCEPTION(kavorin::ListIndexError, box.removeItemAt(4));
        QVERIFY_THROWS_EXCEPTION(kavorin::ListIndexError, box.removeItemAt(-1));
        QCOMPARE(box.itemTexts(), kDates);
    }
};

QTEST_MAIN(ListBoxTest)
#include "gui_listbox.moc"

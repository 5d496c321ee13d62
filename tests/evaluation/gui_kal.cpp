// The calendar window: layout, week rows starting on Monday with week numbers, the month
// menu, and showing the same window again from the main window.
#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QFrame>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "core/clock.h"
#include "core/format.h"
#include "core/paths.h"
#include "core/shareddata.h"
#include "evaluation/abbild_foto.h"
#include "evaluation/auswertung.h"
#include "evaluation/kal.h"
#include "ui/dialogs.h"

using namespace kavorin;

namespace {

// The text of a cell of the calendar's month table (row 0 the day names, column 0 the
// week numbers).
QString cell(QCalendarWidget* calendar, int row, int column) {
    auto* view = calendar->findChild<QTableView*>();
    const QAbstractItemModel* model = view->model();
    return model->data(model->index(row, column), Qt::DisplayRole).toString();
}

}  // namespace

class KalTest : public QObject {
    Q_OBJECT

private:
    // 14 May 2024, 18:00: a Tuesday of ISO week 20.
    FixedClock clock_{encodeDate(2024, 5, 14) + 0.75};

private slots:
    void initTestCase() { ui::setDialogService(std::make_unique<ui::ScriptedDialogService>()); }

    void layout_andTitle() {
        TFKal kal(clock_);
        QCOMPARE(kal.windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
        QCOMPARE(kal.size(), QSize(401, 314));
        QCOMPARE(kal.Panel1->height(), 41);
        QCOMPARE(kal.BClose->text(), QStringLiteral("Schließen"));
        QCOMPARE(kal.BClose->size(), QSize(95, 39));
        QCOMPARE(kal.Cal1->parentWidget(), kal.Panel2);
        QVERIFY(!kal.isVisible());
    }

    // The date of the clock at creation; rows start on Monday and carry ISO week numbers:
    // May 2024 begins on a Wednesday, so its first row is 29 April to 5 May, week 18.
    void calendar_mondayFirstWithWeekNumbers() {
        TFKal kal(clock_);
        kal.show();
        QCOMPARE(kal.Cal1->selectedDate(), QDate(2024, 5, 14));
        QCOMPARE(kal.Cal1->monthShown(), 5);
        QCOMPARE(cell(kal.Cal1, 0, 1), kal.Cal1->locale().dayName(1, QLocale::ShortFormat));
        QCOMPARE(cell(kal.Cal1, 1, 0), QStringLiteral("18"));
        QCOMPARE(cell(kal.Cal1, 1, 1), QStringLiteral("29"));
        QCOMPARE(cell(kal.Cal1, 1, 3), QStringLiteral("1"));
        QCOMPARE(cell(kal.Cal1, 3, 0), QStringLiteral("20"));
        QCOMPARE(cell(kal.Cal1, 3, 2), QStringLiteral("14"));
    }

    void calendar_monthMenuChoosesMonth() {
        TFKal kal(clock_);
        kal.show();
        auto* monthButton = kal.Cal1->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
        QVERIFY(monthButton);
        QVERIFY(monthButton->isVisible());
        QMenu* menu = monthButton->menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 12);
        menu->actions().at(2)->trigger();
        QCOMPARE(kal.Cal1->monthShown(), 3);
        QCOMPARE(kal.Cal1->yearShown(), 2024);
    }

    // "Schließen" hides the window; the main window's calendar button shows the same one
    // again with the month last chosen.
    void openTwice_sameWindowSameMonth() {
        QTemporaryDir dir;
        SharedData data;
        data.AnwPfad = (dir.path() + QStringLiteral("/Kavorin/")).toStdString();
        QVERIFY(createFolders(data.AnwPfad));
        const FormatSettings fs = FormatSettings::german();
        TFAuswertung main(data, clock_, fs);
        auto kal = std::make_unique<TFKal>(clock_);
        QCOMPARE(FKal, kal.get());

        main.BKal->click();
        QVERIFY(kal->isVisible());
        kal->Cal1->setCurrentPage(2023, 11);
        kal->BClose->click();
        QVERIFY(kal->isHidden());
        QVERIFY(ExistiertFenster(QStringLiteral("FKal")));

        main.BKal->click();
        QVERIFY(kal->isVisible());
        QCOMPARE(kal->Cal1->yearShown(), 2023);
        QCOMPARE(kal->Cal1->monthShown(), 11);
        int calendars = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            calendars += qobject_cast<TFKal*>(window) != nullptr;
        QCOMPARE(calendars, 1);

        kal.reset();
        QCOMPARE(FKal, nullptr);
        main.BKal->click();  // no calendar window: nothing happens
    }
};

QTEST_MAIN(KalTest)
#include "gui_kal.moc"

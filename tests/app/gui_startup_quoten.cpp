// The quota window at start-up: created hidden after the main window, with the dates of
// the quota records the main window's creation loaded; "Quoten einpflegen..." shows it.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "app/start.h"
#include "app/startup.h"
#include "core/format.h"
#include "entry/quoten.h"
#include "evaluation/auswertung.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"

using namespace kavorin;

class StartUpQuotenTest : public QObject {
    Q_OBJECT
private slots:
    void quotaWindow_createdHiddenAndShownByTheMainWindow();
};

void StartUpQuotenTest::quotaWindow_createdHiddenAndShownByTheMainWindow() {
    // A data folder of its own, and a supply folder without files: nothing is seeded.
    QTemporaryDir root;
    QDir().mkpath(root.path() + "/supply");
    qputenv("XDG_DATA_HOME", root.path().toLocal8Bit());
    qputenv("KAVORIN_DATA_DIR", (root.path() + "/supply").toLocal8Bit());
    auto service = std::make_unique<ui::ScriptedDialogService>();
    ui::ScriptedDialogService* dialogs = service.get();
    ui::setDialogService(std::move(service));
    SharedData data;
    FixedClock clock(encodeDate(2024, 1, 10) + 0.5);  // quota records for 2, 5 and 9 January
    const FormatSettings fs = FormatSettings::german();
    {
        StartUp startUp(data, clock, fs, QCoreApplication::applicationDirPath().toStdString());
        startUp.run();
        QVERIFY(FQuoten != nullptr);
        QVERIFY(!FQuoten->isVisible());
        QCOMPARE(FQuoten->coQuo->itemTexts(), QStringList({"02.01.2024", "05.01.2024", "09.01.2024"}));
        QCOMPARE(FQuoten->coQuo->chosen(), 2);

        TFQuoten* quoten = FQuoten;
        QTest::mouseClick(startUp.mainWindow()->BQuoten, Qt::LeftButton);
        QVERIFY(quoten->isVisible());
        QTest::mouseClick(quoten->BClose, Qt::LeftButton);
        QVERIFY(!quoten->isVisible());
        QTest::mouseClick(startUp.mainWindow()->BQuoten, Qt::LeftButton);
        QVERIFY(quoten->isVisible());
        QCOMPARE(FQuoten, quoten);
        QVERIFY(dialogs->messages.isEmpty());
    }
    QVERIFY(FQuoten == nullptr);
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("KAVORIN_DATA_DIR");
}

QTEST_MAIN(StartUpQuotenTest)
#include "gui_startup_quoten.moc"

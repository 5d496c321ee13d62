// The program's start-up, the start window and its fade.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLockFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/start.h"
#include "app/startup.h"
#include "core/format.h"
#include "core/inifile.h"
#include "core/records.h"
#include "core/textfile.h"
#include "entry/eingabe.h"
#include "evaluation/abbild.h"
#include "evaluation/auswertung.h"
#include "evaluation/kal.h"
#include "online/download.h"
#include "online/info.h"
#include "online/update.h"
#include "ui/dialogs.h"
#include "ui/listbox.h"

using namespace kavorin;

namespace {

// A temporary home for the data folder and a supply folder with three draws. The
// supply folder is always named through KAVORIN_DATA_DIR, so a test is never seeded from
// the build tree (<build>/data, beside the test's folder); both variables are restored.
class StartFixture {
public:
    StartFixture() : savedXdg(qgetenv("XDG_DATA_HOME")), savedSupply(qgetenv("KAVORIN_DATA_DIR")) {
        xdg = root.path() + "/xdg";
        supply = root.path() + "/supply";
        QDir().mkpath(xdg);
        QDir().mkpath(supply);
        std::vector<TGewZahlen> draws(3);
        const int days[] = {2, 5, 9};
        for (int i = 0; i < 3; ++i) {
            draws[i].datum = encodeDate(2024, 1, days[i]);
            for (int k = 0; k < 5; ++k) draws[i].GZ[k] = static_cast<std::uint8_t>(k * 10 + i + 1);
            draws[i].SZ[0] = 1;
            draws[i].SZ[1] = static_cast<std::uint8_t>(i + 2);
        }
        QFile file(supply + "/GewZahlen.ejz");
        file.open(QIODevice::WriteOnly);
        file.write(reinterpret_cast<const char*>(draws.data()), static_cast<qint64>(draws.size() * 16));
        file.close();
        qputenv("XDG_DATA_HOME", xdg.toLocal8Bit());
        qputenv("KAVORIN_DATA_DIR", supply.toLocal8Bit());
        auto service = std::make_unique<ui::ScriptedDialogService>();
        dialogs = service.get();
        ui::setDialogService(std::move(service));
        TFAbbild::fn0.clear();  // each start is a new run of the program
    }

    ~StartFixture() {
        startUp.reset();
        restore("XDG_DATA_HOME", savedXdg);
        restore("KAVORIN_DATA_DIR", savedSupply);
    }

    static void restore(const char* name, const QByteArray& value) {
        if (value.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, value);
        }
    }

    // The application-data folder; a missing one is created with the data folder.
    void setAppData(const QString& folder) {
        xdg = folder;
        qputenv("XDG_DATA_HOME", xdg.toLocal8Bit());
    }
    // A supply folder without a draws file: nothing is copied.
    void supplyNothing() { QFile::remove(supply + "/GewZahlen.ejz"); }

    QString dataFolder() const { return xdg + "/Kavorin/"; }

    StartUp& start() {
        startUp =
            std::make_unique<StartUp>(data, clock, fs, QCoreApplication::applicationDirPath().toStdString());
        startUp->run();
        return *startUp;
    }

    QTemporaryDir root;
    QString xdg;
    QString supply;
    SharedData data;
    FixedClock clock{encodeDate(2024, 1, 10) + 0.5};
    FormatSettings fs = FormatSettings::german();
    ui::ScriptedDialogService* dialogs = nullptr;
    QByteArray savedXdg;
    QByteArray savedSupply;
    std::unique_ptr<StartUp> startUp;
};

// Every entry below a folder with its size and time of change, hidden ones included.
QStringList folderState(const QString& folder) {
    QStringList state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        state << info.filePath() +
                     QStringLiteral(" %1 %2").arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
    }
    state.sort();
    return state;
}

// The id of a process that has ended.
qint64 endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Runs a check when a window is shown.
class OnShow : public QObject {
public:
    OnShow(QWidget* window, std::function<void()> check) : check_(std::move(check)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) check_();
        return false;
    }

private:
    std::function<void()> check_;
};

}  // namespace

class StartUpTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void firstStart_createsDataFolderAndCompletes_data();
    void firstStart_createsDataFolderAndCompletes();
    void weiter_fadesIntoTheMainWindowAndFreesTheStartWindow();
    void weiter_returnOrEnterPressesIt_data();
    void weiter_returnOrEnterPressesIt();
    void closeDuringFade_isTurnedAway();
    void closingTheMainWindow_endsTheProgramAtOnce();
    void creationError_isShownAndStartUpGoesOn();
    void seedingError_isShownAndStartUpGoesOn();
    void secondStartOnTheSameDataFolder_tellsAndTouchesNothing();
    void lockLeftByACrashedRun_isTakenOver();
    void entryWindow_hiddenUntilItsButtonIsClicked();
    void everyButtonOfEveryWindow_returnPressesIt();
    void startWindowClosedDuringCreation_showsMainWindowOpaque();
};

void StartUpTest::cleanup() { flushDeletes(); }

void StartUpTest::firstStart_createsDataFolderAndCompletes_data() {
    QTest::addColumn<bool>("supplied");
    QTest::addColumn<bool>("appDataMissing");
    QTest::newRow("supplied draws") << true << false;
    // The supply folder is named but holds no draws file: the build tree's files are
    // not taken either, and the main window finds no draws file.
    QTest::newRow("nothing supplied") << false << false;
    QTest::newRow("application-data folder missing") << true << true;
}

void StartUpTest::firstStart_createsDataFolderAndCompletes() {
    QFETCH(bool, supplied);
    QFETCH(bool, appDataMissing);
    StartFixture f;
    if (!supplied) f.supplyNothing();
    if (appDataMissing) f.setAppData(f.root.path() + "/home/.local/share");
    QVERIFY(!QDir(f.dataFolder()).exists());
    StartUp& s = f.start();

    QCOMPARE(QString::fromStdString(f.data.AnwPfad), f.dataFolder());
    QVERIFY(QDir(f.dataFolder()).exists());
    // For the user alone: the rows are the syndicate's secret.
    struct stat info {};
    QCOMPARE(::stat(f.dataFolder().toLocal8Bit().constData(), &info), 0);
    QCOMPARE(info.st_mode & 0777, 0700u);
    QCOMPARE(QFile::exists(f.dataFolder() + "GewZahlen.ejz"), supplied);
    QVERIFY(QFile::exists(f.dataFolder() + "EJQuoten.ejq"));
    QCOMPARE(f.data.EJZ.size(), supplied ? size_t{3} : size_t{0});
    QCOMPARE(s.mainWindow()->coGZ->itemCount(), supplied ? 3 : 0);
    QVERIFY(!QFile::exists(f.dataFolder() + "optionen.ini"));
    QVERIFY(f.dialogs->messages.isEmpty());

    QVERIFY(FStart != nullptr);
    QVERIFY(FStart->isVisible());
    QCOMPARE(FStart->windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
    QCOMPARE(FStart->size(), QSize(400, 300));
    QCOMPARE(FStart->Label3->text(), QStringLiteral("Seriennummer"));
    QCOMPARE(FStart->an1->text(), QString::fromStdString(f.data.ser));
    QCOMPARE(FStart->an1->textFormat(), Qt::PlainText);  // the system's text, as it stands
    QVERIFY(!f.data.ser.empty() && f.data.ser.size() <= 8);
    QCOMPARE(FStart->BWeiter->text(), QStringLiteral("Weiter"));
    QCOMPARE(FStart->BWeiter->geometry(), QRect(288, 248, 97, 38));

    QCOMPARE(QApplication::applicationName(), QStringLiteral("Kavorin"));
    QVERIFY(s.mainWindow() != nullptr);
    QCOMPARE(FAuswertung, s.mainWindow());
    // Only the start window is seen: the main window waits, transparent, for the fade.
    QVERIFY(!s.mainWindow()->isVisible());
    QCOMPARE(s.mainWindow()->windowOpacity(), 0.0);
    QVERIFY(FDownload != nullptr);
    QVERIFY(!FDownload->isVisible());
    QVERIFY(FKal != nullptr);
    QVERIFY(!FKal->isVisible());
    QVERIFY(QDir(f.dataFolder() + "shots").exists());  // the hidden snapshot window's creation
    QVERIFY(FUpdate != nullptr);
    QVERIFY(!FUpdate->isVisible());
    QVERIFY(FInfo == nullptr);  // made only when asked for
    QTest::mouseClick(s.mainWindow()->BNeu, Qt::LeftButton);
    QVERIFY(FUpdate->isVisible());
    QTest::mouseClick(s.mainWindow()->bsSkinSpeedButton1, Qt::LeftButton);
    QVERIFY(FInfo != nullptr && FInfo->isVisible());
    QCOMPARE(FInfo->an1->text(), QString::fromStdString(f.data.ser));
    QCOMPARE(FInfo->an1->textFormat(), Qt::PlainText);
}

void StartUpTest::weiter_fadesIntoTheMainWindowAndFreesTheStartWindow() {
    StartFixture f;
    StartUp& s = f.start();
    QPointer<TFStart> start = FStart;
    QPointer<QPushButton> weiter = start->BWeiter;
    bool hiddenAndDisabled = false;
    // Checked when the fade shows the main window, while the start window still exists.
    OnShow shown(s.mainWindow(),
                 [&] { hiddenAndDisabled = weiter && weiter->isHidden() && !weiter->isEnabled(); });
    QTest::mouseClick(weiter, Qt::LeftButton);

    QVERIFY(hiddenAndDisabled);
    QVERIFY(s.mainWindow()->isVisible());
    QCOMPARE(s.mainWindow()->windowOpacity(), 1.0);
    QVERIFY(FStart == nullptr);
    flushDeletes();
    QVERIFY(start.isNull());
}

void StartUpTest::weiter_returnOrEnterPressesIt_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

// With the keyboard on "Weiter", Return and Enter press it as Space does.
void StartUpTest::weiter_returnOrEnterPressesIt() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    StartFixture f;
    StartUp& s = f.start();
    QPointer<TFStart> start = FStart;
    start->BWeiter->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start->BWeiter, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QVERIFY(FStart == nullptr);
    QVERIFY(s.mainWindow()->isVisible());
    QCOMPARE(s.mainWindow()->windowOpacity(), 1.0);
}

// Closing through the caption runs the same fade; a close and a click on "Weiter"
// while it runs are turned away, and the window is freed once.
void StartUpTest::closeDuringFade_isTurnedAway() {
    StartFixture f;
    StartUp& s = f.start();
    QPointer<TFStart> start = FStart;
    bool wasFading = false;
    bool nestedAccepted = true;
    double opacityAfterNested = 1.0;
    QTimer::singleShot(10, [&] {
        if (!start) return;
        wasFading = start->isFading();
        start->close();
        QCloseEvent request;  // as the window system's close command delivers it
        QCoreApplication::sendEvent(start, &request);
        nestedAccepted = request.isAccepted();
        start->BWeiter->click();
        // A nested fade would have brought the main window to full opacity by now.
        opacityAfterNested = s.mainWindow()->windowOpacity();
    });
    QVERIFY(start->close());

    QVERIFY(wasFading);
    QVERIFY(!nestedAccepted);
    QVERIFY(opacityAfterNested < 1.0);
    QCOMPARE(s.mainWindow()->windowOpacity(), 1.0);
    QCOMPARE(start->windowOpacity(), 0.0);
    QVERIFY(FStart == nullptr);
    QCloseEvent late;  // after the fade, too
    QCoreApplication::sendEvent(start, &late);
    QVERIFY(!late.isAccepted());
    flushDeletes();
    QVERIFY(start.isNull());
}

// Closing the main window saves its settings and ends the message loop; the start
// window, still waiting for "Weiter", gets no close request, so no fade runs.
void StartUpTest::closingTheMainWindow_endsTheProgramAtOnce() {
    StartFixture f;
    StartUp& s = f.start();
    QPointer<TFStart> start = FStart;
    QTimer::singleShot(0, s.mainWindow(), [&] { QVERIFY(s.mainWindow()->close()); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // a loop that does not end
    QCOMPARE(QCoreApplication::exec(), 0);

    QVERIFY(QFile::exists(f.dataFolder() + "optionen.ini"));
    QVERIFY(!start.isNull());
    QCOMPARE(FStart, start.data());
    QVERIFY(!start->isFading());
    QCOMPARE(start->windowOpacity(), 1.0);
    QCOMPARE(s.mainWindow()->windowOpacity(), 0.0);
}

// EJQuoten.ejq as a folder makes the main window's quotas step fail.
void StartUpTest::creationError_isShownAndStartUpGoesOn() {
    StartFixture f;
    QDir().mkpath(f.dataFolder() + "EJQuoten.ejq");
    StartUp& s = f.start();
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(f.dialogs->messages[0].caption, QStringLiteral("Kavorin"));
    QVERIFY(s.mainWindow() != nullptr);
    QVERIFY(FKal != nullptr);
}

// The data folder cannot be made below a regular file: copying the supplied files
// fails, the error is shown and the windows are created all the same.
void StartUpTest::seedingError_isShownAndStartUpGoesOn() {
    StartFixture f;
    QFile plain(f.xdg + "/plainfile");
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    qputenv("XDG_DATA_HOME", (f.xdg + "/plainfile").toLocal8Bit());
    StartUp& s = f.start();
    QVERIFY(!f.dialogs->messages.isEmpty());
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Error);
    QCOMPARE(f.dialogs->messages[0].caption, QStringLiteral("Kavorin"));
    QVERIFY(s.mainWindow() != nullptr);
    QVERIFY(FKal != nullptr);
    QVERIFY(FStart != nullptr);
}

// Two running copies would overwrite each other's draws: the second start on a data
// folder in use says so and ends before it writes anything.
void StartUpTest::secondStartOnTheSameDataFolder_tellsAndTouchesNothing() {
    StartFixture f;
    StartUp& first = f.start();
    QTest::mouseClick(FStart->BWeiter, Qt::LeftButton);  // the first run's start window goes
    flushDeletes();
    IniFile(f.data.settingsFile()).writeInteger("MitStart", "Track", 5);
    const QStringList before = folderState(f.dataFolder());

    SharedData secondData;
    StartUp second(secondData, f.clock, f.fs, QCoreApplication::applicationDirPath().toStdString());
    QVERIFY(!second.run());
    QCOMPARE(f.dialogs->messages.size(), 1);
    QCOMPARE(f.dialogs->messages[0].kind, ui::MessageKind::Information);
    QCOMPARE(f.dialogs->messages[0].text,
             QStringLiteral("Kavorin läuft bereits mit diesem Datenordner.\n") + f.dataFolder());
    QVERIFY(second.mainWindow() == nullptr);
    QVERIFY(FStart == nullptr);
    QCOMPARE(folderState(f.dataFolder()), before);
    QCOMPARE(FAuswertung, first.mainWindow());

    // Once the first run has ended, the folder is free again.
    f.startUp.reset();
    SharedData thirdData;
    StartUp third(thirdData, f.clock, f.fs, QCoreApplication::applicationDirPath().toStdString());
    QVERIFY(third.run());
    QVERIFY(third.mainWindow() != nullptr);
    QCOMPARE(f.dialogs->messages.size(), 1);
}

// A run that crashed leaves its lock file behind; the next start takes the folder over.
void StartUpTest::lockLeftByACrashedRun_isTakenOver() {
    StartFixture f;
    f.start();
    f.startUp.reset();
    flushDeletes();
    const QStringList lockFiles =
        QDir(f.dataFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    QCOMPARE(lockFiles.size(), 0);  // an ordinary end removes it

    // A lock file as the crashed run left it: its content with the id of an ended process.
    QLockFile probe(f.dataFolder() + QStringLiteral(".kavorin.lock"));
    QVERIFY(probe.tryLock());
    QFile written(probe.fileName());
    QVERIFY(written.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = written.readAll().split('\n');
    written.close();
    probe.unlock();
    lines[0] = QByteArray::number(endedProcessId());
    QFile left(probe.fileName());
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.write(lines.join('\n'));
    left.close();

    StartUp& s = f.start();
    QVERIFY(f.dialogs->messages.isEmpty());
    QVERIFY(s.mainWindow() != nullptr);
    QLockFile other(probe.fileName());
    other.setStaleLockTime(0);
    QVERIFY(!other.tryLock());  // held by this run now
    QCOMPARE(other.error(), QLockFile::LockFailedError);
}

// The ticket entry window is created hidden, its dialog starts in the data folder, and
// the main window's hidden button BEingabe shows it when clicked.
void StartUpTest::entryWindow_hiddenUntilItsButtonIsClicked() {
    StartFixture f;
    StartUp& s = f.start();
    QVERIFY(Feingabe != nullptr);
    QVERIFY(!Feingabe->isVisible());
    QCOMPARE(Feingabe->SD1.initialFolder, f.dataFolder());
    QVERIFY(s.mainWindow()->BEingabe->isHidden());
    s.mainWindow()->BEingabe->click();
    QVERIFY(Feingabe->isVisible());
    QVERIFY(f.dialogs->messages.isEmpty());
}

// Return presses a focused button in every window of the program, the about window and
// a snapshot window included. Each button's own handlers are taken off first, so only
// the press itself is counted.
void StartUpTest::everyButtonOfEveryWindow_returnPressesIt() {
    StartFixture f;
    StartUp& s = f.start();
    s.mainWindow()->bsSkinSpeedButton1Click();  // the about window exists once opened
    s.mainWindow()->BShotClick();               // and a snapshot window once taken
    QStringList windows;
    int buttons = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows << window->objectName();
        for (QPushButton* button : window->findChildren<QPushButton*>()) {
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            int presses = 0;
            QObject::connect(button, &QAbstractButton::clicked, button, [&presses] { ++presses; });
            button->setEnabled(true);
            QTest::keyClick(button, Qt::Key_Return);
            QVERIFY2(presses == 1, qPrintable(window->objectName() + u'.' + button->objectName()));
            ++buttons;
        }
    }
    for (const char* name : {"FStart", "FAuswertung", "Feingabe", "FDownload", "FQuoten", "FKal", "FAbbild",
                             "FUpdate", "FInfo", "FAbbild1"})
        QVERIFY2(windows.contains(QLatin1String(name)), name);
    QVERIFY(buttons > 62);
}

// The user closes the start window while an error box of the main window's creation is
// open: its fade has no main window to bring up yet, so the start-up shows the main
// window itself, fully opaque.
void StartUpTest::startWindowClosedDuringCreation_showsMainWindowOpaque() {
    class ClosingStartWindow : public ui::ScriptedDialogService {
    public:
        void message(QWidget* parent, ui::MessageKind kind, const QString& text,
                     const QString& caption) override {
            ScriptedDialogService::message(parent, kind, text, caption);
            if (FStart) FStart->close();
        }
    };
    StartFixture f;
    auto service = std::make_unique<ClosingStartWindow>();
    ClosingStartWindow* dialogs = service.get();
    ui::setDialogService(std::move(service));
    QDir().mkpath(f.dataFolder() + "EJQuoten.ejq");  // the quotas step fails with an error box
    StartUp& s = f.start();
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY(FStart == nullptr);
    QVERIFY(s.mainWindow()->isVisible());
    QCOMPARE(s.mainWindow()->windowOpacity(), 1.0);
}

QTEST_MAIN(StartUpTest)
#include "gui_startup.moc"

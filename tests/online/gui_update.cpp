// The update window against a local HTTPS server: the version check, the installer
// download, the news page and the hand-over to the installer.
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>

#include "core/shareddata.h"
#include "online/handover.h"
#include "online/update.h"
#include "online/versioncheck.h"
#include "tests/evaluation/gui_mainwindow_fixture.h"
#include "tests/online/verinfos_fixture.h"
#include "tests/support/https_server.h"
#include "ui/dialogs.h"
#include "ui/speedbutton.h"

using namespace kavorin;
using kavorin::test::versionFile;
using kavorin::test::versionRecord;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Sets or removes an environment variable for its lifetime.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<QByteArray> value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) old_ = qgetenv(name);
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvVar() {
        if (old_)
            qputenv(name_, *old_);
        else
            qunsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// What the window's seams were asked to do.
struct Calls {
    QList<QUrl> pages;
    QStringList started;  // program, then its arguments, then the working folder
    int quits = 0;
};

}  // namespace

class UpdateTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::LocalHttpsServer> server;
    std::unique_ptr<test::ScopedEnv> ca, base, tmp;
    std::unique_ptr<QTemporaryDir> dir;
    SharedData data;
    ui::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<TFUpdate> window;
    Calls calls;
    bool online = true;

    // The window with its seams; realPages keeps the web view's own page loading.
    TFUpdate& create(bool realPages = false) {
        window = std::make_unique<TFUpdate>(data);
        window->setOnlineTest([this] { return online; });
        window->setInstallerOpener({fakeOpener("exit 0"), 5000});
        if (!realPages) window->setPageLoader([this](const QUrl& url) { calls.pages << url; });
        window->setDetachedStarter(
            [this](const QString& program, const QStringList& args, const QString& folder) {
                calls.started << program << args << folder;
                return true;
            });
        window->setQuitter([this] { ++calls.quits; });
        window->setProgramFile(dir->filePath(QStringLiteral("bin dir/kavorin")).toStdString());
        window->show();
        return *window;
    }
    void check() { QTest::mouseClick(window->bsSkinSpeedButton2, Qt::LeftButton); }
    void publish(const std::string& bytes) { server->put("downloads/verinfos.kvu", bytes); }
    QStringList messageTexts() const {
        QStringList texts;
        for (const auto& shown : dialogs->messages) texts << shown.text;
        return texts;
    }
    static bool waitCursorLeft() { return QApplication::overrideCursor() == nullptr; }
    // A stand-in for the desktop's opener: a script that notes its arguments in the file
    // "opened", one a line, then runs body.
    QString fakeOpener(const QByteArray& body) const {
        const QString script = dir->filePath(QStringLiteral("opener.sh"));
        testing::writeAll(script.toStdString(), "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                                    dir->filePath(QStringLiteral("opened")).toUtf8() + "'\n" +
                                                    body + "\n");
        QFile::setPermissions(script, QFile::permissions(script) | QFile::ExeOwner);
        return script;
    }
    QByteArray opened() const {
        return testing::readAll(dir->filePath(QStringLiteral("opened")).toStdString());
    }

private slots:
    void initTestCase() {
        server = std::make_unique<test::LocalHttpsServer>();
        ca = std::make_unique<test::ScopedEnv>("CURL_CA_BUNDLE", server->caFile());
        base = std::make_unique<test::ScopedEnv>("KAVORIN_SERVER", server->base());
    }

    void init() {
        dir = std::make_unique<QTemporaryDir>();
        QDir().mkpath(dir->filePath(QStringLiteral("data")));
        QDir().mkpath(dir->filePath(QStringLiteral("tmp")));
        tmp = std::make_unique<test::ScopedEnv>("TMPDIR", dir->filePath(QStringLiteral("tmp")).toStdString());
        data = SharedData();
        data.AnwPfad = dir->filePath(QStringLiteral("data")).toStdString() + "/";
        // The first copy of a download goes to a private folder that the download makes.
        data.TempFile = dir->filePath(QStringLiteral("cache/Kavorin/tmp.tmp")).toStdString();
        auto service = std::make_unique<ui::ScriptedDialogService>();
        dialogs = service.get();
        ui::setDialogService(std::move(service));
        calls = Calls();
        online = true;
        server->remove("downloads/verinfos.kvu");
        server->remove("downloads/kvuupdate.exe");
        server->clearRequests();
    }

    void cleanup() {
        window.reset();
        tmp.reset();
        dir.reset();
    }

    void layoutAtStart() {
        TFUpdate& w = create();
        QCOMPARE(w.windowTitle(), QStringLiteral("Kavorin 1.2.0.0"));
        QCOMPARE(w.size(), QSize(581, 448));
        QVERIFY(w.Panel6->isHidden());
        QVERIFY(w.PInst->isHidden());
        QVERIFY(w.PAkt->text().isEmpty());
        QVERIFY(w.POnl->text().isEmpty());
        QVERIFY(w.Browser1 == nullptr);  // no web engine until a page is asked for
        QCOMPARE(w.PAkt->accessibleName(), QStringLiteral("Installierte Version"));
        QCOMPARE(w.POnl->accessibleName(), QStringLiteral("Aktuelle Version"));
        QCOMPARE(w.Label13->text(),
                 QStringLiteral("Wenn die Installation startet, wird das Programm beendet.   Das "
                                "Update ist in das Programm- verzeichnis zu installieren."));
        w.BClose->click();
        QVERIFY(w.isHidden());
        QVERIFY(FUpdate == &w);  // closing only hides it
    }

    void versionCheck_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("offered");
        auto bytes = [](const std::string& s) {
            return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
        };
        QTest::newRow("same version") << bytes(versionFile({"1.2.0.0"})) << "1.2.0.0" << false;
        QTest::newRow("newer") << bytes(versionFile({"1.2.0.1"})) << "1.2.0.1" << true;
        QTest::newRow("older") << bytes(versionFile({"1.1.0.0"})) << "1.1.0.0" << true;
        QTest::newRow("last of three")
            << bytes(versionFile({"1.0.0.0", "1.2.0.0", "1.1.0.0"})) << "1.1.0.0" << true;
        QTest::newRow("49 bytes: two records")
            << bytes(versionFile({"1.1.0.0", "1.2.0.0"}) + "z") << "1.2.0.0" << false;
        QTest::newRow("10 bytes: no record, empty buffer") << QByteArray("0123456789") << "" << true;
    }

    void versionCheck() {
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        QFETCH(bool, offered);
        publish(file.toStdString());
        TFUpdate& w = create();
        check();
        QVERIFY(dialogs->messages.isEmpty());
        QCOMPARE(w.PAkt->text(), QStringLiteral("1.2.0.0"));
        QCOMPARE(w.POnl->text(), shown);
        QCOMPARE(w.Panel6->isVisible(), offered);
        QVERIFY(w.PInst->isHidden());
        QVERIFY(waitCursorLeft());
        QCOMPARE(testing::readAll(data.AnwPfad + "verinfos.kvu"), file);  // left in the data folder
        QVERIFY(std::find(server->requests().begin(), server->requests().end(), "/downloads/verinfos.kvu") !=
                server->requests().end());
    }

    // Each download is bounded by the limits for what it fetches.
    void downloadLimits() {
        TFUpdate& w = create();
        QList<std::int64_t> limits;
        w.setDownloader([&limits](const std::string&, const std::string&, const DownloadLimits& l) {
            limits << l.maxBytes;
            return false;
        });
        check();
        w.BDown->click();
        QCOMPARE(limits, (QList<std::int64_t>{VersionFileLimits.maxBytes, InstallerLimits.maxBytes}));
    }

    // The server's version text is shown as it stands, never as rich text.
    void versionShownAsPlainText() {
        publish(versionFile({"<b>1.3</b>"}));
        TFUpdate& w = create();
        check();
        QCOMPARE(w.POnl->text(), QStringLiteral("<b>1.3</b>"));
        QCOMPARE(w.POnl->textFormat(), Qt::PlainText);
        QCOMPARE(w.PAkt->textFormat(), Qt::PlainText);
    }

    // A failed check, and one whose file holds no whole record, keep what the last good
    // one showed.
    void laterChecksKeepEarlierResults() {
        publish(versionFile({"1.2.0.1"}));
        TFUpdate& w = create();
        check();
        QVERIFY(w.Panel6->isVisible());

        server->remove("downloads/verinfos.kvu");  // 404
        check();
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Die Prüfung hat leider nicht geklappt.\r")});
        QCOMPARE(dialogs->messages.first().kind, ui::MessageKind::Information);
        QCOMPARE(w.POnl->text(), QStringLiteral("1.2.0.1"));
        QVERIFY(w.Panel6->isVisible());
        QVERIFY(!QFile::exists(qs(data.AnwPfad + "verinfos.kvu")));

        for (int size : {4, 23}) {
            publish(std::string(static_cast<std::size_t>(size), 'v'));
            check();
            QCOMPARE(w.POnl->text(), QStringLiteral("1.2.0.1"));
            QVERIFY(w.Panel6->isVisible());
        }
        publish(versionFile({"1.2.0.0"}));
        check();
        QVERIFY(w.Panel6->isHidden());
        QCOMPARE(dialogs->messages.size(), 1);
    }

    // The download cannot write the local file (a folder stands in its place): the
    // check fails with its message and the normal cursor.
    void fileErrorWhileFetching() {
        publish(versionFile({"1.2.0.1"}));
        QDir().mkpath(qs(data.AnwPfad + "verinfos.kvu/inside"));
        TFUpdate& w = create();
        check();
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Die Prüfung hat leider nicht geklappt.\r")});
        QVERIFY(waitCursorLeft());
        QVERIFY(w.Panel6->isHidden());
    }

    // The file vanishes between the download and the reading: the standard error box.
    void fileErrorWhileReading() {
        TFUpdate& w = create();
        w.setDownloader([](const std::string&, const std::string&, const DownloadLimits&) { return true; });
        check();
        QCOMPARE(dialogs->messages.size(), 1);
        QCOMPARE(dialogs->messages.first().kind, ui::MessageKind::Error);
        QCOMPARE(dialogs->messages.first().text, QStringLiteral("Datei nicht gefunden."));
        QVERIFY(waitCursorLeft());
        QVERIFY(w.POnl->text().isEmpty());
    }

    void installerDownload() {
        publish(versionFile({"1.3.0.0"}));
        TFUpdate& w = create();
        check();
        online = false;
        w.BDown->click();
        QCOMPARE(messageTexts().last(),
                 QStringLiteral("Für den Download der Installations-Datei muss eine Verbindung zum Internet "
                                "bestehen.\r\rIch breche ab."));
        online = true;
        w.BDown->click();  // nothing published yet
        QCOMPARE(messageTexts().last(),
                 QStringLiteral("Der Download ist gescheitert. Versuchen Sie es bitte später noch einmal."));
        QVERIFY(w.PInst->isHidden());

        server->put("downloads/kvuupdate.exe", "MZ installer bytes");
        w.BDown->click();
        QCOMPARE(dialogs->messages.size(), 2);
        QVERIFY(w.PInst->isVisible());
        QCOMPARE(testing::readAll(data.AnwPfad + "update.exe"), QByteArray("MZ installer bytes"));

        // A later check that finds the same version hides the panel with PInst in it;
        // PInst comes back with it.
        publish(versionFile({"1.2.0.0"}));
        check();
        QVERIFY(!w.PInst->isVisible());
        publish(versionFile({"1.3.0.0"}));
        check();
        QVERIFY(w.PInst->isVisible());
    }

    void newsPage() {
        TFUpdate& w = create();
        online = false;
        w.bsSkinSpeedButton3->click();
        QCOMPARE(
            messageTexts(),
            QStringList{QStringLiteral("Für den Seiten-Aufruf muss eine Verbindung zum Internet bestehen.")});
        QVERIFY(calls.pages.isEmpty());
        online = true;
        w.bsSkinSpeedButton3->click();
        QCOMPARE(calls.pages, QList<QUrl>{QUrl(qs(server->base() + "/kvu/aktuell.html"))});
        QCOMPARE(dialogs->messages.size(), 1);
    }

    // Like every download, the page comes over https only: a plain http server address
    // gets the message for a missing connection.
    void newsPageOverHttpsOnly() {
        test::ScopedEnv plain("KAVORIN_SERVER", "http://127.0.0.1:9");
        TFUpdate& w = create();
        w.bsSkinSpeedButton3->click();
        QCOMPARE(
            messageTexts(),
            QStringList{QStringLiteral("Für den Seiten-Aufruf muss eine Verbindung zum Internet bestehen.")});
        QVERIFY(calls.pages.isEmpty());
        QVERIFY(w.Browser1 == nullptr);
    }

    // When the web engine cannot run, it is never started: the user is told why.
    void webEngineProblems_data() {
        QTest::addColumn<QByteArray>("disableSandbox");  // null: not set
        QTest::addColumn<QByteArray>("flags");           // null: not set
        QTest::addColumn<bool>("processFound");
        QTest::addColumn<QString>("asRoot");  // the problem when run as root
        const QString root = QString::fromUtf8(NewsAsRootText);
        const QString missing = QString::fromUtf8(NewsEngineMissingText);
        QTest::newRow("sandbox on") << QByteArray() << QByteArray() << true << root;
        QTest::newRow("other flags") << QByteArray() << QByteArray("--disable-gpu --no-sandboxes") << true
                                     << root;
        QTest::newRow("sandbox off by variable") << QByteArray("1") << QByteArray() << true << QString();
        QTest::newRow("sandbox off by flag")
            << QByteArray() << QByteArray("--disable-gpu  --no-sandbox") << true << QString();
        QTest::newRow("no helper program") << QByteArray("1") << QByteArray() << false << missing;
    }

    void webEngineProblems() {
        QFETCH(QByteArray, disableSandbox);
        QFETCH(QByteArray, flags);
        QFETCH(bool, processFound);
        QFETCH(QString, asRoot);
        const auto value = [](const QByteArray& v) { return v.isNull() ? std::nullopt : std::optional(v); };
        EnvVar sandbox("QTWEBENGINE_DISABLE_SANDBOX", value(disableSandbox));
        EnvVar chromium("QTWEBENGINE_CHROMIUM_FLAGS", value(flags));
        std::optional<EnvVar> process;
        if (!processFound)
            process.emplace("QTWEBENGINEPROCESS_PATH", dir->filePath(QStringLiteral("fehlt")).toUtf8());
        const bool root = ::geteuid() == 0;
        QCOMPARE(TFUpdate::webEngineProblem(), root || !processFound ? asRoot : QString());

        // The real page loading with a problem: the message, no web view, and the
        // program goes on (run as root with the sandbox on, the engine would end it).
        if (TFUpdate::webEngineProblem().isEmpty()) return;
        TFUpdate& w = create(true);
        QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);
        QCOMPARE(messageTexts(), QStringList{asRoot});
        QCOMPARE(dialogs->messages.first().kind, ui::MessageKind::Information);
        QVERIFY(w.Browser1 == nullptr);
        QVERIFY(w.isVisible());
        QTest::mouseClick(w.bsSkinSpeedButton3, Qt::LeftButton);  // and again
        QCOMPARE(dialogs->messages.size(), 2);
    }

    void handOverDeclined() {
        TFUpdate& w = create();
        dialogs->nextAnswers = {false};
        w.bsSkinSpeedButton1->click();
        QCOMPARE(dialogs->messages.size(), 2);
        QCOMPARE(dialogs->messages[0].kind, ui::MessageKind::Confirmation);
        QCOMPARE(dialogs->messages[0].text, qs(installConfirmText(data.AnwPfad)));
        QVERIFY(dialogs->messages[0].text.contains(qs(data.AnwPfad) + QStringLiteral(" starten.\r\rSoll")));
        QCOMPARE(dialogs->messages[1].text, qs(installDeclinedText(data.AnwPfad, "kavorin")));
        QVERIFY(dialogs->messages[1].text.contains(QStringLiteral("Sie  könnnen")));
        QVERIFY(opened().isNull());
        QVERIFY(calls.started.isEmpty());
        QCOMPARE(calls.quits, 0);
    }

    // The installer counts as opened only when the opener ends with status 0 in time:
    // one that cannot be started, fails (xdg-open without a handler for the file ends
    // with 3), is killed or does not end leaves the program open, its file in place and
    // no hand-over script.
    void handOverInstallerDoesNotOpen_data() {
        QTest::addColumn<QByteArray>("body");  // empty: no opener program at all
        QTest::newRow("no opener program") << QByteArray();
        QTest::newRow("no handler: status 3") << QByteArray("exit 3");
        QTest::newRow("status 1") << QByteArray("exit 1");
        QTest::newRow("killed") << QByteArray("kill -9 $$");
        QTest::newRow("never ends") << QByteArray("exec sleep 60");
    }

    void handOverInstallerDoesNotOpen() {
        QFETCH(QByteArray, body);
        TFUpdate& w = create();
        const QString program =
            body.isEmpty() ? dir->filePath(QStringLiteral("kein-opener")) : fakeOpener(body);
        w.setInstallerOpener({program, 300});
        const std::string programFile = w.programFile();
        std::filesystem::create_directories(std::filesystem::path(programFile).parent_path());
        testing::writeAll(programFile, "program");
        dialogs->nextAnswers = {true};
        w.bsSkinSpeedButton1->click();
        QCOMPARE(messageTexts().last(), qs(installStartFailedText("Kavorin", data.AnwPfad)));
        QCOMPARE(dialogs->messages.last().kind, ui::MessageKind::Information);
        if (!body.isEmpty()) QCOMPARE(opened(), qs(data.AnwPfad + "update.exe\n").toUtf8());
        QVERIFY(calls.started.isEmpty());
        QCOMPARE(calls.quits, 0);
        QVERIFY(QDir(dir->filePath(QStringLiteral("tmp"))).isEmpty());
        QCOMPARE(testing::readAll(programFile), QByteArray("program"));
        QVERIFY(waitCursorLeft());
    }

    // Accepted and opened: the script is written to the temporary folder and started
    // detached by sh, and the program ends without asking any window.
    void handOverStartsScriptAndEnds() {
        TFUpdate& w = create();
        dialogs->nextAnswers = {true};
        w.bsSkinSpeedButton1->click();
        QCOMPARE(dialogs->messages.size(), 1);                           // the question only
        QCOMPARE(opened(), qs(data.AnwPfad + "update.exe\n").toUtf8());  // the path, one argument
        QCOMPARE(calls.quits, 1);
        QCOMPARE(calls.started.size(), 3);
        QCOMPARE(calls.started[0], QStringLiteral("/bin/sh"));
        const QString tmpDir = dir->filePath(QStringLiteral("tmp"));
        QCOMPARE(calls.started[2], tmpDir + "/");
        const QString script = calls.started[1];
        QVERIFY(script.startsWith(tmpDir + "/uis"));
        QVERIFY(script.endsWith(QStringLiteral(".sh")));
        const QByteArray text = testing::readAll(script.toStdString());
        QVERIFY(text.contains("prog='" + dir->filePath(QStringLiteral("bin dir/kavorin")).toUtf8() + "'"));
        QVERIFY(text.contains("pid=" + QByteArray::number(QCoreApplication::applicationPid())));
        QStringList left = QDir(tmpDir).entryList(QDir::Files);
        QCOMPARE(left.size(), 2);  // the script and its empty "uis" .tmp file
        QVERIFY(QFile::exists(script.left(script.size() - 3) + ".tmp"));
        QVERIFY(w.isVisible());  // no close handler ran
        QVERIFY(waitCursorLeft());
    }

    // The main window's update button shows the hidden update window.
    void mainWindowShowsIt() {
        testing::MainFixture main;
        dialogs = main.dialogs;
        TFAuswertung& m = main.create();
        TFUpdate& w = create();
        w.hide();
        QTest::mouseClick(m.BNeu, Qt::LeftButton);
        QVERIFY(w.isVisible());
    }
};

QTEST_MAIN(UpdateTest)
#include "gui_update.moc"

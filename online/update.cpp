// The update window's handlers: version check, installer download, news page and the
// hand-over to the installer.
#include "online/update.h"

#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLibraryInfo>
#include <QProcess>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <filesystem>

#include "core/download.h"
#include "core/network.h"
#include "core/paths.h"
#include "online/handover.h"
#include "online/versioncheck.h"
#include "ui/dialogs.h"
#include "ui/guard.h"
#include "ui/speedbutton.h"

namespace kavorin {

TFUpdate* FUpdate = nullptr;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The wait cursor for the whole application while it exists; pending events are
// handled after it is set and after it is taken back.
class WaitCursor {
public:
    WaitCursor() {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::processEvents();
    }
    ~WaitCursor() {
        QApplication::restoreOverrideCursor();
        QApplication::processEvents();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Whether the web engine's helper program is where Qt looks for it: the path in
// QTWEBENGINEPROCESS_PATH when that is set, else Qt's folder for helper programs or the
// program's own folder. Without it, the engine ends the process when it starts.
bool webEngineProcessFound() {
    const QString name = QStringLiteral("QtWebEngineProcess");
    const QString fromEnv = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    const QStringList candidates =
        !fromEnv.isEmpty()
            ? QStringList{fromEnv}
            : QStringList{QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/" + name,
                          QCoreApplication::applicationDirPath() + "/" + name};
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate)) return true;
    return false;
}

// Whether the user has switched the engine's sandbox off, read as the engine reads it.
bool sandboxSwitchedOff() {
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return true;
    QStringList flags;
    if (qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS")) {
        flags =
            qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    } else {
        const QStringList arguments = QCoreApplication::arguments();
        const qsizetype from = arguments.indexOf(QStringLiteral("--webEngineArgs"));
        if (from >= 0) flags = arguments.mid(from + 1);
    }
    return flags.contains(QStringLiteral("--no-sandbox"));
}

// The news page, and wherever its redirects and links lead, come over https only, as every
// download does.
class NewsPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
        return url.scheme() == QLatin1String("https");
    }
};

}  // namespace

TFUpdate::TFUpdate(SharedData& data, QWidget* parent) : QWidget(parent, Qt::Window), data_(data) {
    setObjectName(QStringLiteral("FUpdate"));
    // Hidden until asked for, it never keeps the program running.
    setAttribute(Qt::WA_QuitOnClose, false);
    installDefaultSeams();
    buildLayout();
    connectHandlers();
    FUpdate = this;
    ui::runGuarded(this, [this] { FormCreate(); });
}

TFUpdate::~TFUpdate() {
    if (FUpdate == this) FUpdate = nullptr;
}

void TFUpdate::installDefaultSeams() {
    isOnline_ = [] { return IsInternetConnected(); };
    loadPage_ = [this](const QUrl& url) { showPage(url); };
    download_ = [this](const std::string& quelle, const std::string& ziel, const DownloadLimits& limits) {
        return herunterladen(data_, quelle, ziel, limits);
    };
    startDetached_ = [](const QString& program, const QStringList& arguments, const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
    // The loop just ends, as when the main window closes; the windows then go without
    // their close handlers, so nothing is saved.
    quit_ = [] { QCoreApplication::exit(0); };
    programFile_ = QCoreApplication::applicationFilePath().toStdString();
}

void TFUpdate::connectHandlers() {
    using ui::guarded;
    connect(BClose, &QPushButton::clicked, this, guarded(this, &TFUpdate::BCloseClick));
    connect(bsSkinSpeedButton2, &QPushButton::clicked, this,
            guarded(this, &TFUpdate::bsSkinSpeedButton2Click));
    connect(BDown, &QPushButton::clicked, this, guarded(this, &TFUpdate::BDownClick));
    connect(bsSkinSpeedButton1, &QPushButton::clicked, this,
            guarded(this, &TFUpdate::bsSkinSpeedButton1Click));
    connect(bsSkinSpeedButton3, &QPushButton::clicked, this,
            guarded(this, &TFUpdate::bsSkinSpeedButton3Click));
}

void TFUpdate::FormCreate() { setWindowTitle(qs(appTitle())); }

void TFUpdate::BCloseClick() { close(); }

void TFUpdate::showInfo(const std::string& text) {
    ui::dialogs().message(this, ui::MessageKind::Information, qs(text));
}

// ---------------------------------------------------------------------------------
// Version check

void TFUpdate::bsSkinSpeedButton2Click() {
    const std::string local = data_.AnwPfad + VerInfosName;
    std::error_code ignored;
    std::filesystem::remove(local, ignored);
    bool fetched = false;
    {
        WaitCursor wait;
        try {
            fetched = download_(verInfosUrl(serverBase()), local, VersionFileLimits);
        } catch (const std::exception&) {
            fetched = false;  // a file error counts as a failed check
        }
    }
    if (!fetched) {
        showInfo(CheckFailedText);
        return;
    }
    // A file error here ends the handler with the standard error box.
    readVersionInfos(local, data_.UIPuf);
    const std::string published = data_.UIPuf.versionText();
    PAkt->setText(qs(app_version));
    POnl->setText(qs(published));
    Panel6->setVisible(updateOffered(app_version, published));
}

// ---------------------------------------------------------------------------------
// Installer download

void TFUpdate::BDownClick() {
    if (!isOnline_()) {
        showInfo(DownloadOfflineText);
        return;
    }
    bool fetched = false;
    try {
        const std::string target = data_.AnwPfad + InstallerName;
        std::error_code ignored;
        std::filesystem::remove(target, ignored);
        QApplication::processEvents();
        fetched = download_(installerUrl(serverBase()), target, InstallerLimits);
    } catch (const std::exception&) {
        return;  // ends silently; PInst keeps its state
    }
    if (fetched)
        PInst->show();
    else
        showInfo(DownloadFailedText);
}

// ---------------------------------------------------------------------------------
// News page

void TFUpdate::bsSkinSpeedButton3Click() {
    const QUrl page(qs(Aktuell_Link()));
    // Like every download, the page comes over https only; a server address of another
    // kind is treated as no connection.
    if (isOnline_() && page.scheme() == QLatin1String("https"))
        loadPage_(page);
    else
        showInfo(PageOfflineText);
}

QString TFUpdate::webEngineProblem() {
    if (!webEngineProcessFound()) return QString::fromUtf8(NewsEngineMissingText);
    if (::geteuid() == 0 && !sandboxSwitchedOff()) return QString::fromUtf8(NewsAsRootText);
    return {};
}

// The web view is made on the first request, so start-up never starts the web engine.
// Where the engine cannot run, the user is told why, and the program goes on.
void TFUpdate::showPage(const QUrl& url) {
    if (Browser1 == nullptr) {
        const QString problem = webEngineProblem();
        if (!problem.isEmpty()) {
            ui::dialogs().message(this, ui::MessageKind::Information, problem);
            return;
        }
        Browser1 = new QWebEngineView(Panel10);
        Browser1->setPage(new NewsPage(Browser1));
        Browser1->setObjectName(QStringLiteral("Browser1"));
        Browser1->setAccessibleName(QStringLiteral("Neuigkeiten"));
        Panel10->layout()->addWidget(Browser1);
    }
    Browser1->setUrl(url);
}

// ---------------------------------------------------------------------------------
// Hand-over to the installer

void TFUpdate::bsSkinSpeedButton1Click() {
    const std::string folder = data_.AnwPfad;
    if (!ui::dialogs().question(this, qs(installConfirmText(folder)))) {
        const std::string name = std::filesystem::path(programFile_).filename().string();
        showInfo(installDeclinedText(folder, name));
        return;
    }
    if (!openInstaller(qs(folder + InstallerName))) {
        showInfo(installStartFailedText(app_name, folder));
        return;
    }
    Installation();
}

// Runs the desktop's opener on the installer and waits for its answer. Only its status 0
// says that the installer was opened: an opener that merely starts says nothing (on a
// desktop without a handler for ".exe" files it ends with status 3), and the hand-over
// that follows removes the program file.
bool TFUpdate::openInstaller(const QString& file) {
    WaitCursor wait;
    QProcess opener;
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setProcessChannelMode(QProcess::ForwardedChannels);
    opener.start(opener_.program, {file});
    if (!opener.waitForStarted()) return false;
    if (!opener.waitForFinished(opener_.timeoutMs)) {
        opener.kill();
        opener.waitForFinished();
        return false;
    }
    return opener.exitStatus() == QProcess::NormalExit && opener.exitCode() == 0;
}

void TFUpdate::Installation() {
    const std::string tempDir = tempFolder();
    const std::string script = writeHandoverScript(tempDir, programFile_, ::getpid());
    startDetached_(QStringLiteral("/bin/sh"), {qs(script)}, qs(tempDir));
    quit_();
}

}  // namespace kavorin

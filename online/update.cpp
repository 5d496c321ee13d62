// The update window's handlers: version check, installer download, news page and the
// hand-over to the installer.
#include "online/update.h"

#include <unistd.h>

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QVBoxLayout>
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
    openUrl_ = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    isOnline_ = [] { return IsInternetConnected(); };
    loadPage_ = [this](const QUrl& url) { showPage(url); };
    download_ = [this](const std::string& quelle, const std::string& ziel) {
        return herunterladen(data_, quelle, ziel, DownloadLimits{});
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
            fetched = download_(verInfosUrl(serverBase()), local);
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
        fetched = download_(installerUrl(serverBase()), target);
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
    if (isOnline_())
        loadPage_(QUrl(qs(Aktuell_Link())));
    else
        showInfo(PageOfflineText);
}

// The web view is made on the first request, so start-up never starts the web engine.
void TFUpdate::showPage(const QUrl& url) {
    if (Browser1 == nullptr) {
        Browser1 = new QWebEngineView(Panel10);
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
    if (!openUrl_(QUrl::fromLocalFile(qs(folder + InstallerName)))) {
        showInfo(installStartFailedText(app_name, folder));
        return;
    }
    Installation();
}

void TFUpdate::Installation() {
    const std::string tempDir = tempFolder();
    const std::string script = writeHandoverScript(tempDir, programFile_, ::getpid());
    startDetached_(QStringLiteral("/bin/sh"), {qs(script)}, qs(tempDir));
    quit_();
}

}  // namespace kavorin

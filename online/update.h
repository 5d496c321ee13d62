#pragma once
// The update window TFUpdate: compares the program's version with the one published on
// the maker's server, downloads the installer into the data folder, hands over to it,
// and shows the maker's news page. Created hidden at start-up; closing hides it, and it
// keeps what it shows until the program ends.
#include <QUrl>
#include <QWidget>
#include <functional>
#include <string>

#include "core/download.h"
#include "core/shareddata.h"

class QFrame;
class QGroupBox;
class QLabel;
class QWebEngineView;

namespace kavorin {

namespace ui {
class SpeedButton;
}  // namespace ui

class TFUpdate : public QWidget {
    Q_OBJECT
public:
    // Builds the layout, connects the handlers and runs FormCreate. data must outlive
    // the window. A top-level window also when it has a parent.
    explicit TFUpdate(SharedData& data, QWidget* parent = nullptr);
    ~TFUpdate() override;

    // Seams for tests; the defaults are the desktop and the running program.
    // How the installer is opened: the desktop's opener, run with the installer's path
    // as its one argument (no shell). The installer counts as opened only when the
    // opener ends with status 0 within timeoutMs; an opener that cannot be started,
    // ends otherwise or takes longer (it is then stopped) counts as a failure.
    struct InstallerOpener {
        QString program = QStringLiteral("xdg-open");
        int timeoutMs = 30000;
    };
    using OnlineTest = std::function<bool()>;
    // Shows a page in Browser1 (the default creates the web view on first use).
    using PageLoader = std::function<void(const QUrl&)>;
    // Fetches an address into a file within the limits, as herunterladen does.
    using Downloader =
        std::function<bool(const std::string& quelle, const std::string& ziel, const DownloadLimits& limits)>;
    // Starts a program detached from this one, in a working folder.
    using DetachedStarter = std::function<bool(const QString& program, const QStringList& arguments,
                                               const QString& workingFolder)>;
    // Ends the program at once, without any window's close handler.
    using Quitter = std::function<void()>;
    void setInstallerOpener(InstallerOpener opener) { opener_ = std::move(opener); }
    void setOnlineTest(OnlineTest test) { isOnline_ = std::move(test); }
    void setPageLoader(PageLoader loader) { loadPage_ = std::move(loader); }
    void setDownloader(Downloader downloader) { download_ = std::move(downloader); }
    void setDetachedStarter(DetachedStarter starter) { startDetached_ = std::move(starter); }
    void setQuitter(Quitter quitter) { quit_ = std::move(quitter); }
    // The program file the hand-over removes (default: the running program's file).
    void setProgramFile(const std::string& path) { programFile_ = path; }
    const std::string& programFile() const { return programFile_; }

    // --- Top bar ---
    QFrame* Panel1 = nullptr;
    ui::SpeedButton* BClose = nullptr;
    // --- News page column ---
    QFrame* Panel3 = nullptr;
    QFrame* Panel9 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton3 = nullptr;  // "Gibt es Neues?"
    QFrame* Panel10 = nullptr;
    QWebEngineView* Browser1 = nullptr;  // made when a page is first requested
    // --- Program version ---
    QGroupBox* GroupBox1 = nullptr;
    QFrame* Panel8 = nullptr;
    QLabel* Label1 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton2 = nullptr;  // "Ich prüfe..."
    QLabel* Label2 = nullptr;
    QLabel* PAkt = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* POnl = nullptr;
    QFrame* Panel5 = nullptr;
    QLabel* Label4 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* PDown = nullptr;
    QLabel* Label5 = nullptr;
    ui::SpeedButton* BDown = nullptr;
    QFrame* PInst = nullptr;
    QLabel* Label13 = nullptr;
    ui::SpeedButton* bsSkinSpeedButton1 = nullptr;  // "Installieren"

    void FormCreate();
    void BCloseClick();
    // The version check.
    void bsSkinSpeedButton2Click();
    // The installer download.
    void BDownClick();
    // The hand-over to the installer.
    void bsSkinSpeedButton1Click();
    // The news page.
    void bsSkinSpeedButton3Click();
    // Why the web engine cannot show a page in this process, as the message to the
    // user; empty when it can. It cannot when its helper program QtWebEngineProcess is
    // missing (looked for as Qt looks for it), or when the program runs as root with
    // the engine's sandbox on: the engine then ends the whole process. The sandbox
    // counts as off when QTWEBENGINE_DISABLE_SANDBOX is set or the engine's flags
    // (QTWEBENGINE_CHROMIUM_FLAGS, else the program's arguments after --webEngineArgs)
    // hold --no-sandbox; it is never switched off here.
    static QString webEngineProblem();
    // Writes and starts the script that removes the program file, then ends the program.
    void Installation();

private:
    void buildLayout();
    QFrame* buildTopBar();
    QFrame* buildNewsColumn();
    QGroupBox* buildVersionBox();
    QFrame* buildCheckPanel(QWidget* parent);
    QFrame* buildInstallPanels(QWidget* parent);
    void connectHandlers();
    void installDefaultSeams();
    void showInfo(const std::string& text);
    void showPage(const QUrl& url);
    bool openInstaller(const QString& file);

    SharedData& data_;
    InstallerOpener opener_;
    OnlineTest isOnline_;
    PageLoader loadPage_;
    Downloader download_;
    DetachedStarter startDetached_;
    Quitter quit_;
    std::string programFile_;
};

// The update window while it exists.
extern TFUpdate* FUpdate;

}  // namespace kavorin

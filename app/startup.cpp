#include "app/startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLockFile>

#include "app/start.h"
#include "core/seed.h"
#include "entry/eingabe.h"
#include "entry/quoten.h"
#include "evaluation/abbild.h"
#include "evaluation/auswertung.h"
#include "evaluation/kal.h"
#include "online/download.h"
#include "online/info.h"
#include "online/update.h"
#include "ui/dialogs.h"
#include "ui/formatsettings.h"
#include "ui/guard.h"
#include "ui/look.h"

namespace kavorin {

namespace {

// A button of the main window that shows a window kept hidden: shown, raised, activated.
void showOnClick(QAbstractButton* button, QWidget* window) {
    QObject::connect(button, &QAbstractButton::clicked, window, [window] {
        ui::runGuarded(window, [window] {
            window->show();
            window->raise();
            window->activateWindow();
        });
    });
}

}  // namespace

StartUp::StartUp(SharedData& data, const Clock& clock, const FormatSettings& fs, std::string exeDir)
    : data_(data), clock_(clock), fs_(fs), exeDir_(std::move(exeDir)) {}

StartUp::~StartUp() {
    // The program ends: the windows go without their close handlers.
    delete FStart;
    others_.clear();
    main_.reset();
}

bool StartUp::run() {
    // The application title captions the standard error box, so it is set before any
    // window's creation can raise an error.
    QApplication::setApplicationName(QString::fromUtf8(app_name));
    // The start window first, as an ordinary window; creating it fixes AnwPfad and
    // makes the folder, but writes no file.
    FStart = new TFStart(data_);
    if (!lockDataFolder()) {
        delete FStart;
        ui::dialogs().message(
            nullptr, ui::MessageKind::Information,
            QString::fromUtf8(MsgLaeuftBereits) + u'\n' + QString::fromStdString(data_.AnwPfad));
        return false;
    }
    FStart->show();
    FStart->repaint();
    // Lets the window system map and paint it now; user input waits for the loop.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    seedData();

    // The main window: its creation loads the draws, the quotas and the settings.
    main_ = std::make_unique<TFAuswertung>(data_, clock_, fs_);
    FAuswertung = main_.get();
    if (FStart) FStart->setMainWindow(main_.get());
    // Closing the main window ends the program, also while the start window is open or
    // fading. The loop just ends: quit() would first send every window a close request,
    // which would run the start window's fade (or be turned away by it) and the close
    // handlers of the other windows.
    QObject::connect(
        main_.get(), &TFAuswertung::closed, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);

    createHiddenWindows();

    // Only the start window is seen until its fade. The main window is shown when the
    // fade begins, still transparent: a window system without window opacity (X11
    // without a compositor, Wayland) would show it at once, and a transparent window
    // would take the clicks meant for what lies below it.
    if (FStart) {
        FStart->raise();
        FStart->activateWindow();
    } else {
        // The start window is gone already (closed while the windows were created), so no
        // fade will bring the main window up: it shows at once, fully opaque.
        main_->setWindowOpacity(1.0);
        main_->show();
    }
    return true;
}

// Two runs on one data folder would overwrite each other's draws and settings, so one
// run holds the folder's lock file until it ends. A lock file whose process has ended
// (a crashed run) is stale and taken over; its age alone never makes it stale, since a
// run may last for days. False only when another run holds the lock: a folder that
// cannot hold the file (it could not be made) leaves the later file operations to
// report their own errors.
bool StartUp::lockDataFolder() {
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(data_.AnwPfad) +
                                        QString::fromLatin1(DataFolderLock));
    lock_->setStaleLockTime(0);
    if (lock_->tryLock()) return true;
    return lock_->error() != QLockFile::LockFailedError;
}

// A new data folder receives the supplied draws file and sample rows; a failure is
// shown and the start-up goes on.
void StartUp::seedData() {
    ui::runGuarded(FStart, [this] {
        const std::string supply = findSupplyDir(exeDir_);
        if (!supply.empty()) seedDataFolder(supply, data_.AnwPfad);
    });
}

// The other windows, created hidden in this order, each running its creation handler.
// The about window TFInfo is created only when it is opened.
void StartUp::createHiddenWindows() {
    // The ticket entry window; the main window's button BEingabe (hidden by its layout)
    // shows it.
    auto eingabe = std::make_unique<TFeingabe>(data_);
    showOnClick(main_->BEingabe, eingabe.get());
    others_.push_back(std::move(eingabe));
    // The rows-file download window reads its option from the settings file.
    others_.push_back(std::make_unique<TFDownload>(data_));
    // "Quoten einpflegen..." shows the quota window.
    auto quoten = std::make_unique<TFQuoten>(data_, fs_);
    showOnClick(main_->BQuoten, quoten.get());
    others_.push_back(std::move(quoten));
    others_.push_back(std::make_unique<TFKal>(clock_));
    // One snapshot window, hidden and never used; its creation makes the "shots/" folder.
    others_.push_back(std::make_unique<TFAbbild>(data_));
    others_.push_back(std::make_unique<TFUpdate>(data_));
    // The about window is made by the main window's button, centred over it.
    TFAuswertung* main = main_.get();
    const std::string& ser = data_.ser;
    main->setInfoFactory([main, &ser] { return new TFInfo(ser, main); });
}

int runProgram(QApplication& app) {
    ui::installAppLook(app);
    ui::setDialogService(std::make_unique<ui::QtDialogService>());
    ProgramObjects objects;
    objects.fs = ui::systemFormatSettings();
    StartUp startUp(objects.data, objects.clock, objects.fs,
                    QCoreApplication::applicationDirPath().toStdString());
    if (!startUp.run()) return 0;
    return app.exec();
}

}  // namespace kavorin

#include "app/startup.h"

#include <QApplication>

#include "app/start.h"
#include "core/seed.h"
#include "evaluation/abbild.h"
#include "evaluation/auswertung.h"
#include "evaluation/kal.h"
#include "ui/dialogs.h"
#include "ui/formatsettings.h"
#include "ui/guard.h"
#include "ui/look.h"

namespace kavorin {

StartUp::StartUp(SharedData& data, const Clock& clock, const FormatSettings& fs, std::string exeDir)
    : data_(data), clock_(clock), fs_(fs), exeDir_(std::move(exeDir)) {}

StartUp::~StartUp() {
    // The program ends: the windows go without their close handlers.
    delete FStart;
    others_.clear();
    main_.reset();
}

void StartUp::run() {
    // The application title captions the standard error box, so it is set before any
    // window's creation can raise an error.
    QApplication::setApplicationName(QString::fromUtf8(app_name));
    // The start window first, as an ordinary window; creating it fixes AnwPfad.
    FStart = new TFStart(data_);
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
    // The ticket entry, download and quota windows (TFeingabe, TFDownload, TFQuoten) take
    // their places here, in this order, once they are built.
    others_.push_back(std::make_unique<TFKal>(clock_));
    // One snapshot window, hidden and never used; its creation makes the "shots/" folder.
    others_.push_back(std::make_unique<TFAbbild>(data_));
    // The update window (TFUpdate) comes last, once it is built.
}

int runProgram(QApplication& app) {
    ui::installAppLook(app);
    ui::setDialogService(std::make_unique<ui::QtDialogService>());
    ProgramObjects objects;
    objects.fs = ui::systemFormatSettings();
    StartUp startUp(objects.data, objects.clock, objects.fs,
                    QCoreApplication::applicationDirPath().toStdString());
    startUp.run();
    return app.exec();
}

}  // namespace kavorin

#pragma once
// The program's start-up: the start window first, then the main window and the other
// windows hidden, in a fixed order; the start window's fade then shows the main window
// and takes it from fully transparent to opaque.
#include <memory>
#include <string>

#include "core/clock.h"
#include "core/format.h"
#include "core/shareddata.h"

class QApplication;
class QLockFile;
class QWidget;

namespace kavorin {

class TFAuswertung;

// The lock file in the data folder that one run holds for as long as it runs.
inline constexpr const char* DataFolderLock = ".kavorin.lock";
// What a second start on a data folder in use says (followed by the folder).
inline constexpr const char* MsgLaeuftBereits = "Kavorin läuft bereits mit diesem Datenordner.";

// The objects the whole program shares; the start-up owns them and hands them to the
// windows.
struct ProgramObjects {
    SharedData data;
    SystemClock clock;
    FormatSettings fs;
};

class StartUp {
public:
    // exeDir: the folder of the program file, where the supplied data are looked for.
    StartUp(SharedData& data, const Clock& clock, const FormatSettings& fs, std::string exeDir);
    ~StartUp();
    StartUp(const StartUp&) = delete;
    StartUp& operator=(const StartUp&) = delete;

    // Every step before the message loop: start window, data folder and its supplied
    // files, application title, the windows in their order; the main window waits
    // hidden and transparent for the start window's fade. Returns false when another
    // run of the program holds the data folder: that has been said, and nothing has been
    // written.
    bool run();

    TFAuswertung* mainWindow() const { return main_.get(); }

private:
    bool lockDataFolder();
    void seedData();
    void createHiddenWindows();

    SharedData& data_;
    const Clock& clock_;
    const FormatSettings& fs_;
    std::string exeDir_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<TFAuswertung> main_;
    std::vector<std::unique_ptr<QWidget>> others_;
};

// The whole program: installs the look and the real dialogs, runs the start-up and the
// message loop; returns the loop's exit code.
int runProgram(QApplication& app);

}  // namespace kavorin

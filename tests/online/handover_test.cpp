// The hand-over's messages and its shell script, run by sh against a throwaway program
// file and a process the test starts and ends.
#include "online/handover.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/tempdir_fixture.h"

namespace kavorin {
namespace {

namespace fs = std::filesystem;

TEST(HandoverTexts, asTheUserReadsThem) {
    EXPECT_EQ(
        installConfirmText("/home/u/.local/share/Kavorin/"),
        "Um die Installation durchführen zu können, muss das Programm jetzt geschlossen werden. Die "
        "Programm-Datei wird gelöscht und das Update gestartet. Wenn etwas schief läuft, bitte das Update "
        "manuell durch Doppelklick auf die Datei \"update.exe\" im Verzeichnis "
        "/home/u/.local/share/Kavorin/ starten.\r\rSoll fortgefahren werden?");
    EXPECT_EQ(installStartFailedText("Kavorin", "/d/"),
              "Update konnte nicht gestartet werden. Bitte schließen Sie Kavorin und starten Sie das Update "
              "manuell durch Doppelklick auf die Datei \"update.exe\" im Verzeichnis /d/.");
    EXPECT_EQ(installDeclinedText("/d/", "kavorin"),
              "Installation wurde auf Ihren Wunsch abgebrochen. Sie  könnnen das Update manuell durch "
              "Doppelklick auf die Datei \"update.exe\" im Verzeichnis /d/ starten.\r\rZuvor muss das "
              "Programm geschlossen und die Datei \"kavorin\" gelöscht werden.");
}

// A child process standing in for the running program.
class FakeProgram {
public:
    FakeProgram() {
        pid_ = ::fork();
        if (pid_ == 0) {
            ::pause();
            ::_exit(0);
        }
    }
    ~FakeProgram() { end(); }
    pid_t pid() const { return pid_; }
    // Ends and reaps it, so that the script no longer finds it.
    void end() {
        if (pid_ <= 0 || ended_) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        ended_ = true;
    }

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

class HandoverScriptTest : public test::TempDirTest {
protected:
    // Starts "sh script" with the test folder as working folder.
    pid_t startScript(const std::string& script) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir_.c_str()) != 0) ::_exit(126);
            ::execlp("sh", "sh", script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        return pid;
    }
    // Waits up to 15 seconds for the script; true when it ended with status 0.
    static bool ended(pid_t pid) {
        for (int i = 0; i < 1500; ++i) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return false;
    }
    static bool stillRunning(pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) == 0; }
};

// Program folders whose names a careless script would run as commands.
TEST_F(HandoverScriptTest, waitsForTheProgramThenRemovesFileFolderAndItself) {
    const char* folders[] = {"Mein Programm", "it's \"here\"", "$(touch pwned) `touch pwned` $HOME;x"};
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const std::string folder = path("apps/") + name + "/";
        fs::create_directories(folder);
        const std::string program = folder + "kavorin";
        writeBytes(program, "binary");
        const std::string tmp = path("tmp dir $x/");
        fs::create_directories(tmp);

        FakeProgram running;
        const std::string script = writeHandoverScript(tmp, program, running.pid());
        const pid_t sh = startScript(script);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        EXPECT_TRUE(stillRunning(sh)) << "the script must wait for the program";
        EXPECT_TRUE(fs::exists(program));

        running.end();
        EXPECT_TRUE(ended(sh));
        EXPECT_FALSE(fs::exists(program));
        EXPECT_FALSE(fs::exists(folder)) << "the empty folder goes";
        EXPECT_FALSE(fs::exists(script)) << "the script removes itself";
        EXPECT_FALSE(fs::exists(path("pwned")));
        EXPECT_TRUE(fs::exists(path("apps")));
        // The empty "uis" file stays beside it.
        int tmpFiles = 0;
        for (const auto& entry : fs::directory_iterator(tmp)) {
            const std::string n = entry.path().filename().string();
            EXPECT_EQ(n.substr(0, 3), "uis");
            EXPECT_EQ(entry.path().extension(), ".tmp");
            EXPECT_EQ(fs::file_size(entry.path()), 0u);
            ++tmpFiles;
        }
        EXPECT_EQ(tmpFiles, 1);
        fs::remove_all(tmp);
    }
}

TEST_F(HandoverScriptTest, folderWithOtherFilesStays) {
    const std::string folder = path("prog/");
    fs::create_directories(folder);
    writeBytes(folder + "kavorin", "binary");
    writeBytes(folder + "GewZahlen.ejz", "data");
    FakeProgram running;
    running.end();  // already ended: the script does not wait
    const std::string script = writeHandoverScript(dir_, folder + "kavorin", running.pid());
    EXPECT_TRUE(ended(startScript(script)));
    EXPECT_FALSE(fs::exists(folder + "kavorin"));
    EXPECT_TRUE(fs::exists(folder + "GewZahlen.ejz"));
    EXPECT_FALSE(fs::exists(script));
}

// A program file that cannot be removed (here a folder with contents, which rm -f does
// not remove, also for root) must not keep the script running.
TEST_F(HandoverScriptTest, endsWhenTheFileCannotBeRemoved) {
    const std::string program = path("prog/kavorin");
    fs::create_directories(program);
    writeBytes(program + "/inside", "x");
    FakeProgram gone;
    gone.end();
    const std::string script = writeHandoverScript(dir_, program, gone.pid());
    EXPECT_TRUE(ended(startScript(script)));
    EXPECT_TRUE(fs::exists(program + "/inside"));
    EXPECT_TRUE(fs::exists(path("prog")));
    EXPECT_FALSE(fs::exists(script));
}

// The temporary folder is shared with other users: a link planted under a script name
// must not make the hand-over write through it, and the script run is always a file the
// program made itself.
TEST_F(HandoverScriptTest, plantedLinksAreNeverWrittenThrough) {
    const std::string tmp = path("shared/");
    fs::create_directories(tmp);
    const std::string victim = path("victim");
    writeBytes(victim, "precious");
    // Links under every "uis" script name but one.
    for (unsigned n = 1; n <= 0xFFFF; ++n) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%X", n);
        fs::create_symlink(victim, tmp + "uis" + hex + ".sh");
    }
    FakeProgram gone;
    gone.end();
    std::string script;
    try {
        script = writeHandoverScript(tmp, path("prog/kavorin"), gone.pid());
    } catch (const std::exception&) {
        // Refusing is safe too, as long as nothing was written through a link.
    }
    EXPECT_EQ(readBytes(victim), "precious");
    if (!script.empty()) {
        EXPECT_FALSE(fs::is_symlink(script));
        EXPECT_NE(readBytes(script).find("rm -f"), std::string::npos);
    }
}

TEST_F(HandoverScriptTest, tmpFileNamesAreFreshAndExclusive) {
    const std::string a = GetTmpFileName(dir_, ".sh");
    const std::string b = GetTmpFileName(dir_, ".sh");
    EXPECT_NE(a, b);
    for (const std::string& name : {a, b}) {
        EXPECT_EQ(name.substr(0, dir_.size() + 3), dir_ + "uis");
        EXPECT_EQ(name.substr(name.size() - 3), ".sh");
        EXPECT_TRUE(fs::exists(name.substr(0, name.size() - 3) + ".tmp"));
        EXPECT_FALSE(fs::exists(name));
    }
    EXPECT_THROW(GetTmpFileName(path("fehlt/"), ".sh"), std::exception);
}

}  // namespace
}  // namespace kavorin

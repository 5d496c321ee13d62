// Every test process gets a home of its own. Before main(), and so before any
// QApplication or web engine reads the environment, HOME and the XDG base folders are
// pointed into a fresh private folder under $TMPDIR (or /tmp); at exit it is removed.
// What Qt, Chromium and the program write into a user's home (the file dialog's history
// in ~/.config/QtProject.conf, Chromium's certificate store ~/.pki/nssdb, the program's
// folders under ~/.local/share and ~/.cache) then stays out of the home of whoever runs
// the tests. Child processes inherit the same folder. Every process makes its own, so
// tests run in parallel, or one test per process, do not see each other's files.
// Linked as an object file into every test executable, so the initialiser is never
// dropped by the linker.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class TestHome {
public:
    TestHome() : owner_(::getpid()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
        pattern += "/kavorin-home-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Running on would write into the real home.
            std::perror(("test home: mkdtemp " + pattern).c_str());
            std::_Exit(1);
        }
        dir_ = pattern;

        // An X client finds its cookie through $HOME/.Xauthority when XAUTHORITY is unset;
        // naming the real file keeps a test on the user's own display working.
        const char* home = std::getenv("HOME");
        if (std::getenv("XAUTHORITY") == nullptr && home != nullptr && home[0] == '/') {
            const std::string cookie = std::string(home) + "/.Xauthority";
            if (::access(cookie.c_str(), R_OK) == 0) ::setenv("XAUTHORITY", cookie.c_str(), 1);
        }

        ::setenv("HOME", dir_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (dir_ + "/.config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir_ + "/.local/share").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (dir_ + "/.cache").c_str(), 1);
        ::setenv("XDG_STATE_HOME", (dir_ + "/.local/state").c_str(), 1);
    }

    // Only the process that made the folder removes it: a forked child that exits
    // normally must not take it away from its parent.
    ~TestHome() {
        if (::getpid() != owner_) return;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

private:
    pid_t owner_;
    std::string dir_;
};

// The first priority open to programs: made before every other object of the test
// executable and removed after all of them.
[[gnu::init_priority(101)]] TestHome testHome;

}  // namespace

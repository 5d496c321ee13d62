#pragma once
// A local HTTPS server for network tests: a CA and a server certificate for 127.0.0.1
// made with openssl in a temporary folder, and tests/support/https_server.py serving a
// folder there. Nothing leaves loopback. Plain C++, usable by logic and GUI tests.
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef KAVORIN_SOURCE_DIR
#error "KAVORIN_SOURCE_DIR must name the source tree"
#endif

namespace kavorin::test {

class LocalHttpsServer {
public:
    // Makes the certificates (a trusted CA, and an unrelated CA for untrusted cases) and
    // starts the server. Throws std::runtime_error when that fails.
    LocalHttpsServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavorin-https-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
        dir_ = pattern;
        root_ = dir_ + "/root";
        std::filesystem::create_directories(root_);
        makeCertificates();
        start(dir_ + "/server.crt");
    }
    ~LocalHttpsServer() {
        stop();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    LocalHttpsServer(const LocalHttpsServer&) = delete;
    LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

    // "https://127.0.0.1:<port>"
    std::string base() const { return "https://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    // The CA that signed the server's certificate.
    std::string caFile() const { return dir_ + "/ca.crt"; }
    // A CA that signed nothing of this server.
    std::string otherCaFile() const { return dir_ + "/other-ca.crt"; }
    // The folder served; "/x" answers with root()/x.
    std::string root() const { return root_; }

    // Places a file (and its folders) under the served folder.
    void put(const std::string& relPath, const std::string& bytes) const {
        const std::filesystem::path p = std::filesystem::path(root_) / relPath;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void remove(const std::string& relPath) const {
        std::error_code ec;
        std::filesystem::remove(std::filesystem::path(root_) / relPath, ec);
    }
    // The raw request paths received so far, in order.
    std::vector<std::string> requests() const {
        std::ifstream in(root_ + "/requests.log");
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    void clearRequests() const { std::filesystem::remove(root_ + "/requests.log"); }

private:
    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
    }

    void makeCertificates() {
        const std::string d = "'" + dir_ + "'";
        const std::string quiet = " >/dev/null 2>&1";
        for (const char* ca : {"ca", "other-ca"}) {
            run("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj '/CN=Kavorin Test " + std::string(ca) +
                "' -keyout " + d + "/" + ca + ".key -out " + d + "/" + ca + ".crt" + quiet);
        }
        {
            std::ofstream ext(dir_ + "/server.ext");
            ext << "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n";
        }
        run("openssl req -newkey rsa:2048 -nodes -subj '/CN=127.0.0.1' -keyout " + d + "/server.key -out " + d +
            "/server.csr" + quiet);
        run("openssl x509 -req -in " + d + "/server.csr -CA " + d + "/ca.crt -CAkey " + d +
            "/ca.key -CAcreateserial -days 2 -extfile " + d + "/server.ext -out " + d + "/server.crt" + quiet);
    }

    void start(const std::string& cert) {
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        const std::string script = std::string(KAVORIN_SOURCE_DIR) + "/tests/support/https_server.py";
        const std::string key = dir_ + "/server.key";
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork");
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execlp("python3", "python3", script.c_str(), root_.c_str(), cert.c_str(), key.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        std::string line;
        char c = 0;
        while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(out[0]);
        port_ = std::atoi(line.c_str());
        if (port_ <= 0) {
            stop();
            throw std::runtime_error("the test HTTPS server did not start");
        }
    }

    void stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

    std::string dir_;
    std::string root_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// Sets an environment variable for a scope and restores the old value afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

}  // namespace kavorin::test

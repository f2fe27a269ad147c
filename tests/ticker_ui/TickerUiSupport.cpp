#include "TickerUiSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <thread>

namespace tresmic::testing {
namespace {

std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) {
        // execvp takes char* but leaves the strings unchanged. The pointers point into args, which
        // must outlive the returned vector.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // execvp needs a null entry to end the argument list.
    argv.push_back(nullptr);
    return argv;
}

int Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv = Argv(args);
    const pid_t pid = ::fork();
    // In the child, execvp returns only on failure. Exit code 127 then reports that the program
    // could not run, and _exit skips the copied process's atexit handlers and buffer flushes.
    if (pid == 0) {
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    // A failed fork returns -1, which callers check.
    return pid;
}

// The suite's one application object, made before any test runs.
class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        // QApplication keeps references to argc and argv, so they are static and outlive it.
        static int argc = 1;
        static char name[] = "test_ticker_ui";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

// The namespace-scope initializer registers the environment before the tests run; gtest owns the
// object.
[[maybe_unused]] ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

int RunProcess(const std::vector<std::string>& argv) {
    const int pid = Spawn(argv);
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    // A failed wait, or a process ended by a signal, gives -1, the same as a failed start.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

ChildProcess::ChildProcess(const std::vector<std::string>& argv) : pid_(Spawn(argv)) {}

ChildProcess::~ChildProcess() {
    // pid_ is -1 when fork failed, so nothing is signalled or waited for.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

Certificate MakeCertificate(const ScratchDir& dir, const std::string& name) {
    Certificate c{dir.file(name + ".pem"), dir.file(name + ".key")};
    const int status = RunProcess({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                   "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", c.key,
                                   "-out", c.cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                                   "-addext", "subjectAltName=IP:127.0.0.1"});
    EXPECT_EQ(status, 0) << "openssl could not make a certificate";
    return c;
}

HttpsServer::HttpsServer(const Certificate& certificate, const ServerOptions& options) {
    // The body goes to a file that the server is given with --body.
    WriteBytes(dir_.path() / "body", options.body);
    const std::string portFile = dir_.file("port");
    std::vector<std::string> argv = {
        "python3",     TRESMIC_SOURCE_DIR "/tests/ticker_ui/https_server.py",
        "--cert",      certificate.cert,
        "--key",       certificate.key,
        "--body",      dir_.file("body"),
        "--port-file", portFile,
        "--log",       dir_.file("log"),
        "--delay",     std::to_string(options.delay_s),
        "--status",    std::to_string(options.status)};
    if (options.noLength) {
        argv.push_back("--no-length");
    }
    process_ = std::make_unique<ChildProcess>(argv);
    // Polls for up to 20 s; the port counts once a whole number can be read from the port file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        if (in >> port_) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // port_ stays 0, which the download test checks.
    ADD_FAILURE() << "the HTTPS server did not start";
}

std::string HttpsServer::log() const {
    return ReadBytes(dir_.path() / "log");
}

}  // namespace tresmic::testing

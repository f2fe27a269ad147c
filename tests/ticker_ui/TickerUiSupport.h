#pragma once
// Shared by the ticker's window tests: one QApplication for the run, child processes, and a
// local HTTPS server with certificates made for the test run.
#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"

namespace tresmic::testing {

// Runs argv to its end without a shell; its exit status, -1 when it could not run.
int RunProcess(const std::vector<std::string>& argv);

// A started child process, ended (SIGTERM, then waited for) when this goes.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    bool running() const { return pid_ > 0; }

  private:
    int pid_ = -1;
};

// A self-signed certificate for 127.0.0.1 with its key.
struct Certificate {
    std::string cert;
    std::string key;
};
// Makes one with openssl in dir under the given name.
Certificate MakeCertificate(const ScratchDir& dir, const std::string& name);

struct ServerOptions {
    std::string body;
    double delay_s = 0;
    bool noLength = false;
    int status = 200;
};

// tests/ticker_ui/https_server.py on 127.0.0.1 with an ephemeral port.
class HttpsServer {
  public:
    HttpsServer(const Certificate& certificate, const ServerOptions& options);
    // 0 when the server did not come up.
    int port() const { return port_; }
    std::string host() const { return "127.0.0.1:" + std::to_string(port_); }
    // Request lines and headers the server received.
    std::string log() const;

  private:
    ScratchDir dir_;
    std::unique_ptr<ChildProcess> process_;
    int port_ = 0;
};

}  // namespace tresmic::testing

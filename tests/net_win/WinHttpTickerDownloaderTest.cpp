// The WinHTTP download against a plain-http server of the test's own on 127.0.0.1 (the system
// trusts no certificate of a loopback server), and an https server the system does not trust,
// started by the untrusted-tls script when it runs this suite.
#include "net/WinHttpTickerDownloader.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "../common/ScratchDir.h"

namespace tresmic {
namespace {

using testing::ReadBytes;
using testing::ScratchDir;
using Clock = std::chrono::steady_clock;

const std::string kBody = "12/1/2026 9:00 AM\r\n12/31/2026 11:59 PM\r\n600\r\nALL\r\nHello\r\n";

// One connection at a time on 127.0.0.1, answered by the path asked for:
//   /tickertext/ticker.txt  the body, with its length
//   /huge                   8 MB without a length, until the client stops reading
//   /slow                   a length of 100, then one byte every 200 ms
//   anything else           404
class LoopbackServer {
  public:
    LoopbackServer() {
        WSADATA data;
        started_ = WSAStartup(MAKEWORD(2, 2), &data) == 0;
        listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        at.sin_port = 0;
        int size = sizeof at;
        if (listener_ == INVALID_SOCKET ||
            bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 ||
            listen(listener_, 4) != 0 ||
            getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
            ADD_FAILURE() << "no loopback server: " << WSAGetLastError();
            return;
        }
        port_ = ntohs(at.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) {
            thread_.join();
        }
        if (listener_ != INVALID_SOCKET) {
            closesocket(listener_);
        }
        if (started_) {
            WSACleanup();
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string requests() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

  private:
    void Serve() {
        while (!stop_) {
            fd_set ready;
            FD_ZERO(&ready);
            FD_SET(listener_, &ready);
            timeval wait{0, 100'000};
            if (select(0, &ready, nullptr, nullptr, &wait) != 1) {
                continue;
            }
            const SOCKET client = accept(listener_, nullptr, nullptr);
            if (client != INVALID_SOCKET) {
                // A client that neither reads nor closes does not hold the server up.
                const DWORD timeoutMs = 2000;
                setsockopt(client, SOL_SOCKET, SO_RCVTIMEO,
                           reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
                setsockopt(client, SOL_SOCKET, SO_SNDTIMEO,
                           reinterpret_cast<const char*>(&timeoutMs), sizeof timeoutMs);
                Answer(client);
                closesocket(client);
            }
        }
    }
    bool Send(SOCKET client, const std::string& bytes) {
        return send(client, bytes.data(), static_cast<int>(bytes.size()), 0) ==
               static_cast<int>(bytes.size());
    }
    void Answer(SOCKET client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const int n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            requests_ += request;
        }
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        if (path == "/tickertext/ticker.txt") {
            Send(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody.size()) +
                             "\r\nConnection: close\r\n\r\n" + kBody);
        } else if (path == "/huge") {
            Send(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
            const std::string chunk(4096, 'x');
            for (int i = 0; i < 2048 && !stop_ && Send(client, chunk); ++i) {
            }
        } else if (path == "/slow") {
            Send(client, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\nConnection: close\r\n\r\n");
            for (int i = 0; i < 100 && !stop_ && Send(client, "x"); ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
        } else {
            Send(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        }
        shutdown(client, SD_SEND);
    }

    bool started_ = false;
    SOCKET listener_ = INVALID_SOCKET;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::string requests_;
};

// A port nothing listens on: bound, read and closed again.
int ClosedPort() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    const SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof at;
    bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at);
    getsockname(s, reinterpret_cast<sockaddr*>(&at), &size);
    closesocket(s);
    WSACleanup();
    return ntohs(at.sin_port);
}

TickerDownloadLimits Limits(const ScratchDir& dir) {
    TickerDownloadLimits limits;
    limits.connect_timeout_ms = 3'000;
    limits.total_timeout_ms = 1'500;
    limits.max_bytes = 64 * 1024;
    limits.tempDir = dir.path().string();
    return limits;
}

TEST(WinHttpTickerDownloader, GoodFileArrivesWholeInAFreshPrivateFile) {
    const ScratchDir dir;
    const LoopbackServer server;
    WinHttpTickerDownloader download(Limits(dir), TickerSchemes::AlsoPlainHttp);
    const std::atomic<bool> cancel{false};
    const std::string path = download.DownloadToTempFile(server.url("/tickertext/ticker.txt"), cancel);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(std::filesystem::path(path).parent_path(), dir.path());
    EXPECT_EQ(ReadBytes(path), kBody);
    // Past any cache on the way.
    EXPECT_NE(server.requests().find("Cache-Control: no-cache"), std::string::npos)
        << server.requests();
    EXPECT_NE(server.requests().find("Pragma: no-cache"), std::string::npos) << server.requests();
    // A second download makes a new file, never the old one again.
    const std::string second =
        download.DownloadToTempFile(server.url("/tickertext/ticker.txt"), cancel);
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, path);
}

// Every failure leaves no file behind and ends within the limits.
TEST(WinHttpTickerDownloader, FailuresLeaveNothingBehind) {
    struct Case {
        const char* what;
        std::string url;  // empty: the loopback server's path below
        const char* path;
        TickerSchemes schemes;
        bool cancelled = false;
        bool https = false;  // the server's address with https
        long totalMs = 1'500;
    };
    const auto plain = TickerSchemes::AlsoPlainHttp;
    const auto httpsOnly = TickerSchemes::HttpsOnly;
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/tickertext/ticker.txt";
    const Case cases[] = {
        // All the time in the world: only the size limit can stop it.
        {"a body over the size limit", "", "/huge", plain, false, false, 60'000},
        {"an error status", "", "/nothing-here", plain},
        {"plain http where only https is spoken", "", "/tickertext/ticker.txt", httpsOnly},
        {"a cancelled download", "", "/tickertext/ticker.txt", plain, true},
        {"a refused connection", refused, "", plain},
        {"https to a server that speaks no TLS", "", "/tickertext/ticker.txt", httpsOnly, false,
         true},
        {"not an address", "ticker.txt", "", plain},
        {"another scheme", "ftp://127.0.0.1/ticker.txt", "", plain},
    };
    for (const Case& c : cases) {
        const ScratchDir dir;
        const LoopbackServer server;
        std::string url = c.url.empty() ? server.url(c.path) : c.url;
        if (c.https) {
            url.replace(0, 4, "https");
        }
        TickerDownloadLimits limits = Limits(dir);
        limits.total_timeout_ms = c.totalMs;
        WinHttpTickerDownloader download(limits, c.schemes);
        const std::atomic<bool> cancel{c.cancelled};
        const auto began = Clock::now();
        EXPECT_EQ(download.DownloadToTempFile(url, cancel), "") << c.what;
        const auto took = Clock::now() - began;
        std::printf("%s: failed after %lld ms\n", c.what,
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
        // The huge body would be 8 MB: far beyond the size limit.
        EXPECT_LT(took, std::chrono::seconds(10)) << c.what;
        EXPECT_TRUE(dir.entries().empty()) << c.what << ": a file was left behind";
        if (c.schemes == httpsOnly && !c.https) {
            EXPECT_EQ(server.requests(), "") << c.what << ": nothing is asked over plain http";
        }
    }
}

// A body slower than the total time (100 bytes, one every 200 ms) is cut off at it, however the
// library's reads behave: the wait is the downloader's own.
TEST(WinHttpTickerDownloader, SlowBodyIsCutOffAtTheTotalTime) {
    const ScratchDir dir;
    const LoopbackServer server;
    TickerDownloadLimits limits = Limits(dir);
    limits.total_timeout_ms = 1'500;
    WinHttpTickerDownloader download(limits, TickerSchemes::AlsoPlainHttp);
    const std::atomic<bool> cancel{false};
    const auto began = Clock::now();
    EXPECT_EQ(download.DownloadToTempFile(server.url("/slow"), cancel), "");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    std::printf("slow body: failed after %lld ms\n", static_cast<long long>(took.count()));
    EXPECT_GE(took, std::chrono::milliseconds(1'400));
    // The body itself takes 20 s; the margin is for a loaded machine.
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(dir.entries().empty()) << "a file was left behind";
}

// A cancel while the body is still coming ends the download soon, not at the total time.
TEST(WinHttpTickerDownloader, CancelDuringTheBodyEndsItSoon) {
    const ScratchDir dir;
    const LoopbackServer server;
    TickerDownloadLimits limits = Limits(dir);
    limits.total_timeout_ms = 60'000;
    WinHttpTickerDownloader download(limits, TickerSchemes::AlsoPlainHttp);
    std::atomic<bool> cancel{false};
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1'000));
        cancel.store(true, std::memory_order_release);
    });
    const auto began = Clock::now();
    EXPECT_EQ(download.DownloadToTempFile(server.url("/slow"), cancel), "");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began);
    canceller.join();
    std::printf("slow body cancelled: failed after %lld ms\n", static_cast<long long>(took.count()));
    EXPECT_LT(took, std::chrono::seconds(5));
    EXPECT_TRUE(dir.entries().empty()) << "a file was left behind";
}

// Run by the untrusted-tls script, which serves the file over https with a certificate of its
// own making: the system's check refuses it, and no request is sent.
TEST(WinHttpTickerDownloader, UntrustedCertificateFails) {
    const char* port = std::getenv("TRESMIC_UNTRUSTED_TLS_PORT");
    if (port == nullptr) {
        GTEST_SKIP() << "no untrusted https server (tests/net_win/untrusted-tls starts one)";
    }
    const ScratchDir dir;
    WinHttpTickerDownloader download(Limits(dir));
    const std::atomic<bool> cancel{false};
    EXPECT_EQ(download.DownloadToTempFile(
                  std::string("https://127.0.0.1:") + port + "/tickertext/ticker.txt", cancel),
              "");
    EXPECT_TRUE(dir.entries().empty());
}

}  // namespace
}  // namespace tresmic

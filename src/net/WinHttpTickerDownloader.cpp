#include "net/WinHttpTickerDownloader.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <sddl.h>
#include <winhttp.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Utf8Path.h"

namespace tresmic {
namespace {

std::wstring WideOfUtf8(const std::string& utf8) {
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (n <= 0) {
        return {};
    }
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), n);
    return wide;
}

struct InternetHandle {
    HINTERNET h = nullptr;
    InternetHandle() = default;
    explicit InternetHandle(HINTERNET handle) : h(handle) {}
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    ~InternetHandle() {
        if (h != nullptr) {
            WinHttpCloseHandle(h);
        }
    }
};

// The running user's SID in its text form ("S-1-5-21-..."); empty when the system does not say.
std::wstring CurrentUserSid() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return {};
    }
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<unsigned char> buffer(size);
    std::wstring text;
    LPWSTR sid = nullptr;
    if (size != 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &sid)) {
        text = sid;
        LocalFree(sid);
    }
    CloseHandle(token);
    return text;
}

// A new file that only its owner may open, made under a name no file had (CREATE_NEW follows
// no existing name, link or not).
HANDLE CreateTempFile(const std::string& dir, std::wstring& path) {
    std::filesystem::path folder;
    if (dir.empty()) {
        wchar_t temp[MAX_PATH + 1];
        const DWORD n = GetTempPathW(MAX_PATH + 1, temp);
        if (n == 0 || n > MAX_PATH) {
            return INVALID_HANDLE_VALUE;
        }
        folder = std::filesystem::path(std::wstring(temp, n));
    } else {
        folder = PathOfUtf8(dir);
    }
    // Protected from the folder's inherited entries; full access for this user alone.
    const std::wstring user = CurrentUserSid();
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (user.empty() || !ConvertStringSecurityDescriptorToSecurityDescriptorW(
                            (L"D:P(A;;FA;;;" + user + L")").c_str(), SDDL_REVISION_1, &descriptor,
                            nullptr)) {
        return INVALID_HANDLE_VALUE;
    }
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    static std::atomic<uint32_t> counter{0};
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
        const uint64_t mixed = (GetTickCount64() * 0x9E3779B97F4A7C15ull) ^
                               (uint64_t{GetCurrentProcessId()} << 32) ^ ++counter;
        wchar_t name[40];
        std::swprintf(name, 40, L"tresmic-ticker-%016llx.tmp",
                      static_cast<unsigned long long>(mixed));
        const std::filesystem::path candidate = folder / name;
        file = CreateFileW(candidate.c_str(), GENERIC_WRITE, 0, &attributes, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            path = candidate.wstring();
        } else if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            break;
        }
    }
    LocalFree(descriptor);
    return file;
}

bool WriteAll(HANDLE file, const char* data, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(file, data, size, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

struct Target {
    bool secure = false;
    INTERNET_PORT port = 0;
    std::wstring host;
    std::wstring path;  // with the query
};

bool CrackUrl(const std::string& url, TickerSchemes schemes, Target& target) {
    const std::wstring wide = WideOfUtf8(url);
    if (wide.empty()) {
        return false;
    }
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    parts.dwSchemeLength = static_cast<DWORD>(-1);
    parts.dwHostNameLength = static_cast<DWORD>(-1);
    parts.dwUrlPathLength = static_cast<DWORD>(-1);
    parts.dwExtraInfoLength = static_cast<DWORD>(-1);
    if (!WinHttpCrackUrl(wide.c_str(), static_cast<DWORD>(wide.size()), 0, &parts)) {
        return false;
    }
    if (parts.nScheme == INTERNET_SCHEME_HTTPS) {
        target.secure = true;
    } else if (parts.nScheme != INTERNET_SCHEME_HTTP || schemes != TickerSchemes::AlsoPlainHttp) {
        return false;
    }
    if (parts.dwHostNameLength == 0) {
        return false;
    }
    target.port = parts.nPort;
    target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    target.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    if (parts.lpszExtraInfo != nullptr) {
        target.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
    }
    if (target.path.empty()) {
        target.path = L"/";
    }
    return true;
}

// One transfer, shared by the caller and the thread that runs it; the last of the two frees it.
// The thread calls WinHTTP synchronously; the caller alone keeps the time: it waits for done
// with what is left of the total time, and at the deadline or on cancel closes the request
// under the thread's call and returns. A WinHTTP call may block far past every timeout it was
// given (under wine a read waits for the whole of a slow body), so none is made on the
// caller's thread.
class Transfer {
  public:
    Transfer(Target target, TickerDownloadLimits limits)
        : target_(std::move(target)), limits_(std::move(limits)) {}
    ~Transfer() { CloseHandle(done_); }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // On the transfer's thread: fetches the body into memory, then sets done.
    void Run() {
        ok_ = Fetch();
        CloseRequest();
        SetEvent(done_);
    }

    // On the caller's thread: true with the body once the thread finished within the time;
    // false at the deadline or once cancel is set, after which the thread's work goes nowhere.
    bool Await(ULONGLONG deadline, const std::atomic<bool>& cancel, std::string& body) {
        for (;;) {
            const ULONGLONG now = GetTickCount64();
            if (cancel.load(std::memory_order_acquire) || now >= deadline) {
                Stop();
                return false;
            }
            const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 100));
            if (WaitForSingleObject(done_, slice) == WAIT_OBJECT_0) {
                // The event orders the thread's writes before these reads.
                body = std::move(body_);
                return ok_;
            }
        }
    }

    bool valid() const { return done_ != nullptr; }

  private:
    bool Fetch() {
        const InternetHandle session(WinHttpOpen(L"Tresmic", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                                 WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS,
                                                 0));
        if (session.h == nullptr) {
            return false;
        }
        // These bound each step and so how long a stopped thread can linger; the total time is
        // the caller's.
        const int connectMs = static_cast<int>(limits_.connect_timeout_ms);
        const int totalMs = static_cast<int>(limits_.total_timeout_ms);
        WinHttpSetTimeouts(session.h, connectMs, connectMs, totalMs, totalMs);
        DWORD redirects = 5;
        WinHttpSetOption(session.h, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                         sizeof redirects);
        const InternetHandle connection(
            WinHttpConnect(session.h, target_.host.c_str(), target_.port, 0));
        if (connection.h == nullptr) {
            return false;
        }
        // REFRESH: past any cache, with "Pragma: no-cache".
        const DWORD flags = WINHTTP_FLAG_REFRESH | (target_.secure ? WINHTTP_FLAG_SECURE : 0);
        HINTERNET request =
            WinHttpOpenRequest(connection.h, L"GET", target_.path.c_str(), nullptr,
                               WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
        if (request == nullptr) {
            return false;
        }
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (stopped_) {
                WinHttpCloseHandle(request);
                return false;
            }
            request_ = request;
        }
        // Https only, also after a redirect; no cookies, no connection kept for another download.
        DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
        WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
        DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_KEEP_ALIVE;
        WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);

        if (!WinHttpSendRequest(request, L"Cache-Control: no-cache\r\n", static_cast<DWORD>(-1),
                                WINHTTP_NO_REQUEST_DATA, 0, 0, 0) ||
            stopped() || !WinHttpReceiveResponse(request, nullptr) || stopped()) {
            return false;
        }
        DWORD status = 0;
        DWORD size = sizeof status;
        if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                                 WINHTTP_NO_HEADER_INDEX) ||
            status < 200 || status > 299) {
            return false;
        }
        char buffer[8192];
        for (;;) {
            DWORD n = 0;
            if (stopped() || !WinHttpReadData(request, buffer, sizeof buffer, &n)) {
                return false;
            }
            if (n == 0) {
                return !stopped();
            }
            // A server that sends no length, or a wrong one, is stopped here.
            if (n > limits_.max_bytes - body_.size()) {
                return false;
            }
            body_.append(buffer, n);
        }
    }

    bool stopped() const { return stopped_.load(std::memory_order_acquire); }

    // The caller's side: no more calls are made, and the one under way is cut short.
    void Stop() {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopped_ = true;
        if (request_ != nullptr) {
            WinHttpCloseHandle(request_);
            request_ = nullptr;
        }
    }

    void CloseRequest() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (request_ != nullptr) {
            WinHttpCloseHandle(request_);
            request_ = nullptr;
        }
    }

    const Target target_;
    const TickerDownloadLimits limits_;
    HANDLE done_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::mutex mutex_;
    std::atomic<bool> stopped_{false};
    HINTERNET request_ = nullptr;  // open while the thread uses it; closed by whichever side first
    bool ok_ = false;              // the thread's result, read after done
    std::string body_;
};

// The transfer, into file; true when the whole body arrived within the limits and was written.
bool Fetch(const Target& target, const TickerDownloadLimits& limits, HANDLE file,
           const std::atomic<bool>& cancel) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limits.total_timeout_ms);
    auto transfer = std::make_shared<Transfer>(target, limits);
    if (!transfer->valid()) {
        return false;
    }
    try {
        // Not joined: once stopped, its last call may still take a while to come back.
        std::thread([transfer] { transfer->Run(); }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    std::string body;
    return transfer->Await(deadline, cancel, body) &&
           WriteAll(file, body.data(), static_cast<DWORD>(body.size()));
}

}  // namespace

WinHttpTickerDownloader::WinHttpTickerDownloader(TickerDownloadLimits limits,
                                                 TickerSchemes schemes)
    : limits_(std::move(limits)), schemes_(schemes) {}

std::string WinHttpTickerDownloader::DownloadToTempFile(const std::string& url,
                                                        const std::atomic<bool>& cancel) {
    Target target;
    if (!CrackUrl(url, schemes_, target)) {
        return {};
    }
    std::wstring path;
    HANDLE file = CreateTempFile(limits_.tempDir, path);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    const bool fetched = Fetch(target, limits_, file, cancel);
    const bool closed = CloseHandle(file) != 0;
    if (!fetched || !closed) {
        DeleteFileW(path.c_str());
        return {};
    }
    return Utf8OfPath(std::filesystem::path(path));
}

}  // namespace tresmic

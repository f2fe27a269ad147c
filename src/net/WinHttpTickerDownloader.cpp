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

// What the request's callback reports, on WinHTTP's own threads. The request is asynchronous so
// that a server that answers slowly, byte by byte, is still cut off at the total time.
struct Exchange {
    HANDLE step = CreateEventW(nullptr, FALSE, FALSE, nullptr);    // one call completed
    HANDLE closed = CreateEventW(nullptr, TRUE, FALSE, nullptr);   // the last callback ran
    std::atomic<DWORD> error{0};
    std::atomic<DWORD> bytesRead{0};
    // Where a read lands: here, as a read cut short may still complete after the download ended.
    char buffer[8192];
    ~Exchange() {
        CloseHandle(step);
        CloseHandle(closed);
    }
};

void CALLBACK OnStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD length) {
    auto* x = reinterpret_cast<Exchange*>(context);
    if (x == nullptr) {
        return;
    }
    switch (status) {
        case WINHTTP_CALLBACK_STATUS_SENDREQUEST_COMPLETE:
        case WINHTTP_CALLBACK_STATUS_HEADERS_AVAILABLE:
            SetEvent(x->step);
            break;
        case WINHTTP_CALLBACK_STATUS_READ_COMPLETE:
            x->bytesRead = length;
            SetEvent(x->step);
            break;
        case WINHTTP_CALLBACK_STATUS_REQUEST_ERROR: {
            const auto* result = static_cast<const WINHTTP_ASYNC_RESULT*>(info);
            x->error = result != nullptr && result->dwError != 0 ? result->dwError
                                                                 : ERROR_WINHTTP_INTERNAL_ERROR;
            SetEvent(x->step);
            break;
        }
        case WINHTTP_CALLBACK_STATUS_HANDLE_CLOSING:
            SetEvent(x->closed);  // nothing touches x after this
            break;
        default:
            break;
    }
}

// Waits for the completion of the call just made: false on its error, at the deadline or once
// cancel is set.
bool Await(Exchange& x, ULONGLONG deadline, const std::atomic<bool>& cancel) {
    for (;;) {
        if (cancel.load(std::memory_order_acquire)) {
            return false;
        }
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) {
            return false;
        }
        const DWORD slice = static_cast<DWORD>(std::min<ULONGLONG>(deadline - now, 100));
        if (WaitForSingleObject(x.step, slice) == WAIT_OBJECT_0) {
            return x.error == 0;
        }
    }
}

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

// The transfer itself, into file; true when the whole body arrived within the limits.
bool Fetch(const Target& target, const TickerDownloadLimits& limits, HANDLE file,
           const std::atomic<bool>& cancel) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(limits.total_timeout_ms);
    const InternetHandle session(WinHttpOpen(L"Tresmic", WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                             WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS,
                                             WINHTTP_FLAG_ASYNC));
    if (session.h == nullptr) {
        return false;
    }
    const int connectMs = static_cast<int>(limits.connect_timeout_ms);
    const int totalMs = static_cast<int>(limits.total_timeout_ms);
    WinHttpSetTimeouts(session.h, connectMs, connectMs, totalMs, totalMs);
    DWORD redirects = 5;
    WinHttpSetOption(session.h, WINHTTP_OPTION_MAX_HTTP_AUTOMATIC_REDIRECTS, &redirects,
                     sizeof redirects);
    const InternetHandle connection(WinHttpConnect(session.h, target.host.c_str(), target.port, 0));
    if (connection.h == nullptr) {
        return false;
    }
    // REFRESH: past any cache, with "Pragma: no-cache".
    const DWORD flags = WINHTTP_FLAG_REFRESH | (target.secure ? WINHTTP_FLAG_SECURE : 0);
    HINTERNET request = WinHttpOpenRequest(connection.h, L"GET", target.path.c_str(), nullptr,
                                           WINHTTP_NO_REFERER, WINHTTP_DEFAULT_ACCEPT_TYPES, flags);
    if (request == nullptr) {
        return false;
    }
    // Freed only after the request's last callback; left alone, rather than freed under a late
    // callback, should that not come soon.
    auto* x = new Exchange;
    DWORD_PTR context = reinterpret_cast<DWORD_PTR>(x);
    WinHttpSetOption(request, WINHTTP_OPTION_CONTEXT_VALUE, &context, sizeof context);
    // Https only, also after a redirect; no cookies, no connection kept for another download.
    DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
    WinHttpSetOption(request, WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof policy);
    DWORD disabled = WINHTTP_DISABLE_COOKIES | WINHTTP_DISABLE_KEEP_ALIVE;
    WinHttpSetOption(request, WINHTTP_OPTION_DISABLE_FEATURE, &disabled, sizeof disabled);
    WinHttpSetStatusCallback(request, &OnStatus,
                             WINHTTP_CALLBACK_FLAG_ALL_COMPLETIONS | WINHTTP_CALLBACK_FLAG_HANDLES,
                             0);

    bool ok = WinHttpSendRequest(request, L"Cache-Control: no-cache\r\n", static_cast<DWORD>(-1),
                                 WINHTTP_NO_REQUEST_DATA, 0, 0, context) &&
              Await(*x, deadline, cancel);
    ok = ok && WinHttpReceiveResponse(request, nullptr) && Await(*x, deadline, cancel);
    if (ok) {
        DWORD status = 0;
        DWORD size = sizeof status;
        ok = WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                                 WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                                 WINHTTP_NO_HEADER_INDEX) &&
             status >= 200 && status <= 299;
    }
    size_t total = 0;
    while (ok) {
        ok = WinHttpReadData(request, x->buffer, sizeof x->buffer, nullptr) &&
             Await(*x, deadline, cancel);
        const DWORD n = x->bytesRead;
        if (!ok || n == 0) {
            break;
        }
        // A server that sends no length, or a wrong one, is stopped here.
        if (n > limits.max_bytes - total) {
            ok = false;
            break;
        }
        total += n;
        ok = WriteAll(file, x->buffer, n);
    }
    WinHttpCloseHandle(request);
    // A call cut short by the deadline or cancel may hold the request a while longer (wine lets
    // it run to its own timeout); its late callbacks then find x still there.
    if (WaitForSingleObject(x->closed, 2'000) == WAIT_OBJECT_0) {
        delete x;
    }
    return ok;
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

/*
 * Downloads one URL over HTTPS with libcurl into a new private temporary file and returns its
 * path, or an empty string on any failure. OnData streams each chunk to the file and counts it
 * against max_bytes, while OnProgress aborts once the caller sets cancel; both reach one Transfer
 * record through their user pointers. The constructor runs curl_global_init once per process,
 * before any download. After the transfer the file is closed, and on any failure it is removed.
 */
#include "net/CurlTickerDownloader.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

namespace tresmic {
namespace {

// One download's state, shared by OnData and OnProgress; tooLarge and writeFailed record why
// OnData stopped the transfer.
struct Transfer {
    int fd = -1;
    std::size_t written = 0;
    std::size_t max_bytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    // Written as max_bytes - written so the sum cannot overflow; written never exceeds max_bytes.
    // With max 65536, written 65000 and a 600-byte chunk, 600 > 536 stops it.
    if (n > t.max_bytes - t.written) {
        // Servers that send no length are only stopped here.
        t.tooLarge = true;
        // Returning less than n makes libcurl abort the transfer with a write error.
        return 0;
    }
    std::size_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(t.fd, data + done, n - done);
        // A write cut short by a signal is simply retried; any other error, or writing nothing,
        // fails the transfer.
        if (w < 0 && errno == EINTR) {
            continue;
        }
        if (w <= 0) {
            t.writeFailed = true;
            return 0;
        }
        done += static_cast<std::size_t>(w);
    }
    // Counted only once the whole chunk is on disk.
    t.written += n;
    return n;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& t = *static_cast<Transfer*>(user);
    // A nonzero return aborts the transfer, so cancel takes effect at the next progress call.
    return t.cancel->load(std::memory_order_acquire) ? 1 : 0;
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// A new file only this user can read, made without following any existing name.
int CreateTempFile(const std::string& dir, std::string& path) {
    std::error_code ec;
    std::filesystem::path folder =
        dir.empty() ? std::filesystem::temp_directory_path(ec) : std::filesystem::path(dir);
    if (ec) {
        return -1;
    }
    // mkstemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy.
    std::string name = (folder / "tresmic-ticker-XXXXXX").string();
    std::vector<char> buffer(name.begin(), name.end());
    buffer.push_back('\0');
    const int fd = ::mkstemp(buffer.data());
    if (fd >= 0) {
        path.assign(buffer.data());
    }
    return fd;
}

}  // namespace

CurlTickerDownloader::CurlTickerDownloader(TickerDownloadLimits limits)
    : limits_(std::move(limits)) {
    // Not thread-safe in every libcurl: done before any ticker thread runs.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string CurlTickerDownloader::DownloadToTempFile(const std::string& url,
                                                     const std::atomic<bool>& cancel) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        return {};
    }
    std::string path;
    Transfer transfer;
    transfer.max_bytes = limits_.max_bytes;
    transfer.cancel = &cancel;
    transfer.fd = CreateTempFile(limits_.tempDir, path);
    if (transfer.fd < 0) {
        return {};
    }

    curl_slist* rawHeaders = curl_slist_append(nullptr, "Cache-Control: no-cache");
    rawHeaders =
        rawHeaders != nullptr ? curl_slist_append(rawHeaders, "Pragma: no-cache") : nullptr;
    const std::unique_ptr<curl_slist, SlistDeleter> headers(rawHeaders);

    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // A plain http URL, or a redirect to one, fails instead of being fetched.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!limits_.caFile.empty()) {
        curl_easy_setopt(c, CURLOPT_CAINFO, limits_.caFile.c_str());
        // A given CA file also replaces the default certificate directory.
        curl_easy_setopt(c, CURLOPT_CAPATH, nullptr);
    }
    // Keeps libcurl from using signals for its timeouts, since the download runs off the main
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits_.connect_timeout_ms);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits_.total_timeout_ms);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Rejects early only when the server announces a length; OnData catches the rest.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.max_bytes));
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_USERAGENT, "Tresmic");
    if (headers) {
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    }
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);

    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    // status stays 0 when no response arrived, which fails the 200 to 299 check below.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // A failed close can mean the data never reached the file, so it counts as a failure.
    const bool closed = ::close(transfer.fd) == 0;
    if (result != CURLE_OK || !closed || transfer.tooLarge || transfer.writeFailed ||
        status < 200 || status > 299) {
        std::error_code ec;
        std::filesystem::remove(path, ec);
        return {};
    }
    return path;
}

}  // namespace tresmic

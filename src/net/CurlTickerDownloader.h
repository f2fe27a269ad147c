#pragma once
// The ticker file over HTTPS with libcurl: certificates verified, no cache, bounded in size and
// time, written to a private temporary file.
#include <atomic>
#include <cstddef>
#include <string>

#include "ticker/TickerDownloader.h"

namespace tresmic {

struct TickerDownloadLimits {
    // Certificate authorities (PEM) trusted instead of the system's; empty: the system's.
    std::string caFile;
    long connect_timeout_ms = 10'000;
    // The whole transfer, redirects included.
    long total_timeout_ms = 20'000;
    std::size_t max_bytes = 64 * 1024;
    // Where the temporary file is made; empty: the system's temporary folder.
    std::string tempDir;
};

class CurlTickerDownloader final : public TickerDownloader {
  public:
    // Initialises libcurl once per process; construct it on the user-interface thread.
    explicit CurlTickerDownloader(TickerDownloadLimits limits);

    // Only https is spoken, redirects included; any HTTP error status, a body over the size
    // limit, a certificate that does not verify or a timeout is a failure.
    std::string DownloadToTempFile(const std::string& url,
                                   const std::atomic<bool>& cancel) override;

  private:
    TickerDownloadLimits limits_;
};

}  // namespace tresmic

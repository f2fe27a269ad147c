#pragma once
// The ticker file over HTTPS with libcurl: certificates verified, no cache, bounded in size and
// time, written to a private temporary file.
#include <atomic>
#include <string>

#include "net/TickerDownloadLimits.h"
#include "ticker/TickerDownloader.h"

namespace tresmic {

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

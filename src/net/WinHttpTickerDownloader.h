#pragma once
// The ticker file over HTTPS with WinHTTP: the system's certificate check, no cache, bounded in
// size and time, written to a temporary file only this user may open.
#include <atomic>
#include <string>

#include "net/TickerDownloadLimits.h"
#include "ticker/TickerDownloader.h"

namespace tresmic {

enum class TickerSchemes {
    HttpsOnly,
    // Plain http as well: for a test server on the loopback only, which has no certificate the
    // system trusts.
    AlsoPlainHttp,
};

class WinHttpTickerDownloader final : public TickerDownloader {
  public:
    explicit WinHttpTickerDownloader(TickerDownloadLimits limits,
                                     TickerSchemes schemes = TickerSchemes::HttpsOnly);

    // Redirects stay on https; any HTTP error status, a body over the size limit, a certificate
    // the system does not trust, the connect or whole-transfer time running out, or cancel
    // is a failure.
    std::string DownloadToTempFile(const std::string& url,
                                   const std::atomic<bool>& cancel) override;

  private:
    TickerDownloadLimits limits_;
    TickerSchemes schemes_;
};

}  // namespace tresmic

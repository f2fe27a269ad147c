#pragma once
// What the ticker's thread needs of the network: one fresh download into a private file.
#include <atomic>
#include <string>

namespace tresmic {

class TickerDownloader {
  public:
    virtual ~TickerDownloader() = default;

    // Fetches url, bypassing any cache, into a newly created temporary file that only this user
    // can read, and returns its path; empty on any failure (nothing is left behind then). Gives
    // up soon after cancel becomes true. Called on the ticker's thread.
    virtual std::string DownloadToTempFile(const std::string& url,
                                           const std::atomic<bool>& cancel) = 0;
};

}  // namespace tresmic

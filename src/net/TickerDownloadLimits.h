#pragma once
// The bounds every ticker download keeps, whichever library fetches the file.
#include <cstddef>
#include <string>

namespace tresmic {

struct TickerDownloadLimits {
    // Certificate authorities (PEM) trusted instead of the system's; empty: the system's. Only
    // the libcurl download reads it: on Windows the system's store is the one trusted.
    std::string caFile;
    long connect_timeout_ms = 10'000;
    // The whole transfer, redirects included.
    long total_timeout_ms = 20'000;
    std::size_t max_bytes = 64 * 1024;
    // Where the temporary file is made; empty: the system's temporary folder.
    std::string tempDir;
};

}  // namespace tresmic

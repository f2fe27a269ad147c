// tresmic-ticker-demo.exe: tresmic.exe's main window with the news ticker fed from a local
// ticker file instead of the maker's server (under wine no https server is trusted), for
// looking at the strip and for the screenshots.
//   tresmic-ticker-demo.exe FILE [tresmic.exe's options]
// The settings must still name a "TickerURL:" host, or the ticker stays off; nothing is fetched.
#include <windows.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Utf8Path.h"
#include "win32ui/ProgramMain.h"

namespace {

// Hands the ticker a copy of the file, as a download would.
class LocalFileDownloader final : public tresmic::TickerDownloader {
  public:
    explicit LocalFileDownloader(std::filesystem::path file) : file_(std::move(file)) {}
    std::string DownloadToTempFile(const std::string&, const std::atomic<bool>&) override {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path copy = fs::temp_directory_path(ec) /
                              ("tresmic-ticker-demo-" + std::to_string(GetCurrentProcessId()) +
                               ".txt");
        if (ec || !fs::copy_file(file_, copy, fs::copy_options::overwrite_existing, ec)) {
            return {};
        }
        return tresmic::Utf8OfPath(copy);
    }

  private:
    std::filesystem::path file_;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    using namespace tresmic;
    std::vector<std::string> arguments = win32ui::ProgramArguments();
    if (arguments.empty()) {
        MessageBoxW(nullptr, L"usage: tresmic-ticker-demo.exe FILE [tresmic.exe's options]",
                    L"Tresmic", MB_OK | MB_ICONERROR);
        return 2;
    }
    auto downloader = std::make_shared<LocalFileDownloader>(PathOfUtf8(arguments.front()));
    arguments.erase(arguments.begin());
    return win32ui::RunProgram(arguments, [&downloader](win32ui::MainWindow& window) {
        window.SetTickerDownloader(downloader);
    });
}

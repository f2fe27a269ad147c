// tresmic-ticker-demo: a plain window with the news ticker's strip, fed from a local ticker file
// or downloaded like the program does.
//   tresmic-ticker-demo FILE [--over X,Y,W,H]
//   tresmic-ticker-demo --host HOST[:PORT] [--ca PEM] [--over X,Y,W,H]
#include <QApplication>
#include <QLabel>
#include <QRect>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "net/CurlTickerDownloader.h"
#include "platform/SystemClock.h"
#include "ticker/StatusBarTicker.h"
#include "ticker/TickerSource.h"
#include "tickerui/TickerStart.h"

namespace {

// Hands the ticker a private copy of a local file, as a download would.
class LocalFileDownloader : public tresmic::TickerDownloader {
  public:
    explicit LocalFileDownloader(std::string file) : file_(std::move(file)) {}
    // The URL and the cancel flag are ignored. Every call makes a fresh copy of the same file.
    std::string DownloadToTempFile(const std::string&, const std::atomic<bool>&) override {
        namespace fs = std::filesystem;
        std::error_code ec;
        // mkstemp rewrites the trailing XXXXXX in place, so afterwards name holds the path of a
        // new, empty, uniquely named file. The copy below writes over that file, which is why it
        // needs overwrite_existing.
        std::string name = (fs::temp_directory_path(ec) / "tresmic-ticker-demo-XXXXXX").string();
        const int fd = ::mkstemp(name.data());
        if (fd < 0) {
            return {};
        }
        ::close(fd);
        fs::copy_file(file_, name, fs::copy_options::overwrite_existing, ec);
        // A failed copy removes the empty file and returns an empty string, the same result as a
        // failed mkstemp.
        if (ec) {
            fs::remove(name, ec);
            return {};
        }
        return name;
    }

  private:
    std::string file_;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: tresmic-ticker-demo FILE [--over X,Y,W,H]\n"
                 "       tresmic-ticker-demo --host HOST[:PORT] [--ca PEM] [--over X,Y,W,H]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    std::string file;
    std::string host;
    std::string ca;
    // Where the main window lays out the status bar control: 71 x 14 in its bottom right corner.
    QRect over(227 - 75, 328 - 17, 71, 14);
    // Options that take a value use the next argument. A missing value, a second bare argument or
    // anything unknown prints the usage text and exits with code 2.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--host" && i + 1 < argc) {
            host = argv[++i];
        } else if (arg == "--ca" && i + 1 < argc) {
            ca = argv[++i];
        } else if (arg == "--over" && i + 1 < argc) {
            int x = 0, y = 0, w = 0, h = 0;
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &x, &y, &w, &h) != 4) {
                return Usage();
            }
            over = QRect(x, y, w, h);
        } else if (!arg.empty() && arg[0] != '-' && file.empty()) {
            file = arg;
        } else {
            return Usage();
        }
    }
    // Exactly one source is needed: having neither a file nor a host, or having both, is a usage
    // error.
    if (file.empty() == host.empty()) {
        return Usage();
    }

    QWidget window;
    window.setWindowTitle("Tresmic ticker");
    // This is the size the default strip rectangle is laid out for: 152 + 71 = 223 and 311 + 14 =
    // 325, which puts the strip 4 pixels in from the right edge and 3 up from the bottom.
    window.resize(227, 328);
    QLabel label("The strip runs over the bottom right corner.", &window);
    label.setWordWrap(true);
    label.setGeometry(10, 10, 207, 60);
    window.show();

    tresmic::StatusBarTicker ticker;
    const std::string url =
        file.empty() ? tresmic::TickerSourceUrl(host) : std::string("file:") + file;
    ticker.Setup(1010, url, {"ALL", "HANGMAN", "WORD", "POGO"}, 0xFFFFFF, 0x0000FF);
    std::shared_ptr<tresmic::TickerDownloader> downloader;
    // --ca is used only by the curl downloader; when a file is given, it is accepted but never
    // used.
    if (file.empty()) {
        tresmic::TickerDownloadLimits limits;
        limits.caFile = ca;
        downloader = std::make_shared<tresmic::CurlTickerDownloader>(limits);
    } else {
        downloader = std::make_shared<LocalFileDownloader>(file);
    }
    // If StartTicker returns false, the program reports that no host is valid and exits with code
    // 1 before the event loop starts.
    if (!tresmic::StartTicker(ticker, &window, over, downloader,
                              std::make_shared<tresmic::SystemClock>())) {
        std::fprintf(stderr, "the ticker is off: no valid host\n");
        return 1;
    }
    const int code = app.exec();
    // The ticker's exit code and status are printed after the window closes, so each run ends with
    // its outcome on stderr.
    std::fprintf(stderr, "ticker: exit %d, status \"%s\"\n", ticker.ExitCode(),
                 ticker.StatusText().c_str());
    return code;
}

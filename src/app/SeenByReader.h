#pragma once
// What Tresmic sees: the reader's last snapshot of the game window and its explanation of why it
// located the game or did not, saved side by side into a folder the user picks, for a bug report
// or for making a templates folder. Nothing is sent anywhere.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/PixelBuffer.h"

namespace tresmic {

class GameScreen;

// Where the bug-report window takes what the reader saw.
struct SeenSource {
    // A copy of the last snapshot the reader took; empty before the first.
    std::function<PixelBuffer()> snapshot;
    // The reader's explanation of its last locate, in lines of text.
    std::function<std::string()> explanation;
};

// The reader's explanation: the game window, whether and by what the game was located, what
// stops it being read, and its own account of the last search (GameScreen::LastExplanation).
std::string ExplainReaderState(const GameScreen& reader);

// The two files of one save, full paths.
struct SeenFiles {
    std::string picture;  // PNG
    std::string text;     // UTF-8
};

// The first pair of names in folder of which neither file exists: tresmic-seen.png and
// tresmic-seen.txt, then tresmic-seen-2.*, -3.* and so on. Nothing of the names comes from
// outside the program, and nothing there is overwritten. None after max_tries taken pairs.
std::optional<SeenFiles> FreeSeenNames(const std::string& folder, int max_tries = 999);

// Encodes a picture as PNG bytes (libpng, WIC): the front end's codec.
using PngEncoder =
    std::function<bool(const PixelBuffer& image, std::vector<std::uint8_t>& out,
                       std::string* error)>;

struct SeenSaveResult {
    bool done = false;
    std::string text;  // for the user, under the report
    SeenFiles files;   // what was written (picture empty when there was none)
};

// Writes the snapshot (when there is one) and the explanation into folder under FreeSeenNames;
// each file is written whole or not at all.
SeenSaveResult SaveWhatTresmicSees(const std::string& folder, const PixelBuffer& snapshot,
                                   const std::string& explanation, const PngEncoder& encode);
// The same with what seen gives now (an empty source saves no picture and says so).
SeenSaveResult SaveWhatTresmicSees(const std::string& folder, const SeenSource& seen,
                                   const PngEncoder& encode);

}  // namespace tresmic

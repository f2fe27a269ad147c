/*
 * Builds a text account of the game reader's state and saves it, with the reader's last snapshot
 * as a PNG, into a folder under names not yet taken. FreeSeenNames probes name pairs in turn.
 * SaveWhatTresmicSees checks the folder, picks a pair, writes the picture first and then the text
 * that names it, and reports the outcome in one line for the user.
 */
#include "app/SeenByReader.h"

#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "platform/Utf8Path.h"
#include "screen/GameScreen.h"
#include "settings/AtomicFile.h"
#include "vision/Capture.h"
#include "vision/Resources.h"

namespace tresmic {

namespace {

constexpr const char* kSeenBaseName = "tresmic-seen";

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // A name that cannot even be looked at is not free either.
    const bool there = std::filesystem::exists(path, ec);
    return there || ec;
}

// Fails without creating folders; open, write and commit short-circuit in that order, so a failed
// step skips the rest.
bool WriteWhole(const std::string& path, std::string_view bytes) {
    AtomicFile file(path);
    return file.Open(MissingFolders::Fail) && file.Write(bytes) && file.Commit();
}

}  // namespace

// Lines appear only for conditions that hold: a native display scale, a zoom factor of 0 or less
// and an on-screen game add nothing, and the off-screen line also needs a game window. The
// reader's own search account comes last and is ended with a newline if it lacks one.
std::string ExplainReaderState(const GameScreen& reader) {
    std::ostringstream out;
    const bool window = reader.HasGameWindow();
    out << "Game window: " << (window ? "found" : "none found") << "\n";
    if (reader.IsGameLocated()) {
        out << "Game located by the "
            << (reader.boardLayout() == BoardMarkerLayout ? "board marker (157)"
                                                          : "start or next-game button's edge marker (996-998)")
            << " at game point (" << reader.origin().x << ", " << reader.origin().y << ")\n";
    } else if (window) {
        out << "Game not located: none of the markers (157, 996-998) matched in the searches so far\n";
    }
    const DisplayScale& scale = reader.displayScale();
    if (!scale.IsNative()) {
        out << "Display scale: " << scale.factor << ", phase (" << scale.phaseX << ", "
            << scale.phaseY << ")\n";
    }
    if (reader.zoomOut().factor > 0.0) {
        out << "Page zoom read at: " << reader.zoomOut().factor << "\n";
    }
    if (reader.ContentLooksZoomed()) {
        out << "The game looks drawn at another size than its own\n";
    }
    if (reader.SmoothedScaleSeen()) {
        out << "The game is drawn scaled with smoothing, too blurred to read exactly\n";
    }
    if (reader.ZoomResetPending()) {
        out << "A zoom reset (Ctrl+0) is due\n";
    }
    if (window && reader.GameOffScreen()) {
        out << "Part of the game lies outside the screen\n";
    }
    if (const WindowSnapshot* frame = reader.Frame()) {
        out << "Snapshot: " << frame->width() << " x " << frame->height()
            << " game pixels from (" << frame->origin.x << ", " << frame->origin.y << ")\n";
    } else {
        out << "Snapshot: none yet\n";
    }
    const std::string templates = TemplatesDir();
    out << "Templates folder: " << (templates.empty() ? "none (built-in templates)" : templates)
        << "\n";
    const std::string searches = reader.LastExplanation();
    if (!searches.empty()) {
        out << "\nThe last search, window by window and view by view:\n" << searches;
        if (searches.back() != '\n') {
            out << "\n";
        }
    }
    return out.str();
}

// Pair n = 1 is tresmic-seen.png/.txt and n = 2 is tresmic-seen-2.png/.txt; a pair is free only
// when neither file exists, so a lone tresmic-seen.txt moves the search on to -2. With max_tries
// of 0 or less the loop never runs and the result is none.
std::optional<SeenFiles> FreeSeenNames(const std::string& folder, int max_tries) {
    const std::filesystem::path dir = PathOfUtf8(folder);
    for (int n = 1; n <= max_tries; ++n) {
        const std::string base =
            n == 1 ? std::string(kSeenBaseName) : std::string(kSeenBaseName) + "-" + std::to_string(n);
        const std::filesystem::path picture = dir / PathOfUtf8(base + ".png");
        const std::filesystem::path text = dir / PathOfUtf8(base + ".txt");
        if (!Exists(picture) && !Exists(text)) {
            return SeenFiles{Utf8OfPath(picture), Utf8OfPath(text)};
        }
    }
    return std::nullopt;
}

SeenSaveResult SaveWhatTresmicSees(const std::string& folder, const PixelBuffer& snapshot,
                                   const std::string& explanation, const PngEncoder& encode) {
    SeenSaveResult result;
    std::error_code ec;
    // An empty folder name, or one that is not a directory or cannot be checked, fails before any
    // name is probed.
    if (folder.empty() || !std::filesystem::is_directory(PathOfUtf8(folder), ec)) {
        result.text = "Not saved: " + folder + " is no folder";
        return result;
    }
    const std::optional<SeenFiles> names = FreeSeenNames(folder);
    if (!names) {
        result.text = "Not saved: " + folder + " holds too many earlier saves";
        return result;
    }
    std::string text = "What Tresmic saw\n\n" + explanation;
    // The picture is encoded and written before the text, so the text can name its file; any
    // failure here returns before the text is written.
    if (!snapshot.empty()) {
        std::vector<std::uint8_t> png;
        std::string error;
        // An empty encoder counts as a failed encoding, and error then stays empty in the message.
        if (!encode || !encode(snapshot, png, &error)) {
            result.text = "Not saved: the picture could not be made (" + error + ")";
            return result;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
        if (!WriteWhole(names->picture, bytes)) {
            result.text = "Not saved: could not write " + names->picture;
            return result;
        }
        result.files.picture = names->picture;
        // Only the file name goes into the text, not the folder.
        text += "\nThe picture: " + std::filesystem::path(PathOfUtf8(names->picture)).filename().string() + "\n";
    } else {
        text += "\nNo picture: the reader has taken no snapshot yet.\n";
    }
    if (!WriteWhole(names->text, text)) {
        result.text = "Not saved: could not write " + names->text;
        return result;
    }
    result.files.text = names->text;
    result.done = true;
    // done is set only once the text file is written; the message tells a save with a picture from
    // one without.
    result.text = result.files.picture.empty() ? "No picture yet; saved " + names->text
                                               : "Saved " + names->picture + " and " + names->text;
    return result;
}

SeenSaveResult SaveWhatTresmicSees(const std::string& folder, const SeenSource& seen,
                                   const PngEncoder& encode) {
    // A source without a snapshot callback saves no picture; one without an explanation callback
    // writes a fixed line instead.
    const PixelBuffer snapshot = seen.snapshot ? seen.snapshot() : PixelBuffer();
    const std::string explanation =
        seen.explanation ? seen.explanation() : std::string("The reader gave no explanation.\n");
    return SaveWhatTresmicSees(folder, snapshot, explanation, encode);
}

}  // namespace tresmic

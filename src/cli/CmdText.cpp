// tresmic-cli text: reads one line of the game's letters or digits out of a PNG image, the way
// the board reader reads it out of a window snapshot.
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/Args.h"
#include "cli/Command.h"
#include "cli/Json.h"
#include "codec/PngCodec.h"
#include "vision/Capture.h"
#include "vision/GlyphTable.h"
#include "vision/TextRecog.h"

namespace tresmic::cli {
namespace {

constexpr const char* kName = "text";

// Any handle but the desktop's: captures of it are cut out of the snapshot, here the image.
constexpr WindowHandle kImageWindow = 1;

void PrintHelp() {
    std::printf(
        "usage: tresmic-cli text IMAGE.png --area L,T,R,B --font letters|digits\n"
        "                        [--ink RRGGBB] [--paper RRGGBB] [--tolerance N] [--gap N]\n"
        "                        [--no-tighten] [--json]\n"
        "\n"
        "Reads one line of text in the area (pixels, all four edges inclusive) of the image\n"
        "and prints it with the number its digits make.\n"
        "  --font       letters (the letter buttons) or digits (the result number)\n"
        "  --ink        text colour, default 000000\n"
        "  --paper      background colour, default FFFFFF\n"
        "  --tolerance  per channel, 0 to 255; default 75 for letters, 25 for digits\n"
        "  --gap        where the scan goes on after a glyph, 0 or more; default 1\n"
        "  --no-tighten keep the area's rows instead of each glyph's ink rows\n"
        "  --json       print {\"text\": ..., \"number\": ...}\n");
}

// "RRGGBB" (an optional leading '#') as a 0x00BBGGRR colour.
bool ParseHexColour(std::string text, Colour& colour) {
    // The parameter is a copy, so removing the '#' leaves the caller's text untouched.
    if (!text.empty() && text[0] == '#') {
        text.erase(0, 1);
    }
    if (text.size() != 6) {
        return false;
    }
    // Builds a 24-bit number with red in the high byte. Example: "FF8000" gives 0xFF8000, so red
    // 0xFF, green 0x80 and blue 0x00 go to MakeColour.
    unsigned value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + 10;
        }
        if (digit < 0) {
            return false;
        }
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // Each cast keeps the low 8 bits of its shift, picking out one channel.
    colour = MakeColour(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                        static_cast<uint8_t>(value));
    return true;
}

// out is written only when text is a number from lo to hi, so a failed parse leaves it as it was.
bool ParseBoundedInt(const std::string& text, long long lo, long long hi, int& out) {
    long long v = 0;
    if (!ParseInt(text, v) || v < lo || v > hi) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

int Run(const std::vector<std::string>& argv) {
    std::string image_path;
    std::optional<std::string> area_text;
    // 0 stands for no --font given, and the required-option check below compares against it.
    int font_id = 0;
    Colour ink = 0x000000;
    Colour paper = 0xFFFFFF;
    // Stays empty unless --tolerance is given. The default is then picked by font further down.
    std::optional<int> tolerance;
    int gap = 1;
    Tighten tighten = Tighten::Yes;
    bool json = false;
    CommandArgs args;
    if (const auto usage =
            ParseCommandArgs(kName, argv, {"no-tighten", "json"},
                             {"area", "font", "ink", "paper", "tolerance", "gap"}, 1, args)) {
        return *usage;
    }
    if (args.help) {
        PrintHelp();
        return 0;
    }
    if (!args.positional.empty()) {
        image_path = args.positional[0];
    }
    if (args.Has("no-tighten")) {
        tighten = Tighten::No;
    }
    json = args.Has("json");
    for (const auto& [name, v] : args.values) {
        const std::string* value = &v;
        if (name == "area") {
            area_text = *value;
        } else if (name == "font") {
            if (*value == "letters") {
                font_id = LetterFont;
            } else if (*value == "digits") {
                font_id = DigitFont;
            } else {
                return UsageError(kName, "--font must be letters or digits, not '" + *value + "'");
            }
        } else if (name == "ink" || name == "paper") {
            Colour& target = name == "ink" ? ink : paper;
            if (!ParseHexColour(*value, target)) {
                return UsageError(
                    kName, "--" + name + " must be six hex digits RRGGBB, not '" + *value + "'");
            }
        } else if (name == "tolerance") {
            int t = 0;
            if (!ParseBoundedInt(*value, 0, 255, t)) {
                return UsageError(kName, "--tolerance must be 0 to 255, not '" + *value + "'");
            }
            tolerance = t;
        } else if (!ParseBoundedInt(*value, 0, 1 << 20, gap)) {
            return UsageError(kName,
                              "--gap must be a whole number 0 or more, not '" + *value + "'");
        }
    }
    if (image_path.empty()) {
        return UsageError(kName, "no image given (see --help)");
    }
    if (!area_text) {
        return UsageError(kName, "--area L,T,R,B is required");
    }
    if (font_id == 0) {
        return UsageError(kName, "--font letters|digits is required");
    }
    std::vector<long long> area;
    // The area must be exactly four integers.
    if (!ParseIntList(*area_text, 4, area)) {
        return UsageError(kName, "--area must be four integers L,T,R,B, not '" + *area_text + "'");
    }

    PixelBuffer image;
    std::string error;
    if (!ReadPngFile(image_path, image, &error) || image.empty()) {
        std::fprintf(stderr, "tresmic-cli %s: cannot read '%s' as a PNG image: %s\n", kName,
                     image_path.c_str(), error.empty() ? "no pixels" : error.c_str());
        return 1;
    }
    const long long left = area[0];
    const long long top = area[1];
    const long long right = area[2];
    const long long bottom = area[3];
    // The edges are checked only after the image is loaded, since the bounds depend on its size.
    // Edges are inclusive, so right must be below the width. Example: in a 100x50 image, right 99
    // is accepted and 100 is not.
    if (left > right || top > bottom) {
        return UsageError(kName, "--area " + *area_text + " is inverted: need L <= R and T <= B");
    }
    if (left < 0 || top < 0 || right >= image.width() || bottom >= image.height()) {
        return UsageError(kName, "--area " + *area_text + " reaches outside the " +
                                     std::to_string(image.width()) + "x" +
                                     std::to_string(image.height()) + " image");
    }

    const WindowSnapshot frame = FrameOf(std::move(image));
    TextRecog recog;
    recog.Init(kImageWindow, font_id);
    // Without --tolerance, letters use 75 per channel and digits 25.
    const int t = tolerance.value_or(font_id == LetterFont ? 75 : 25);
    const std::string text =
        recog.ReadText(frame, static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                       static_cast<int>(bottom), ink, paper, t, gap, tighten);
    // The digits of the text make a number, which is printed for either font.
    const int number = ParseNumber(text);
    if (json) {
        std::printf("{\"text\": %s, \"number\": %d}\n", JsonString(text).c_str(), number);
    } else {
        std::printf("text: %s\nnumber: %d\n", text.c_str(), number);
    }
    return 0;
}

static CommandRegistrar reg(kName, "read one line of letters or digits from an image", &Run);

}  // namespace
}  // namespace tresmic::cli

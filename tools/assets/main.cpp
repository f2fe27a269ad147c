// tresmic-assets: the files an installed program needs that are made from its own resources.
//   tresmic-assets icon ICON.bmp SIZE OUT.png   the icon bitmap as a SIZE x SIZE RGBA PNG
//   tresmic-assets chime OUT.wav                the default start-up sound
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "DesktopAssets.h"
#include "codec/PngCodec.h"
#include "vision/BmpCodec.h"
#include "vision/FileBytes.h"

namespace {

// Returns 2 for an unknown command or a wrong argument count. Fail returns 1 for errors after
// that.
int Usage() {
    std::fprintf(stderr,
                 "usage: tresmic-assets icon ICON.bmp SIZE OUT.png\n"
                 "       tresmic-assets chime OUT.wav\n");
    return 2;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "tresmic-assets: %s\n", why.c_str());
    return 1;
}

// Checks the size first, then reads the BMP, scales it, encodes a PNG and writes it. It stops at
// the first failure.
int Icon(const std::string& in, const std::string& sizeText, const std::string& out) {
    int size = 0;
    try {
        size_t used = 0;
        // stoi throws on text with no number or out of int range. The used check also rejects
        // trailing text: "32px" stops after 2 of 4 characters, so size resets to 0.
        size = std::stoi(sizeText, &used);
        if (used != sizeText.size()) {
            size = 0;
        }
    } catch (const std::exception&) {
        size = 0;
    }
    // Every parse failure has already become 0, so this one check covers both bad text and sizes
    // outside 1 to 1024.
    if (size < 1 || size > 1024) {
        return Fail("icon size must be 1 to 1024, not \"" + sizeText + "\"");
    }
    tresmic::PixelBuffer icon;
    std::string error;
    if (!tresmic::ReadBmpFile(in, icon, &error)) {
        return Fail(error);
    }
    const tresmic::assets::RgbaImage image = tresmic::assets::ScaleIcon(icon, size);
    std::vector<uint8_t> png;
    // An encode failure and a write failure give the same message, prefixed with the output path.
    if (!tresmic::EncodePngRgba(image.size, image.size, image.pixels, png, &error) ||
        !tresmic::WriteFileBytes(out, png.data(), png.size(), &error)) {
        return Fail(out + ": " + error);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With no arguments the command is empty and falls through to usage. Each command needs its
    // exact count: icon takes three arguments, chime takes one.
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "icon" && argc == 5) {
        return Icon(argv[2], argv[3], argv[4]);
    }
    if (command == "chime" && argc == 3) {
        const std::vector<uint8_t> wav = tresmic::assets::ChimeWav();
        std::string error;
        if (!tresmic::WriteFileBytes(argv[2], wav.data(), wav.size(), &error)) {
            return Fail(std::string(argv[2]) + ": " + error);
        }
        return 0;
    }
    return Usage();
}

// tresmic-variants: writes the variants of a screen picture as PNG files, for looking at what
// the reader's variant tests read.
//   tresmic-variants IN.png OUT_DIR [--caption LEFT,TOP,RIGHT,BOTTOM]
// The caption rectangle (window pixels, inclusive) is where the ink variants redraw the start
// button's caption; without it they are left out.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "ScreenVariants.h"
#include "codec/PngCodec.h"

using namespace tresmic;

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string_view(argv[3]) == "--caption")) {
        std::fprintf(stderr, "usage: tresmic-variants IN.png OUT_DIR [--caption L,T,R,B]\n");
        return 2;
    }
    PixelBuffer image;
    std::string error;
    if (!ReadPngFile(argv[1], image, &error)) {
        std::fprintf(stderr, "tresmic-variants: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    Rect caption{0, 0, -1, -1};
    const bool has_caption = argc == 5;
    if (has_caption && std::sscanf(argv[4], "%d,%d,%d,%d", &caption.left, &caption.top,
                                   &caption.right, &caption.bottom) != 4) {
        std::fprintf(stderr, "tresmic-variants: --caption wants LEFT,TOP,RIGHT,BOTTOM\n");
        return 2;
    }
    std::error_code ec;
    std::filesystem::create_directories(argv[2], ec);
    const std::string stem = std::filesystem::path(argv[1]).stem().string();
    std::vector<variants::Variant> all = variants::ColourVariants();
    for (const variants::Variant& v : variants::TooNoisyVariants()) {
        all.push_back(v);
    }
    if (has_caption) {
        for (const variants::Variant& v : variants::InkVariants()) {
            all.push_back(v);
        }
    }
    for (const auto scaling : {variants::Scaling::Pixelated, variants::Scaling::Smoothed}) {
        for (const variants::Variant& v : variants::ScaleVariants(scaling)) {
            all.push_back(v);
        }
    }
    int written = 0;
    for (const variants::Variant& v : all) {
        const std::string out =
            (std::filesystem::path(argv[2]) / (stem + "-" + v.Name() + ".png")).string();
        if (!WritePngFile(out, variants::MakeVariant(image, v, caption), &error)) {
            std::fprintf(stderr, "tresmic-variants: %s: %s\n", out.c_str(), error.c_str());
            return 1;
        }
        ++written;
    }
    std::printf("%d variants of %s in %s\n", written, argv[1], argv[2]);
    return 0;
}

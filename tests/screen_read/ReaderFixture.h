#pragma once
// The practice game's screens, as Chromium showed them, loaded for the reader's tests.
#include <gtest/gtest.h>

#include <string>

#include "codec/PngCodec.h"
#include "base/PixelBuffer.h"

namespace tresmic::testing {

// The PNG file at path, failing the test when it does not read.
inline PixelBuffer PngImage(const std::string& path) {
    PixelBuffer image;
    std::string error;
    EXPECT_TRUE(ReadPngFile(path, image, &error)) << path << ": " << error;
    return image;
}

// tests/data/practice/<name>.png: an 800 x 600 browser window showing the practice game.
inline PixelBuffer PracticeScreen(const std::string& name) {
    return PngImage(std::string(TRESMIC_TEST_DATA_DIR) + "/practice/" + name + ".png");
}

// practice/sprites/<name>.png: one of the practice game's pictures as the page draws it.
inline PixelBuffer PracticeSprite(const std::string& name) {
    return PngImage(std::string(TRESMIC_SOURCE_DIR) + "/practice/sprites/" + name + ".png");
}

}  // namespace tresmic::testing

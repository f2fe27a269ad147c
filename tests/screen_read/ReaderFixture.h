#pragma once
// The practice game's screens, as Chromium showed them, loaded for the reader's tests.
#include <gtest/gtest.h>

#include <string>

#include "codec/PngCodec.h"
#include "base/PixelBuffer.h"

namespace tresmic::testing {

// tests/data/practice/<name>.png: an 800 x 600 browser window showing the practice game.
inline PixelBuffer PracticeScreen(const std::string& name) {
    PixelBuffer image;
    std::string error;
    EXPECT_TRUE(ReadPngFile(std::string(TRESMIC_TEST_DATA_DIR) + "/practice/" + name + ".png",
                            image, &error))
        << name << ": " << error;
    return image;
}

}  // namespace tresmic::testing

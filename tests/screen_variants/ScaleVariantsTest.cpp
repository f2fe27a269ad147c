// The screens drawn at display scales from 1.05 to 3, the listed ones and those between them,
// each at two phases, pixelated and smoothed, are read as at 100 %: each factor on two screens,
// so that every screen is drawn at every few factors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "VariantReads.h"
#include "vision/DisplayScale.h"

namespace tresmic::testing {
namespace {

using variants::Variant;

struct ScaleCase {
    const char* screen;
    Variant variant;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.screen << " " << c.variant.Name(); }

std::vector<ScaleCase> Cases(variants::Scaling scaling) {
    std::vector<ScaleCase> out;
    const std::vector<Variant> all = variants::ScaleVariants(scaling);
    const size_t screens = std::size(kVariantScreens);
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t k = 0; k < 2; ++k) {
            out.push_back({kVariantScreens[(3 * i + 5 * k) % screens], all[i]});
        }
    }
    return out;
}

class ScaleVariantsTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleVariantsTest, ReadsAsAtNativeScale) {
    const ScaleCase& c = GetParam();
    const PixelBuffer native = GameAreaOf(PracticeScreen(c.screen));
    const Reading expected = Read(native, 6);
    const Reading got = Read(variants::MakeVariant(native, c.variant, Rect{}), kVariantHeartbeats);
    ExpectReadsAsOriginal(got, expected, c.variant);
}

std::string CaseName(const ::testing::TestParamInfo<ScaleCase>& info) {
    std::string name = std::string(info.param.screen) + "_" + info.param.variant.Name();
    for (char& ch : name) {
        ch = ch == '-' ? '_' : ch;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Pixelated, ScaleVariantsTest,
                         ::testing::ValuesIn(Cases(variants::Scaling::Pixelated)), CaseName);
INSTANTIATE_TEST_SUITE_P(Smoothed, ScaleVariantsTest,
                         ::testing::ValuesIn(Cases(variants::Scaling::Smoothed)), CaseName);

}  // namespace
}  // namespace tresmic::testing

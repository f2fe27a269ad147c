// Every screen with its colours moved a few levels per channel (a display's colour profile) or
// with noise on them is read as the original, and the start button's caption drawn lighter or
// darker (another font rendering) does not hide the start screen.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "VariantReads.h"

namespace tresmic::testing {
namespace {

using variants::Variant;

class ColourVariantsTest : public ::testing::TestWithParam<std::tuple<const char*, Variant>> {};

TEST_P(ColourVariantsTest, ReadsAsOriginal) {
    const auto& [file, variant] = GetParam();
    const PixelBuffer native = PracticeScreen(file);
    const Reading expected = Read(native, 6);
    const Reading got = Read(variants::MakeVariant(native, variant, Rect{}), kVariantHeartbeats);
    ExpectReadsAsOriginal(got, expected, variant);
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<const char*, Variant>>& info) {
    std::string name = std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).Name();
    for (char& ch : name) {
        ch = ch == '-' ? '_' : ch;
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Shifts, ColourVariantsTest,
                         ::testing::Combine(::testing::ValuesIn(kVariantScreens),
                                            ::testing::ValuesIn(variants::ColourVariants())),
                         CaseName);

// A screen noisier than the reader reads exactly is not read at all rather than read wrong.
class TooNoisyVariantsTest : public ::testing::TestWithParam<std::tuple<const char*, Variant>> {};

TEST_P(TooNoisyVariantsTest, ReadsAsOriginalOrNotAtAll) {
    const auto& [file, variant] = GetParam();
    const PixelBuffer native = PracticeScreen(file);
    const Reading expected = Read(native, 6);
    const Reading got = Read(variants::MakeVariant(native, variant, Rect{}), kVariantHeartbeats);
    if (got.located) {
        ExpectReadsAsOriginal(got, expected, variant);
    }
}

INSTANTIATE_TEST_SUITE_P(Noise, TooNoisyVariantsTest,
                         ::testing::Combine(::testing::ValuesIn(kVariantScreens),
                                            ::testing::ValuesIn(variants::TooNoisyVariants())),
                         CaseName);

class CaptionVariantsTest : public ::testing::TestWithParam<std::tuple<const char*, Variant>> {};

TEST_P(CaptionVariantsTest, ReadsAsOriginal) {
    const auto& [file, variant] = GetParam();
    const PixelBuffer native = PracticeScreen(file);
    const Reading expected = Read(native, 6);
    ASSERT_TRUE(expected.located);
    ASSERT_EQ(expected.state[kStartButton], 'X');
    // The caption inside the start button's rectangle, where its templates are looked for.
    const Reading got =
        Read(variants::MakeVariant(native, variant, expected.buttons[kStartButton]), kVariantHeartbeats);
    ExpectReadsAsOriginal(got, expected, variant);
}

INSTANTIATE_TEST_SUITE_P(Captions, CaptionVariantsTest,
                         ::testing::Combine(::testing::Values("start", "start-hover"),
                                            ::testing::ValuesIn(variants::InkVariants())),
                         CaseName);

}  // namespace
}  // namespace tresmic::testing

// The dictionary the build ships: ordinary words only, in the file format the program writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Reads the shipped file whole and splits it at each CR LF, keeping a line only if it is non-empty
// and made of a to z alone. Any fault sets error and returns an empty list. The text "missing" is
// kept apart from the other errors so the test can skip rather than fail.
std::vector<std::string> ShippedWords(std::string& error) {
    std::ifstream in(TRESMIC_BINARY_DIR "/dictionary.dat", std::ios::binary);
    if (!in) {
        error = "missing";
        return {};
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            // A last line without CR LF is reported here; the loop does not return it as a shorter
            // word.
            error = "the last line has no CR LF";
            return {};
        }
        const std::string word = bytes.substr(start, end - start);
        if (word.empty() || !std::all_of(word.begin(), word.end(),
                                         [](char c) { return c >= 'a' && c <= 'z'; })) {
            error = "line " + std::to_string(words.size() + 1) + " is not a lower-case word: '" +
                    word + "'";
            return {};
        }
        words.push_back(word);
        // Steps over the two bytes of CR LF to the start of the next line.
        start = end + 2;
    }
    return words;
}

TEST(DefaultDictionary, HoldsOrdinaryWordsOnly) {
    std::string error;
    const std::vector<std::string> words = ShippedWords(error);
    if (error == "missing") {
        GTEST_SKIP() << "this build makes no dictionary.dat";
    }
    ASSERT_EQ(error, "");
    EXPECT_GT(words.size(), 50000u);
    EXPECT_LT(words.size(), 80000u);
    // greater_equal finds the first pair whose earlier word is not strictly smaller. This one
    // search checks both the ascending order and that no word appears twice, and binary_search
    // below needs that order.
    EXPECT_TRUE(std::adjacent_find(words.begin(), words.end(), std::greater_equal<>()) ==
                words.end())
        << "sorted, each word once";
    auto has = [&](const std::string& w) {
        return std::binary_search(words.begin(), words.end(), w);
    };
    // Pieces of accented words cut at their accents, abbreviations and jargon.
    for (const char* fragment : {"dded", "xref", "ques", "vres", "nues", "pres", "grep", "nue",
                                 "ing", "abbr", "acct", "adj"}) {
        EXPECT_FALSE(has(fragment)) << fragment;
    }
    for (const char* word : {"cat", "cot", "cut", "tote", "cute", "venue", "hangman"}) {
        EXPECT_TRUE(has(word)) << word;
    }
}

}  // namespace

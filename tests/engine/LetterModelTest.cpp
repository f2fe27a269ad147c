// The letter model: what it learns from the dictionary, and that it follows the editor's edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/ScratchDir.h"
#include "engine/BoardValues.h"
#include "engine/Dictionary.h"
#include "engine/Engine.h"
#include "engine/EngineDriver.h"
#include "engine/EventLoopDispatcher.h"
#include "engine/LetterModel.h"
#include "engine/MessageDisplay.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using namespace std::chrono_literals;
using Words = std::vector<std::string>;

constexpr LetterSet kAll = kLowerLetters;

LetterSet Set(std::string_view letters) {
    return LettersOf(letters) & kLowerLetters;
}

char Top(const std::array<double, 26>& chances) {
    return static_cast<char>('a' + (std::max_element(chances.begin(), chances.end()) -
                                    chances.begin()));
}

class LetterModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings = SettingsRecord{};
        UnloadDictionary();
        file_ = scratch_.path() / "words.dat";
        Settings.Dictionary = file_.string();
    }
    void TearDown() override {
        UnloadDictionary();
        Settings = SettingsRecord{};
    }
    void Load(const Words& words) {
        std::string bytes;
        for (const auto& w : words) {
            bytes += w + "\r\n";
        }
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << bytes;
        UnloadDictionary();
        DictionaryBuffer.loaded = LoadDictionary();
        ASSERT_TRUE(DictionaryBuffer.loaded);
    }
    LetterModel Fresh() {
        LetterModel model;
        model.Build(DictionaryBuffer);
        return model;
    }

    testing::ScratchDir scratch_;
    std::filesystem::path file_;
};

const Words kIngWords = {"sing",  "ring",  "king",   "wing",   "bring", "thing",  "sting",
                         "swing", "cling", "fling",  "going",  "doing", "being",  "seeing",
                         "bold",  "cold",  "sold",   "mold",   "hand",  "band",   "sand",
                         "stand", "brand", "cattle", "settle", "kettle"};

TEST_F(LetterModelTest, LettersFollowTheirNeighboursAndPlaces) {
    Load(kIngWords);
    const LetterModel model = Fresh();
    EXPECT_EQ(model.words(), kIngWords.size());
    struct Case {
        const char* pattern;
        const char* offered;
        char top;
    };
    const Case cases[] = {
        // Between z and ng, of the offered letters: i (…ing) before a (…ang never seen).
        {"z.ng", "aeiou", 'i'},
        // The end after "in": g.
        {"zin.", "bdgkt", 'g'},
        // The start before "old": b, c, m and s end in old alike, and s starts most words.
        {".old", "bcmsx", 's'},
        // Between a and d: n (hand, band, sand), though r and t follow a in other words.
        {"ha.d", "nrt", 'n'},
    };
    for (const Case& c : cases) {
        const auto chances = model.Chances(c.pattern, Set(c.offered));
        EXPECT_EQ(Top(chances), c.top) << c.pattern;
        for (char k = 'a'; k <= 'z'; ++k) {
            const bool open = std::string_view(c.offered).find(k) != std::string_view::npos &&
                              std::string_view(c.pattern).find(k) == std::string_view::npos;
            if (!open) {
                EXPECT_EQ(chances[static_cast<size_t>(k - 'a')], 0.0) << c.pattern << " " << k;
            }
            EXPECT_GE(chances[static_cast<size_t>(k - 'a')], 0.0);
            EXPECT_LE(chances[static_cast<size_t>(k - 'a')], 1.0);
        }
    }
    // Nothing unrevealed, or nothing offered: no letter has a chance.
    EXPECT_EQ(model.Chances("sing", kAll), (std::array<double, 26>{}));
    EXPECT_EQ(model.Chances("s..g", 0), (std::array<double, 26>{}));
}

TEST_F(LetterModelTest, ARemovedWordLeavesTheModelAFreshBuildMakes) {
    Words words = kIngWords;
    words.insert(words.begin() + 3, "zing");
    words.push_back("zing");  // twice: both copies go
    words.push_back("Zinger");  // upper case: never counted
    Load(words);
    LetterModel model = Fresh();
    EXPECT_EQ(model.words(), kIngWords.size() + 2);
    const size_t memory = model.MemoryBytes();
    EXPECT_GT(memory, 0u);

    ASSERT_TRUE(RemoveWord("zing"));
    EXPECT_FALSE(model.Models(DictionaryBuffer));
    ASSERT_TRUE(model.Update(DictionaryBuffer));
    EXPECT_TRUE(model.Models(DictionaryBuffer));
    EXPECT_EQ(model.words(), kIngWords.size());

    Load(kIngWords);
    const LetterModel fresh = Fresh();
    for (const char* pattern : {"z.ng", ".ing", "zi..", "....", ".o.d", "s.....", "z..ger"}) {
        EXPECT_EQ(model.Chances(pattern, kAll), fresh.Chances(pattern, kAll)) << pattern;
    }
}

TEST_F(LetterModelTest, TheSharedModelFollowsLoadsAndRemovals) {
    Load(kIngWords);
    auto count = [] {
        return TheLetterModel.With(DictionaryBuffer,
                                   [](const LetterModel& m) { return m.words(); });
    };
    EXPECT_EQ(count(), kIngWords.size());
    // The editor's add: the file is saved with the word and loaded again.
    ASSERT_TRUE(SaveDictionary("zang"));
    Load([] {
        Words w = kIngWords;
        w.push_back("zang");
        return w;
    }());
    EXPECT_EQ(count(), kIngWords.size() + 1);
    ASSERT_TRUE(RemoveWord("sing"));
    EXPECT_EQ(count(), kIngWords.size());
    // Nothing loaded: nothing learned, no chance for any letter.
    UnloadDictionary();
    EXPECT_EQ(count(), 0u);
    EXPECT_EQ(TheLetterModel.With(DictionaryBuffer,
                                  [](const LetterModel& m) { return m.Chances("z.ng", kAll); }),
              (std::array<double, 26>{}));
}


TEST_F(LetterModelTest, AWordTheDictionaryLacksGetsTheModelsLetter) {
    Load(kIngWords);
    // No word fits z.ng: the stronger strategies play i, the default its vowel rule.
    const struct {
        HintStrategy strategy;
        char hint;
    } cases[] = {{HintStrategy::MostInOneWord, 'E'},
                 {HintStrategy::MostWords, 'E'},
                 {HintStrategy::FewestMisses, 'I'},
                 {HintStrategy::BestChance, 'I'}};
    for (const auto& c : cases) {
        VectorCandidateList list;
        EventLoopDispatcher ui;
        NoMessages messages;
        Engine engine(list, ui, messages);
        Settings.HintStrategy = static_cast<int>(c.strategy);
        LastPatterns.clear();
        LastState.clear();
        const SettledAnswer answer = ThinkUntilAnswered(
            engine, ui, MakeBoard("......", {"z.ng"}, "abcdefhijklmopqrstuvwxy"), 1ms, 10s);
        EXPECT_EQ(answer.result, SettleResult::Answered);
        EXPECT_EQ(HintLetter.load(), c.hint) << HintStrategyName(c.strategy);
    }
}

}  // namespace
}  // namespace tresmic

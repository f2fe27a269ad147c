/*
 * Tests the engine binding over a real Engine and its worker, a real event-loop dispatcher, and a
 * dictionary file in the temporary folder that each test writes or leaves absent. Think starts a
 * worker run. WaitForWorker then pumps the dispatcher, sampling the binding's letter target and
 * loaded state until EngineBusy turns false, so the tests check both what the binding reports
 * during a run and what it reports afterwards. The global Settings, DictionaryBuffer and
 * LetterTarget are reset around each test, since they are process-wide.
 */
#include "app/EngineBinding.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/BoardValues.h"
#include "engine/CandidateList.h"
#include "engine/Dictionary.h"
#include "engine/EventLoopDispatcher.h"
#include "engine/MessageDisplay.h"
#include "settings/Settings.h"

namespace tresmic {
namespace {

using namespace std::chrono_literals;


class EngineBindingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Settings = SettingsRecord{};
        dictionary_ = std::filesystem::temp_directory_path() / "tresmic_engine_binding.dat";
        // Removing any leftover file means each test starts with the dictionary missing unless it
        // writes one.
        std::filesystem::remove(dictionary_);
        Settings.Dictionary = dictionary_.string();
        UnloadDictionary();
        DictionaryBuffer.missing = false;
        LetterTarget = {-1, -1};
    }
    void TearDown() override {
        engine_.Shutdown();
        std::filesystem::remove(dictionary_);
        UnloadDictionary();
        DictionaryBuffer.missing = false;
        Settings = SettingsRecord{};
    }
    // Serves the worker's list calls until its run has ended; what the binding said meanwhile
    // is collected.
    void WaitForWorker() {
        // The ten-second deadline keeps a stuck worker from hanging the test; the assertion after
        // the loop then fails the test.
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (binding_.EngineBusy() && std::chrono::steady_clock::now() < deadline) {
            seen_targets_.push_back(binding_.LetterTarget());
            seen_loaded_.push_back(binding_.DictionaryLoaded());
            ui_.PumpFor(1ms);
        }
        ASSERT_FALSE(binding_.EngineBusy());
    }

    std::filesystem::path dictionary_;
    VectorCandidateList list_;
    EventLoopDispatcher ui_;
    NoMessages messages_;
    const BoardValues board_ = MakeBoard("......", {"c.t"}, "au", {100, 400});
    Engine engine_{list_, ui_, messages_};
    EngineBinding binding_{engine_};
    std::vector<Point> seen_targets_;
    std::vector<bool> seen_loaded_;
};

TEST_F(EngineBindingTest, AMissingDictionaryIsReportedOnceTheLoadingRunEnds) {
    binding_.Think(board_);
    WaitForWorker();
    EXPECT_TRUE(binding_.DictionaryMissing());
    EXPECT_FALSE(binding_.DictionaryLoaded());
    EXPECT_EQ(binding_.LetterTarget(), (Point{-1, -1}));
    for (bool loaded : seen_loaded_) {
        EXPECT_FALSE(loaded);
    }
}

TEST_F(EngineBindingTest, AFileWithoutWordsIsReportedEmptyOnceLoaded) {
    { std::ofstream out(dictionary_, std::ios::binary); }
    EXPECT_FALSE(binding_.DictionaryEmpty()) << "nothing is known before the first load";
    binding_.Think(board_);
    WaitForWorker();
    EXPECT_TRUE(binding_.DictionaryLoaded());
    EXPECT_TRUE(binding_.DictionaryEmpty());
    EXPECT_FALSE(binding_.DictionaryMissing());
}

TEST_F(EngineBindingTest, LoadingThenMatchingEndsWithTheLetterTarget) {
    {
        std::ofstream out(dictionary_, std::ios::binary);
        out << "cat\r\ncut\r\n";
    }
    binding_.Think(board_);
    WaitForWorker();
    EXPECT_TRUE(binding_.DictionaryLoaded());
    EXPECT_FALSE(binding_.DictionaryMissing());
    EXPECT_FALSE(binding_.DictionaryEmpty());

    // The first Think only loaded the dictionary; the second one matches, and the loaded samples
    // are taken afresh for it.
    seen_loaded_.clear();
    binding_.Think(board_);
    WaitForWorker();
    // While matching, the status reads "Thinking...", never "Loading dictionary...".
    for (bool loaded : seen_loaded_) {
        EXPECT_TRUE(loaded);
    }
    // The samples from both runs, kept together, show no target until a run has ended.
    for (const Point& p : seen_targets_) {
        EXPECT_EQ(p, (Point{-1, -1}));
    }
    const Point target = binding_.LetterTarget();
    // Either offered letter may be chosen as the target, so the check accepts both points.
    EXPECT_TRUE(target == LetterPoint('A', {100, 400}) || target == LetterPoint('U', {100, 400}))
        << target.x;
}

}  // namespace
}  // namespace tresmic

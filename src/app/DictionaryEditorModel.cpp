/*
 * Drives the dictionary editor's view over the shared DictionaryBuffer: prefix search, adding and
 * removing words, and switching the dictionary file. Changes first wait for the word engine to go
 * idle, handling the view's events in the meantime. After a save, the file name is shown again and
 * the buffer is unloaded or searched again. Results are kept sorted by ListsBefore, so a new word
 * can be inserted in its place.
 */
#include "app/DictionaryEditorModel.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "engine/Dictionary.h"
#include "settings/Config.h"
#include "settings/Settings.h"

namespace tresmic {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

bool IsEditableLength(size_t length) {
    // Words outside 3 to 6 letters are skipped by Search and refused by Add.
    return length >= 3 && length <= 6;
}

}  // namespace

DictionaryEditorModel::DictionaryEditorModel(DictionaryEditorView& view, BusyProbe busy)
    : view_(view), busy_(std::move(busy)) {}

bool DictionaryEditorModel::ListsBefore(const std::string& a, const std::string& b) {
    const std::string la = Lower(a);
    const std::string lb = Lower(b);
    // Case-insensitive order first, exact bytes breaking ties: "apple" comes before "Bee", and
    // "Bee" comes before "bee".
    return la != lb ? la < lb : a < b;
}

void DictionaryEditorModel::Open() {
    // A file without words gives every hint from guesses alone; say so before anything else.
    SetStatus(DictionaryBuffer.loaded && DictionaryBuffer.empty ? "Dictionary empty" : "Ready");
    ShowFileInUse();
}

// The file the engine reads: for the default name that is the user's copy once a save made one,
// not the shipped file it started from.
void DictionaryEditorModel::ShowFileInUse() {
    fileShown_ = DictionaryPath();
    view_.ShowFileName(fileShown_);
}

void DictionaryEditorModel::SetStatus(const std::string& text) {
    status_ = text;
    view_.ShowStatus(text);
}

void DictionaryEditorModel::OnMouseMoved() {
    if (DictionaryBuffer.missing) {
        SetStatus("Dictionary missing");
    }
}

void DictionaryEditorModel::Search() {
    if (!DictionaryBuffer.loaded) {
        return;
    }
    const std::string typed = view_.TypedWord();
    if (typed.empty()) {
        return;
    }
    results_.clear();
    ForEachWord(DictionaryBuffer, [&](std::string_view w) {
        if (!IsEditableLength(w.size())) {
            return;
        }
        // Typed capitals find nothing: the stored word is compared in lower case.
        if (Lower(std::string(w)).compare(0, typed.size(), typed) == 0) {
            results_.emplace_back(w);
        }
    });
    std::sort(results_.begin(), results_.end(), ListsBefore);
    // A single match is shown already selected (index 0); otherwise nothing is selected.
    view_.ShowResults(results_, results_.size() == 1 ? 0 : -1);
}

bool DictionaryEditorModel::WaitForIdleEngine() {
    if (!busy_()) {
        return true;
    }
    const std::string before = status_;
    SetStatus("Waiting for the word engine...");
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(kEngineWaitMs);
    // Polls about every 2 ms, handling the view's events, until the engine is free or
    // kEngineWaitMs has passed.
    while (busy_() && std::chrono::steady_clock::now() - start < limit) {
        view_.HandleEvents(10);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (busy_()) {
        SetStatus("Word engine busy - try again");
        return false;
    }
    // After a successful wait, the status from before the wait comes back.
    SetStatus(before);
    return true;
}

void DictionaryEditorModel::Add() {
    // The wait may end with the engine having dropped the block: look again after it.
    if (!DictionaryBuffer.loaded || !WaitForIdleEngine() || !DictionaryBuffer.loaded) {
        return;
    }
    const std::string word = view_.TypedWord();
    const std::string lower = Lower(word);
    // The duplicate check looks only at the last search's results, ignoring case.
    const bool listed = std::any_of(results_.begin(), results_.end(),
                                    [&](const std::string& r) { return Lower(r) == lower; });
    if (!IsEditableLength(word.size())) {
        SetStatus("3 to 6 letter words only");
    } else if (listed) {
        SetStatus(word + " - Already in dictionary");
    } else if (SaveDictionary(word)) {
        SetStatus("Added - " + word);
        UnloadDictionary();
        ShowFileInUse();
        // upper_bound with the same order keeps results_ sorted; the word goes after any entry
        // that compares equal.
        results_.insert(std::upper_bound(results_.begin(), results_.end(), word, ListsBefore),
                        word);
        view_.AddResult(word);
    } else {
        SetStatus("Word not added - save error");
    }
}

void DictionaryEditorModel::Remove() {
    if (!DictionaryBuffer.loaded) {
        return;
    }
    const std::optional<std::string> selected = view_.SelectedResult();
    if (!selected) {
        SetStatus("Select a word to remove");
        return;
    }
    if (!WaitForIdleEngine() || !DictionaryBuffer.loaded) {
        return;
    }
    const std::string& word = *selected;
    // When RemoveWord fails, nothing is saved and the list stays as it is.
    if (!RemoveWord(word)) {
        SetStatus(word + " - not in dictionary");
        return;
    }
    if (SaveDictionary("")) {
        SetStatus("Removed - " + word);
        ShowFileInUse();
        // Running the search again with the typed word refreshes the list without the removed
        // word.
        Search();
    }
}

void DictionaryEditorModel::ChangeFile() {
    const std::optional<std::string> chosen = view_.ChooseDictionaryFile();
    if (!chosen || !WaitForIdleEngine()) {
        return;
    }
    // The setting changes in memory first; a failed config write is only reported on stderr, and
    // the new file is still used for this run.
    Settings.Dictionary = *chosen;
    const CConfig config;
    if (!config.Write(keys::Dictionary, *chosen)) {
        std::fprintf(stderr, "tresmic: the dictionary setting could not be written to %s\n",
                     config.path().c_str());
    }
    // This is compared before ShowFileInUse updates fileShown_; choosing the file already shown
    // keeps the loaded buffer.
    const bool other = *chosen != fileShown_;
    ShowFileInUse();
    if (other) {
        UnloadDictionary();
    }
    // The list, the typed word and the status are reset whichever file was chosen.
    results_.clear();
    view_.ShowResults(results_, -1);
    view_.ClearWord();
    SetStatus("Ready");
}

}  // namespace tresmic

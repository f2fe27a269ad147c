// Loading the dictionary block against the usual ways of reading a word file: the bare read of the
// same bytes (the floor: what the disk cache and the copy cost) and a line-by-line read into a
// vector of strings. Counters: MB/s; compare the ratios printed by bench/run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Dictionary.h"
#include "settings/Settings.h"

namespace {

namespace fs = std::filesystem;

// About 64 MB of CR LF words: the system word list repeated, or made-up words without it.
const std::string& WordFile() {
    // The lambda runs once per process, so the file is written on the first call and every later
    // call returns the same path.
    static const std::string path = [] {
        const fs::path file = fs::temp_directory_path() / "tresmic-bench-dictionary.dat";
        std::vector<std::string> words;
        std::ifstream list("/usr/share/dict/american-english");
        for (std::string w; std::getline(list, w);) {
            words.push_back(w);
        }
        // With no system word list, or an empty one, made-up words of a "w" and a number stand in
        // for it.
        if (words.empty()) {
            for (int i = 0; i < 100000; ++i) {
                words.push_back("w" + std::to_string(i * 7919 % 1000003));
            }
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        size_t written = 0;
        // Words are written in turn, starting again from the first when the list runs out, until
        // at least 64 MiB is written; each word counts its length plus 2 for CR LF, so "cat" adds
        // 5 bytes.
        for (size_t i = 0; written < (size_t{64} << 20); ++i) {
            const std::string& w = words[i % words.size()];
            out << w << "\r\n";
            written += w.size() + 2;
        }
        return file.string();
    }();
    return path;
}

// Bytes per iteration are the file's size, so Google Benchmark can derive MB/s from the iteration
// count.
void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(fs::file_size(WordFile())));
}

void BM_LoadDictionary(benchmark::State& state) {
    tresmic::Settings.Dictionary = WordFile();
    for (auto _ : state) {
        // The loaded flag takes the load's result, so a failed load ends the run with an error
        // instead of timing nothing.
        tresmic::DictionaryBuffer.loaded = tresmic::LoadDictionary();
        if (!tresmic::DictionaryBuffer.loaded) {
            state.SkipWithError("load failed");
            break;
        }
        benchmark::DoNotOptimize(tresmic::DictionaryBuffer.text.get());
        // Unloading inside the loop makes each iteration load the whole file from scratch.
        tresmic::UnloadDictionary();
    }
    SetBytes(state);
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

void BM_Peer_ReadWholeFile(benchmark::State& state) {
    const size_t size = fs::file_size(WordFile());
    for (auto _ : state) {
        std::unique_ptr<char[]> bytes(new char[size + 1]);
        std::FILE* file = std::fopen(WordFile().c_str(), "rb");
        const size_t got = std::fread(bytes.get(), 1, size, file);
        std::fclose(file);
        benchmark::DoNotOptimize(got);
        benchmark::DoNotOptimize(bytes.get());
    }
    SetBytes(state);
}
BENCHMARK(BM_Peer_ReadWholeFile)->Unit(benchmark::kMillisecond);

void BM_Peer_GetlineIntoVector(benchmark::State& state) {
    for (auto _ : state) {
        // Binary mode keeps the CR of each CR LF, so it is stripped by hand below, as a loader
        // would have to.
        std::ifstream in(WordFile(), std::ios::binary);
        std::vector<std::string> words;
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            words.push_back(std::move(line));
        }
        benchmark::DoNotOptimize(words.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_Peer_GetlineIntoVector)->Unit(benchmark::kMillisecond);

void BM_SaveDictionary(benchmark::State& state) {
    // Saving writes to a copy, so the shared word file the other benchmarks read stays as written.
    const fs::path copy = fs::path(WordFile()).replace_extension(".save.dat");
    fs::copy_file(WordFile(), copy, fs::copy_options::overwrite_existing);
    tresmic::Settings.Dictionary = copy.string();
    // The load happens once, outside the loop, so only the saves are timed.
    tresmic::DictionaryBuffer.loaded = tresmic::LoadDictionary();
    for (auto _ : state) {
        if (!tresmic::SaveDictionary("")) {
            state.SkipWithError("save failed");
            break;
        }
    }
    tresmic::UnloadDictionary();
    SetBytes(state);
    // The copy is removed once the run ends, whether it passed or failed.
    fs::remove(copy);
}
BENCHMARK(BM_SaveDictionary)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

#pragma once
// The 500,000-word dictionary the hint benchmarks use: Debian's huge word list (lower-case ASCII
// words), topped up with made-up words of 3-9 letters; written once per run into the temp folder.
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

inline const std::string& DictionaryFile() {
    constexpr size_t kWords = 500000;
    static const std::string path = [] {
        const std::filesystem::path file =
            std::filesystem::temp_directory_path() / "tresmic-bench-500k.dat";
        std::set<std::string> seen;
        std::vector<std::string> words;
        std::ifstream list("/usr/share/dict/american-english-huge");
        for (std::string w; std::getline(list, w) && words.size() < kWords;) {
            bool lower = !w.empty();
            for (const char c : w)
                lower = lower && c >= 'a' && c <= 'z';
            if (lower && seen.insert(w).second)
                words.push_back(w);
        }
        std::mt19937 gen(12345);
        std::uniform_int_distribution<int> len(3, 9);
        std::uniform_int_distribution<int> letter(0, 25);
        while (words.size() < kWords) {
            std::string w(static_cast<size_t>(len(gen)), 'a');
            for (char& c : w)
                c = static_cast<char>('a' + letter(gen));
            if (seen.insert(w).second)
                words.push_back(w);
        }
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        for (const auto& w : words)
            out << w << "\r\n";
        return file.string();
    }();
    return path;
}

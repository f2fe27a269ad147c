#include "engine/EndGame.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>

namespace tresmic {

namespace {

// Chances closer than this are equal: sums taken in another order differ in their last bits, and
// a tie must go to the letter met first.
constexpr double kTie = 1e-12;

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Values of states by a 128-bit key: the sums of two random numbers per candidate (so a set's
// key is the same whatever the order its words come in) with the misses left mixed in. Two sets
// share a key with a chance near 2^-128 per pair, far below any other error of the program.
class ValueTable {
  public:
    const double* Find(uint64_t a, uint64_t b) const {
        b |= (a == 0 && b == 0) ? 1 : 0;
        if (slots_.empty()) {
            return nullptr;
        }
        for (size_t i = a & mask_;; i = (i + 1) & mask_) {
            const Slot& s = slots_[i];
            if (s.a == 0 && s.b == 0) {
                return nullptr;
            }
            if (s.a == a && s.b == b) {
                return &s.value;
            }
        }
    }
    void Put(uint64_t a, uint64_t b, double value) {
        b |= (a == 0 && b == 0) ? 1 : 0;
        if ((count_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        for (size_t i = a & mask_;; i = (i + 1) & mask_) {
            Slot& s = slots_[i];
            if (s.a == 0 && s.b == 0) {
                s = {a, b, value};
                ++count_;
                return;
            }
            if (s.a == a && s.b == b) {
                s.value = value;
                return;
            }
        }
    }
    size_t size() const { return count_; }

  private:
    // A key of two zeros marks an empty slot; Put moves a real one off it.
    struct Slot {
        uint64_t a = 0, b = 0;
        double value = 0.0;
    };
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const Slot& s : old) {
            if (s.a != 0 || s.b != 0) {
                Put(s.a, s.b, s.value);
            }
        }
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

// A set of candidates of one hidden word: indexes into that word's list, and its key.
struct SetView {
    const uint32_t* data = nullptr;
    uint32_t size = 0;
    uint64_t a = 0, b = 0;
};

// The candidates of one set that show a letter at the same positions (mask 0: nowhere).
struct Part {
    uint16_t mask = 0;
    uint32_t begin = 0, size = 0;
    uint64_t a = 0, b = 0;
};

// Each letter played is new and splits a set, so no game is longer than this.
constexpr size_t kMaxDepth = 28;

}  // namespace

struct EndGame::Search {
    Search(const std::vector<std::vector<std::array<uint16_t, 26>>>& positions_in,
           LetterSet offered_in, size_t budget_in, size_t& work_in)
        : positions(positions_in), offered(offered_in), budget(budget_in), work(work_in) {}
    const std::vector<std::vector<std::array<uint16_t, 26>>>& positions;
    LetterSet offered;
    size_t budget;
    size_t& work;
    // Per hidden word, per candidate: the two key numbers and the letters.
    std::vector<std::vector<std::array<uint64_t, 2>>> keys;
    std::vector<std::vector<LetterSet>> letters;
    ValueTable values;
    bool over = false;

    // What one depth of the search works in: the parts of each set for the letter being tried,
    // the candidates sorted into them, and the sets of the answer being followed.
    struct Frame {
        std::vector<std::vector<uint32_t>> sorted;
        std::vector<std::vector<Part>> parts;
        std::vector<SetView> next;
    };
    std::array<Frame, kMaxDepth> frames;
    std::vector<uint16_t> part_of;

    // The best chance from the sets with lives misses left; at the top it also names the letter.
    double Value(const SetView* sets, int lives, size_t depth, size_t* letter,
                 const std::vector<size_t>* order);
    // Sorts each set's candidates into parts by where letter k stands in them; false when no
    // set splits.
    bool Split(const SetView* sets, size_t k, Frame& frame);
    // Adds up the chances over the joint answers of the sets from w on; stops (cut) once the
    // letter cannot beat bound any more.
    void Joint(Frame& frame, size_t w, double share, bool missed, int lives, size_t depth,
               double& sum, double& done, double bound, bool& cut);
};

EndGame::EndGame(const std::vector<std::vector<std::string_view>>& sets, LetterSet offered,
                 size_t budget)
    : offered_(offered & kLowerLetters), budget_(budget), search_(new Search(positions_, offered_, budget_, work_)) {
    uint64_t seed = 0x5EED;
    for (const auto& s : sets) {
        auto& positions = positions_.emplace_back();
        auto& keys = search_->keys.emplace_back();
        auto& letters = search_->letters.emplace_back();
        for (const std::string_view word : s) {
            std::array<uint16_t, 26> p{};
            for (size_t j = 0; j < word.size() && j < 16; ++j) {
                const char c = word[j];
                if (c >= 'a' && c <= 'z') {
                    p[static_cast<size_t>(c - 'a')] |= static_cast<uint16_t>(1u << j);
                }
            }
            positions.push_back(p);
            keys.push_back({SplitMix(seed), SplitMix(seed)});
            letters.push_back(LettersOf(word) & kLowerLetters);
        }
    }
    for (Search::Frame& f : search_->frames) {
        f.sorted.resize(sets.size());
        f.parts.resize(sets.size());
        f.next.resize(sets.size());
    }
}

EndGame::~EndGame() {
    delete search_;
}

size_t EndGame::states() const {
    return search_->values.size();
}

double EndGame::Search::Value(const SetView* sets, int lives, size_t depth, size_t* letter,
                              const std::vector<size_t>* order) {
        const size_t n_sets = positions.size();
        const bool top = letter != nullptr;
        double combinations = 1.0;
        uint64_t a = 0x9E3779B97F4A7C15ull * static_cast<uint64_t>(lives);
        uint64_t b = static_cast<uint64_t>(lives);
        for (size_t w = 0; w < n_sets; ++w) {
            combinations *= sets[w].size;
            a += sets[w].a;
            b += sets[w].b;
        }
        if (combinations <= 1.0) {
            return 1.0;
        }
        if (!top) {
            // Every letter that splits a set shrinks the combinations, and a miss costs one of
            // them at least: with no more combinations than lives the game cannot be lost.
            if (combinations <= lives) {
                return 1.0;
            }
            if (const double* known = values.Find(a, b)) {
                return *known;
            }
        }
        if (depth + 1 >= kMaxDepth) {
            return 0.0;  // cannot happen: every letter played splits a set
        }

        // How likely each letter is to miss everywhere, for the order of the tries and the bound.
        std::array<double, 26> miss{};
        miss.fill(1.0);
        size_t words = 0;
        for (size_t w = 0; w < n_sets; ++w) {
            std::array<uint32_t, 26> with{};
            const auto& word_letters = letters[w];
            for (uint32_t i = 0; i < sets[w].size; ++i) {
                for (LetterSet rest = word_letters[sets[w].data[i]] & offered; rest != 0;
                     rest &= rest - 1) {
                    ++with[static_cast<size_t>(__builtin_ctz(rest))];
                }
            }
            for (size_t k = 0; k < 26; ++k) {
                miss[k] *= 1.0 - static_cast<double>(with[k]) / sets[w].size;
            }
            words += sets[w].size;
        }
        std::array<size_t, 26> tries{};
        size_t n_tries = 0;
        if (order != nullptr) {
            LetterSet seen = 0;
            for (const size_t k : *order) {
                if (k < 26 && (seen >> k & 1) == 0) {
                    seen |= LetterSet{1} << k;
                    tries[n_tries++] = k;
                }
            }
            for (size_t k = 0; k < 26; ++k) {
                if ((seen >> k & 1) == 0) {
                    tries[n_tries++] = k;
                }
            }
        } else {
            for (size_t k = 0; k < 26; ++k) {
                tries[n_tries++] = k;
            }
            // Likely hits first: good values early let the bound cut the rest.
            std::stable_sort(tries.begin(), tries.end(),
                             [&](size_t x, size_t y) { return miss[x] < miss[y]; });
        }

        auto& frame = frames[depth];
        double best = 0.0;
        for (size_t t = 0; t < n_tries; ++t) {
            const size_t k = tries[t];
            if ((offered >> k & 1) == 0 || miss[k] >= 1.0) {
                continue;  // not offered, or sure to miss
            }
            // At the last life a miss loses: the chance of a hit bounds the letter's value, and
            // without an order the letters come in falling chance of a hit.
            if (lives == 1 && 1.0 - miss[k] <= best + kTie) {
                if (order == nullptr) {
                    break;
                }
                continue;
            }
            // The words sorted, and what trying a letter costs besides.
            work += words + 16;
            if (budget != 0 && work > budget) {
                over = true;
                return 0.0;
            }
            if (!Split(sets, k, frame)) {
                continue;  // every set shows it where it is known to be: nothing to learn
            }
            // A letter in every candidate of every set cannot miss and only tells: nothing is
            // lost by playing it first.
            const bool sure = !top && miss[k] <= 0.0;
            double sum = 0.0;
            double done = 0.0;
            bool cut = false;
            Joint(frame, 0, 1.0, true, lives, depth, sum, done, sure ? -1.0 : best, cut);
            if (over) {
                return 0.0;
            }
            if (sure) {
                best = sum;
                if (letter != nullptr) {
                    *letter = k;
                }
                break;
            }
            if (!cut && sum > best + kTie) {
                best = sum;
                if (letter != nullptr) {
                    *letter = k;
                }
                if (best >= 1.0 - kTie) {
                    break;
                }
            }
        }
        values.Put(a, b, best);
        return best;
    }

bool EndGame::Search::Split(const SetView* sets, size_t k, Frame& frame) {
        bool splits = false;
        for (size_t w = 0; w < positions.size(); ++w) {
            const auto& word_positions = positions[w];
            const auto& word_keys = keys[w];
            auto& parts = frame.parts[w];
            parts.clear();
            const SetView& set = sets[w];
            // Count the parts, then place the candidates.
            part_of.resize(set.size);
            for (uint32_t i = 0; i < set.size; ++i) {
                const uint16_t mask = word_positions[set.data[i]][k];
                size_t p = 0;
                while (p < parts.size() && parts[p].mask != mask) {
                    ++p;
                }
                if (p == parts.size()) {
                    parts.push_back(Part{mask, 0, 0, 0, 0});
                }
                ++parts[p].size;
                part_of[i] = static_cast<uint16_t>(p);
            }
            // The part without the letter first: it holds the misses, whose low values let the
            // bound cut a poor letter soonest.
            for (size_t p = 1; p < parts.size(); ++p) {
                if (parts[p].mask == 0) {
                    std::swap(parts[0], parts[p]);
                    for (uint32_t i = 0; i < set.size; ++i) {
                        if (part_of[i] == 0 || part_of[i] == p) {
                            part_of[i] = static_cast<uint16_t>(p - part_of[i]);
                        }
                    }
                    break;
                }
            }
            uint32_t begin = 0;
            for (Part& part : parts) {
                part.begin = begin;
                begin += part.size;
                part.size = 0;
            }
            auto& sorted = frame.sorted[w];
            sorted.resize(set.size);
            for (uint32_t i = 0; i < set.size; ++i) {
                Part& part = parts[part_of[i]];
                const uint32_t index = set.data[i];
                sorted[part.begin + part.size++] = index;
                part.a += word_keys[index][0];
                part.b += word_keys[index][1];
            }
            splits = splits || parts.size() > 1;
        }
        return splits;
    }

void EndGame::Search::Joint(Frame& frame, size_t w, double share, bool missed, int lives,
                            size_t depth, double& sum, double& done, double bound, bool& cut) {
        if (w == positions.size()) {
            const int left = missed ? lives - 1 : lives;
            if (left > 0) {
                sum += share * Value(frame.next.data(), left, depth + 1, nullptr, nullptr);
            }
            done += share;
            if (bound >= 0.0 && sum + (1.0 - done) <= bound + kTie) {
                cut = true;
            }
            return;
        }
        const auto& parts = frame.parts[w];
        uint32_t total = 0;
        for (const Part& part : parts) {
            total += part.size;
        }
        for (const Part& part : parts) {
            frame.next[w] = SetView{frame.sorted[w].data() + part.begin, part.size, part.a, part.b};
            Joint(frame, w + 1, share * part.size / total, missed && part.mask == 0, lives,
                  depth, sum, done, bound, cut);
            if (cut || over) {
                return;
            }
        }
    }

std::optional<EndGame::Choice> EndGame::Best(int lives, const std::vector<size_t>& order,
                                             const std::vector<std::vector<uint32_t>>* within) {
    if (lives <= 0 || (within != nullptr && within->size() != positions_.size())) {
        return Choice{};
    }
    std::vector<std::vector<uint32_t>> all(positions_.size());
    std::vector<SetView> sets(positions_.size());
    for (size_t w = 0; w < positions_.size(); ++w) {
        if (within != nullptr) {
            for (const uint32_t i : (*within)[w]) {
                if (i < positions_[w].size()) {
                    all[w].push_back(i);
                }
            }
        } else {
            all[w].resize(positions_[w].size());
            for (uint32_t i = 0; i < all[w].size(); ++i) {
                all[w][i] = i;
            }
        }
        for (const uint32_t i : all[w]) {
            sets[w].a += search_->keys[w][i][0];
            sets[w].b += search_->keys[w][i][1];
        }
        sets[w].data = all[w].data();
        sets[w].size = static_cast<uint32_t>(all[w].size());
        if (sets[w].size == 0) {
            return Choice{};
        }
    }
    size_t letter = 26;
    search_->over = false;
    const double chance = search_->Value(sets.data(), lives, 0, &letter, &order);
    if (search_->over) {
        return std::nullopt;
    }
    Choice choice;
    choice.chance = chance;
    if (letter < 26) {
        choice.letter = static_cast<char>('a' + letter);
    }
    return choice;
}

namespace {

// One node of a rule's game: the candidates still possible, the board and the letters left.
double RuleNode(const std::vector<std::string_view>& words, const std::vector<uint32_t>& set,
                const std::string& pattern, const std::string& offered, int lives,
                const LetterRule& rule) {
    const std::vector<char> letters = rule(pattern, offered);
    if (letters.empty()) {
        return 0.0;
    }
    double value = 0.0;
    for (const char c : letters) {
        const auto at = offered.find(c);
        if (at == std::string::npos) {
            continue;  // a letter no longer offered is no move: the game is lost
        }
        std::string rest = offered;
        rest.erase(at, 1);
        // Parts by the positions c takes.
        std::vector<std::pair<uint32_t, std::vector<uint32_t>>> parts;
        for (const uint32_t i : set) {
            uint32_t mask = 0;
            for (size_t j = 0; j < words[i].size(); ++j) {
                if (words[i][j] == c) {
                    mask |= uint32_t{1} << j;
                }
            }
            auto it = std::find_if(parts.begin(), parts.end(),
                                   [&](const auto& p) { return p.first == mask; });
            if (it == parts.end()) {
                parts.push_back({mask, {}});
                it = parts.end() - 1;
            }
            it->second.push_back(i);
        }
        for (const auto& [mask, part] : parts) {
            const int left = mask == 0 ? lives - 1 : lives;
            if (left <= 0) {
                continue;
            }
            std::string next = pattern;
            for (size_t j = 0; j < next.size(); ++j) {
                if (mask >> j & 1) {
                    next[j] = c;
                }
            }
            const double share = static_cast<double>(part.size()) / static_cast<double>(set.size());
            value += share * (next.find('.') == std::string::npos
                                  ? 1.0
                                  : RuleNode(words, part, next, rest, left, rule));
        }
    }
    return value / static_cast<double>(letters.size());
}

}  // namespace

namespace {

struct OpeningEntry {
    size_t length;
    size_t words;
    uint64_t fingerprint;
    const char* key;
    char letter;
};

constexpr OpeningEntry kOpening[] = {
#include "engine/EndGameOpening.inc"
    {0, 0, 0, "", '\0'},
};

uint64_t WordHash(std::string_view word) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : word) {
        h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    }
    return SplitMix(h);
}

// Whether the block's words of each length are those an opening was computed for, worked out
// once per load and per removal.
class OpeningCheck {
  public:
    bool Matches(const WordIndex& index, const DictionaryBlock& block, size_t length,
                 size_t words, uint64_t fingerprint) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (block.text.get() != text_ || block.generation != generation_ ||
            block.removals != removals_) {
            known_.clear();
            text_ = block.text.get();
            generation_ = block.generation;
            removals_ = block.removals;
        }
        auto found = known_.find(length);
        if (found == known_.end()) {
            // Summed over the entries, so a word listed twice makes it differ, as it should:
            // the opening counted each word once.
            size_t count = 0;
            uint64_t sum = 0;
            const char* text = block.text.get();
            for (const IndexedWord& w : index.WordsOfLength(length)) {
                if (text[w.offset] != '\0') {
                    ++count;
                    sum += WordHash(std::string_view(text + w.offset, length));
                }
            }
            found = known_.emplace(length, std::make_pair(count, sum)).first;
        }
        return found->second.first == words && found->second.second == fingerprint;
    }

  private:
    std::mutex mutex_;
    const char* text_ = nullptr;
    uint64_t generation_ = 0;
    uint64_t removals_ = 0;
    std::map<size_t, std::pair<size_t, uint64_t>> known_;
};

OpeningCheck g_opening_check;

}  // namespace

uint64_t WordsFingerprint(const std::vector<std::string_view>& words) {
    uint64_t sum = 0;
    for (const std::string_view w : words) {
        sum += WordHash(w);
    }
    return sum;
}

std::string OpeningKey(std::string_view pattern, std::string_view offered) {
    std::string key(pattern);
    key += ':';
    for (char c = 'a'; c <= 'z'; ++c) {
        if (offered.find(c) == std::string_view::npos) {
            key += c;
        }
    }
    return key;
}

std::optional<char> OpeningLetter(const WordIndex& index, const DictionaryBlock& block,
                                  std::string_view pattern, std::string_view offered) {
    if (block.text == nullptr || !index.Indexes(block)) {
        return std::nullopt;
    }
    const std::string key = OpeningKey(pattern, offered);
    for (const OpeningEntry& e : kOpening) {
        if (e.length == pattern.size() && key == e.key) {
            if (!g_opening_check.Matches(index, block, e.length, e.words, e.fingerprint) ||
                offered.find(e.letter) == std::string_view::npos) {
                return std::nullopt;
            }
            return e.letter;
        }
    }
    return std::nullopt;
}

double RuleWinChance(const std::vector<std::string_view>& words, int lives, const LetterRule& rule) {
    if (words.empty() || lives <= 0) {
        return 0.0;
    }
    std::vector<uint32_t> all(words.size());
    for (uint32_t i = 0; i < all.size(); ++i) {
        all[i] = i;
    }
    return RuleNode(words, all, std::string(words.front().size(), '.'),
                    "abcdefghijklmnopqrstuvwxyz", lives, rule);
}

}  // namespace tresmic

/*
 * Computes layout positions for the practice game from the constants in the header: letter cells
 * on a 13-column grid, word tiles in rows or in a column, each row's sideways shift, and the
 * tokens a game earns.
 */
#include "PracticeLayout.h"

namespace tresmic::practice {

Box LetterCell(int index) {
    // Letters fill rows of 13, so index 14 ('o') is at column 1, row 1: x = 382 + 25 - 12 = 395, y
    // = 386 + 29 - 14 = 401.
    const int col = index % 13;
    const int row = index / 13;
    return {kLetterA.x + col * kCellWidth - kCellWidth / 2,
            kLetterA.y + row * kCellHeight - kCellHeight / 2, kCellWidth, kCellHeight};
}

int WordJitter(const std::string& word, int row) {
    int h = 0;
    for (char c : word) {
        // The hash stays below 9973 and never goes negative. For example, "a" in row 0 gives 97 %
        // 49 - 24 = 24, so the shift is always within -24 to 24.
        h = (h * 31 + static_cast<unsigned char>(c)) % 9973;
    }
    return (h + 17 * row) % (2 * kWordJitter + 1) - kWordJitter;
}

std::vector<std::vector<Box>> TileBoxes(const std::vector<std::string>& words, bool column) {
    std::vector<std::vector<Box>> out;
    if (column) {
        // Only the first word is laid out as a column. Tiles step 2 px right and 25 px down; left
        // is moved back by n - 1 to allow for that drift, and shorter words start 12 px lower for
        // each missing letter.
        const int n = words.empty() ? 0 : static_cast<int>(words[0].size());
        const int left = kWordsCentreX - kTileWhiteSize / 2 - (n - 1);
        const int top = kColumnTop + (kMaxWordLength - n) * kColumnTopStep;
        std::vector<Box> tiles;
        for (int k = 0; k < n; ++k) {
            // The -1 turns a white square's corner into its sprite's corner, one outline pixel
            // out.
            tiles.push_back({left + kColumnTileDrift * k - 1, top + kColumnTilePitch * k - 1,
                             kTileSize, kTileSize});
        }
        out.push_back(tiles);
        return out;
    }
    const int m = static_cast<int>(words.size());
    // Fewer rows are centred vertically; for example, two rows start at 70 + 2 * 24 = 118.
    const int first_top = kWordsTop + (kMaxWords - m) * (kRowPitch / 2);
    for (int i = 0; i < m; ++i) {
        const int n = static_cast<int>(words[i].size());
        const int width = kRowTilePitch * (n - 1) + kTileWhiteSize;
        const int left = kWordsCentreX - width / 2 + WordJitter(words[i], i);
        const int highest = first_top + kRowPitch * i;
        std::vector<Box> tiles;
        for (int k = 0; k < n; ++k) {
            // Each tile stands 2 px higher than the one to its left, so the last tile sits at
            // highest.
            const int top = highest + kRowTileRise * (n - 1 - k);
            tiles.push_back({left + kRowTilePitch * k - 1, top - 1, kTileSize, kTileSize});
        }
        out.push_back(tiles);
    }
    return out;
}

int TokensWon(const std::vector<std::string>& words, int wrong, bool won) {
    if (!won) {
        return 0;
    }
    int letters = 0;
    for (const std::string& w : words) {
        letters += static_cast<int>(w.size());
    }
    // For example, "cat" and "dog" (6 letters) with 2 wrong guesses give 10 + 12 + 20 = 42.
    return 10 + 2 * letters + 5 * (kMaxWrong - wrong);
}

}  // namespace tresmic::practice

/*
 * Finds a template in a haystack whose colours are moved by a constant amount per channel, and
 * undoes such a move. FindShiftedTemplate guesses each candidate's shift from one anchor pixel and
 * rejects quickly against that guess. It then measures the shift as a per-channel median and
 * accepts when every byte lies within noise of the shifted template. FindInkShiftedTemplate takes
 * its shift from the first dark ink pixel alone and judges the other pixels more loosely.
 * UndoColourShift subtracts a ChannelOffset through lookup tables. Shifts are held blue, green,
 * red internally and reported red, green, blue.
 */
#include "vision/ColourShift.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace tresmic {

namespace {

// Stored blue, green, red.
using Shift3 = std::array<int, 3>;

// The level a shifted channel reaches, saturated at 0 and 255.
int Shifted(int level, int shift) { return std::clamp(level + shift, 0, 255); }

// The pixel of the needle whose channels no shift of the range can saturate: its difference
// gives a candidate's shift before the rest is compared.
int AnchorPixel(const PixelBuffer& needle, int reach) {
    // Pixels are numbered row by row: index i is column i % width of row i / width.
    for (int i = 0; i < needle.width() * needle.height(); ++i) {
        const uint8_t* p = needle.scanline(i / needle.width()) + 3 * (i % needle.width());
        // Example: a reach of 20 needs every channel to lie in 20..235.
        if (std::all_of(p, p + 3, [reach](uint8_t v) { return v >= reach && v <= 255 - reach; })) {
            return i;
        }
    }
    // When no pixel qualifies, the first pixel serves as the anchor.
    return 0;
}

// The shift of each channel as the median difference over the needle's pixels that no shift
// of the range saturates; 0 for a channel without such pixels.
Shift3 MedianShift(const PixelBuffer& haystack, const PixelBuffer& needle, int ox, int oy,
                   int reach) {
    Shift3 out{};
    std::vector<int> differences;
    for (int c = 0; c < 3; ++c) {
        differences.clear();
        for (int y = 0; y < needle.height(); ++y) {
            const uint8_t* n = needle.scanline(y);
            const uint8_t* h = haystack.scanline(oy + y) + 3 * ox;
            for (int x = 0; x < needle.width(); ++x) {
                const int v = n[3 * x + c];
                // Saturated values are left out because a clamped difference is smaller than the
                // true shift and would pull the median.
                if (v >= reach && v <= 255 - reach) {
                    differences.push_back(h[3 * x + c] - v);
                }
            }
        }
        if (!differences.empty()) {
            // nth_element puts the middle value in place; with an even count it takes the upper
            // middle, so {3, 5, 5, 9} gives index 2, which is 5.
            auto mid = differences.begin() + static_cast<long>(differences.size() / 2);
            std::nth_element(differences.begin(), mid, differences.end());
            out[static_cast<size_t>(c)] = *mid;
        }
    }
    return out;
}

// The largest difference between the needle shifted and the haystack at the offset, stopping
// as soon as it exceeds limit.
int Residual(const PixelBuffer& haystack, const PixelBuffer& needle, int ox, int oy,
             const Shift3& shift, int limit) {
    int worst = 0;
    for (int y = 0; y < needle.height(); ++y) {
        const uint8_t* n = needle.scanline(y);
        const uint8_t* h = haystack.scanline(oy + y) + 3 * ox;
        for (int i = 0; i < 3 * needle.width(); ++i) {
            // i runs over the bytes of the row, so i % 3 picks the channel's shift.
            worst = std::max(worst, std::abs(h[i] - Shifted(n[i], shift[static_cast<size_t>(i % 3)])));
            // On an early exit the result only shows that limit was exceeded, not the true
            // maximum.
            if (worst > limit) {
                return worst;
            }
        }
    }
    return worst;
}

}  // namespace

std::optional<ShiftedMatch> FindShiftedTemplate(const PixelBuffer& haystack, const PixelBuffer& needle,
                                                const Rect& region, int max_shift, int noise) {
    const int wn = needle.width();
    const int hn = needle.height();
    // An empty needle has no anchor, so nothing matches.
    if (wn == 0 || hn == 0) {
        return std::nullopt;
    }
    const int left = std::max(0, region.left);
    const int top = std::max(0, region.top);
    // right and bottom are the last offsets where the needle fits inside both the region and the
    // haystack. Example: width 100, region right 99, needle width 10 gives 90. A needle larger
    // than this leaves the loops empty.
    const int right = std::min(region.right, haystack.width() - 1) - wn + 1;
    const int bottom = std::min(region.bottom, haystack.height() - 1) - hn + 1;
    // A shift of up to max_shift plus noise of up to noise keeps the anchor's difference within
    // reach.
    const int reach = max_shift + noise;
    const int anchor = AnchorPixel(needle, reach);
    const int ax = anchor % wn;
    const int ay = anchor / wn;
    const uint8_t* a = needle.scanline(ay) + 3 * ax;
    for (int oy = top; oy <= bottom; ++oy) {
        for (int ox = left; ox <= right; ++ox) {
            const uint8_t* h = haystack.scanline(oy + ay) + 3 * (ox + ax);
            Shift3 guess{};
            bool near = true;
            for (int c = 0; c < 3 && near; ++c) {
                guess[static_cast<size_t>(c)] = h[c] - a[c];
                // A candidate is dropped as soon as any channel of the anchor differs by more than
                // reach.
                near = std::abs(guess[static_cast<size_t>(c)]) <= reach;
            }
            // The anchor's own noise is in the guess: twice the noise then, measured again below.
            if (!near || Residual(haystack, needle, ox, oy, guess, 2 * noise) > 2 * noise) {
                continue;
            }
            // Measured again over all unsaturated pixels, so a noisy anchor does not decide the
            // shift.
            const Shift3 shift = MedianShift(haystack, needle, ox, oy, reach);
            if (std::any_of(shift.begin(), shift.end(),
                            [max_shift](int s) { return std::abs(s) > max_shift; })) {
                continue;
            }
            const int residual = Residual(haystack, needle, ox, oy, shift, noise);
            if (residual > noise) {
                continue;
            }
            // Returns the first offset in row order that passes. The point is the needle's centre,
            // so offset (40, 10) with a 9 x 5 needle gives (44, 12), and the shift is reordered to
            // red, green, blue.
            return ShiftedMatch{{ox + wn / 2, oy + hn / 2}, {shift[2], shift[1], shift[0]}, residual};
        }
    }
    return std::nullopt;
}

std::optional<ShiftedMatch> FindInkShiftedTemplate(const PixelBuffer& haystack, const PixelBuffer& needle,
                                                   const Rect& region, int tolerance, int max_ink_shift) {
    // A pixel whose brightest channel is at most this value counts as ink.
    constexpr int kInk = 0x60;
    const int wn = needle.width();
    const int hn = needle.height();
    // The ink pixels, and the first of them, whose difference gives a candidate's shift.
    std::vector<bool> ink(static_cast<size_t>(wn) * static_cast<size_t>(hn));
    int anchor = -1;
    for (int i = 0; i < wn * hn; ++i) {
        const uint8_t* p = needle.scanline(i / wn) + 3 * (i % wn);
        ink[static_cast<size_t>(i)] = std::max({p[0], p[1], p[2]}) <= kInk;
        if (ink[static_cast<size_t>(i)] && anchor < 0) {
            anchor = i;
        }
    }
    // Also gives nothing when the needle has no ink pixel to anchor the shift.
    if (wn == 0 || hn == 0 || anchor < 0) {
        return std::nullopt;
    }
    const int left = std::max(0, region.left);
    const int top = std::max(0, region.top);
    const int right = std::min(region.right, haystack.width() - 1) - wn + 1;
    const int bottom = std::min(region.bottom, haystack.height() - 1) - hn + 1;
    const uint8_t* a = needle.scanline(anchor / wn) + 3 * (anchor % wn);
    for (int oy = top; oy <= bottom; ++oy) {
        for (int ox = left; ox <= right; ++ox) {
            const uint8_t* h0 = haystack.scanline(oy + anchor / wn) + 3 * (ox + anchor % wn);
            Shift3 shift{};
            bool near = true;
            for (int c = 0; c < 3 && near; ++c) {
                shift[static_cast<size_t>(c)] = h0[c] - a[c];
                // Only the anchor sets the shift here; there is no median step.
                near = std::abs(shift[static_cast<size_t>(c)]) <= max_ink_shift;
            }
            int worst = 0;
            for (int y = 0; y < hn && near; ++y) {
                const uint8_t* n = needle.scanline(y);
                const uint8_t* h = haystack.scanline(oy + y) + 3 * ox;
                for (int x = 0; x < wn && near; ++x) {
                    const bool is_ink = ink[static_cast<size_t>(y * wn + x)];
                    for (int c = 0; c < 3 && near; ++c) {
                        const int s = shift[static_cast<size_t>(c)];
                        // Ink pixels must match the shifted template. Other pixels are compared
                        // unshifted, with half the shift's size forgiven: a shift of 10 and a
                        // difference of 12 gives 7.
                        const int d = is_ink ? std::abs(h[3 * x + c] - Shifted(n[3 * x + c], s))
                                             : std::max(0, std::abs(h[3 * x + c] - n[3 * x + c]) - std::abs(s) / 2);
                        worst = std::max(worst, d);
                        // The first channel beyond tolerance ends the candidate.
                        near = d <= tolerance;
                    }
                }
            }
            if (near) {
                // worst is the largest difference over all pixels, since none of them exceeded
                // tolerance.
                return ShiftedMatch{{ox + wn / 2, oy + hn / 2}, {shift[2], shift[1], shift[0]}, worst};
            }
        }
    }
    return std::nullopt;
}

PixelBuffer UndoColourShift(const PixelBuffer& frame, const ChannelOffset& offset) {
    // A zero offset returns the frame as it is.
    if (offset.IsZero()) {
        return frame;
    }
    PixelBuffer out(frame.width(), frame.height());
    const Shift3 shift{offset.blue, offset.green, offset.red};
    // One table per channel: the whole frame is moved by look-ups.
    std::array<std::array<uint8_t, 256>, 3> table{};
    for (size_t c = 0; c < 3; ++c) {
        for (int v = 0; v < 256; ++v) {
            const int s = shift[c];
            // A saturated level is kept as it is: under a positive shift, 255 may have come from
            // any higher level. Example: with shift 5, 100 becomes 95, 3 becomes 0, and 255 stays
            // 255.
            const bool at_limit = (s > 0 && v == 255) || (s < 0 && v == 0);
            table[c][static_cast<size_t>(v)] = static_cast<uint8_t>(at_limit ? v : std::clamp(v - s, 0, 255));
        }
    }
    // Read from the frame and written once, a pixel at a time: no copy first, no channel
    // worked out per byte.
    for (int y = 0; y < out.height(); ++y) {
        const uint8_t* from = frame.scanline(y);
        uint8_t* to = out.scanline(y);
        for (int x = 0; x < out.width(); ++x, from += 3, to += 3) {
            to[0] = table[0][from[0]];
            to[1] = table[1][from[1]];
            to[2] = table[2][from[2]];
        }
    }
    return out;
}

}  // namespace tresmic

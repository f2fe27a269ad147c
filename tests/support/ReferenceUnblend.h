#pragma once
// The game's pixels solved back from a smoothed picture the plain way, to hold the fast solve
// against: for each axis the blend written out as a dense matrix, its normal equations inverted
// by Gauss-Jordan elimination, every line solved in doubles; then the pixels whose centre lies
// in a flat 3 x 3 patch of the picture taken from it. Slow, and obviously what is meant.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "base/PixelBuffer.h"
#include "vision/DisplayScale.h"

namespace tresmic::testing {

// One axis: `samples` screen pixels, the game's `game` pixels and one more on each side
// (unknown 0 is game pixel -1). Screen pixel j's centre lies at (j + 0.5 - phase) / factor in
// game pixels, game pixel i's centre at i + 0.5; a sample is the blend of the two game pixel
// centres around it, by distance. Samples not between two unknowns' centres are left out.
class ReferenceAxis {
public:
    ReferenceAxis(int samples, int game, double factor, double phase)
        : n_(samples), m_(game + 2), a_(static_cast<size_t>(n_ * m_), 0.0) {
        for (int j = 0; j < n_; ++j) {
            const double centre = (j + 0.5 - phase) / factor - 0.5;  // in game pixels
            const int left = static_cast<int>(std::floor(centre));
            const double t = centre - left;
            if (left < -1 || left + 1 > game) {
                continue;
            }
            A(j, left + 1) = 1 - t;
            A(j, left + 2) = t;
        }
        // inverse_ = (A^T A + 1e-6 I)^-1, by Gauss-Jordan with partial pivoting.
        std::vector<double> m(static_cast<size_t>(m_ * m_), 0.0);
        inverse_.assign(static_cast<size_t>(m_ * m_), 0.0);
        for (int r = 0; r < m_; ++r) {
            for (int c = 0; c < m_; ++c) {
                double sum = r == c ? 1e-6 : 0.0;
                for (int j = 0; j < n_; ++j) {
                    sum += A(j, r) * A(j, c);
                }
                m[static_cast<size_t>(r * m_ + c)] = sum;
            }
            inverse_[static_cast<size_t>(r * m_ + r)] = 1.0;
        }
        auto at = [this](std::vector<double>& v, int r, int c) -> double& {
            return v[static_cast<size_t>(r * m_ + c)];
        };
        for (int col = 0; col < m_; ++col) {
            int pivot = col;
            for (int r = col + 1; r < m_; ++r) {
                if (std::fabs(at(m, r, col)) > std::fabs(at(m, pivot, col))) {
                    pivot = r;
                }
            }
            for (int c = 0; c < m_; ++c) {
                std::swap(at(m, col, c), at(m, pivot, c));
                std::swap(at(inverse_, col, c), at(inverse_, pivot, c));
            }
            const double p = at(m, col, col);
            for (int c = 0; c < m_; ++c) {
                at(m, col, c) /= p;
                at(inverse_, col, c) /= p;
            }
            for (int r = 0; r < m_; ++r) {
                const double f = at(m, r, col);
                if (r == col || f == 0.0) {
                    continue;
                }
                for (int c = 0; c < m_; ++c) {
                    at(m, r, c) -= f * at(m, col, c);
                    at(inverse_, r, c) -= f * at(inverse_, col, c);
                }
            }
        }
    }

    int unknowns() const { return m_; }

    // The least-squares unknowns of one line of samples.
    std::vector<double> Solve(const std::vector<double>& line) const {
        std::vector<double> b(static_cast<size_t>(m_), 0.0);
        for (int k = 0; k < m_; ++k) {
            for (int j = 0; j < n_; ++j) {
                b[static_cast<size_t>(k)] += A(j, k) * line[static_cast<size_t>(j)];
            }
        }
        std::vector<double> g(static_cast<size_t>(m_), 0.0);
        for (int r = 0; r < m_; ++r) {
            for (int c = 0; c < m_; ++c) {
                g[static_cast<size_t>(r)] +=
                    inverse_[static_cast<size_t>(r * m_ + c)] * b[static_cast<size_t>(c)];
            }
        }
        return g;
    }

private:
    double& A(int j, int k) { return a_[static_cast<size_t>(j * m_ + k)]; }
    double A(int j, int k) const { return a_[static_cast<size_t>(j * m_ + k)]; }

    int n_;
    int m_;
    std::vector<double> a_;
    std::vector<double> inverse_;
};

inline PixelBuffer ReferenceUnblend(const PixelBuffer& window, const DisplayScale& scale,
                                    int game_width, int game_height) {
    const int w = window.width();
    const int h = window.height();
    const ReferenceAxis across(w, game_width, scale.factor, scale.phaseX);
    const ReferenceAxis down(h, game_height, scale.factor, scale.phaseY);
    PixelBuffer out(game_width, game_height);
    for (int ch = 0; ch < 3; ++ch) {
        // Every row along x, then every column of that along y.
        std::vector<std::vector<double>> rows;
        for (int y = 0; y < h; ++y) {
            std::vector<double> line(static_cast<size_t>(w));
            for (int x = 0; x < w; ++x) {
                line[static_cast<size_t>(x)] = window.scanline(y)[3 * x + ch];
            }
            rows.push_back(across.Solve(line));
        }
        for (int gx = 0; gx < game_width; ++gx) {
            std::vector<double> column(static_cast<size_t>(h));
            for (int y = 0; y < h; ++y) {
                column[static_cast<size_t>(y)] = rows[static_cast<size_t>(y)][static_cast<size_t>(gx) + 1];
            }
            const std::vector<double> g = down.Solve(column);
            for (int gy = 0; gy < game_height; ++gy) {
                const double v = std::clamp(std::round(g[static_cast<size_t>(gy) + 1]), 0.0, 255.0);
                out.scanline(gy)[3 * gx + ch] = static_cast<uint8_t>(v);
            }
        }
    }
    // A game pixel whose centre's screen pixel and its eight neighbours are all one colour is
    // that colour.
    auto centre = [&scale](int i, double phase) {
        return static_cast<int>(std::floor(phase + (i + 0.5) * scale.factor));
    };
    for (int gy = 0; gy < game_height; ++gy) {
        for (int gx = 0; gx < game_width; ++gx) {
            const int cx = centre(gx, scale.phaseX);
            const int cy = centre(gy, scale.phaseY);
            if (cx < 1 || cy < 1 || cx + 1 >= w || cy + 1 >= h) {
                continue;
            }
            const Colour c = window.pixel(cx, cy);
            bool flat = true;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    flat = flat && window.pixel(cx + dx, cy + dy) == c;
                }
            }
            if (flat) {
                out.setPixel(gx, gy, c);
            }
        }
    }
    return out;
}

// The most levels any channel of any pixel of a and b lies apart; 256 when their sizes differ.
inline int MostLevelsApart(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width() != b.width() || a.height() != b.height()) {
        return 256;
    }
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int i = 0; i < 3 * a.width(); ++i) {
            most = std::max(most, std::abs(a.scanline(y)[i] - b.scanline(y)[i]));
        }
    }
    return most;
}

}  // namespace tresmic::testing

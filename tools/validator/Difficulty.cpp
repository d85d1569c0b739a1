#include "Difficulty.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numeric>

#include "engine/platform/Image.h"

namespace validator {

namespace {

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

// A small picture to draw the plot on, top row first.
struct Plot {
    int width, height;
    engine::platform::Image image;

    Plot(int w, int h) : width(w), height(h) {
        image.width = w;
        image.height = h;
        image.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    }
    void Dot(int x, int y, uint32_t rgb) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = (rgb >> 16) & 255;
        p[1] = (rgb >> 8) & 255;
        p[2] = rgb & 255;
        p[3] = 255;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t rgb) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, rgb);
    }
    void Line(double x0, double y0, double x1, double y1, uint32_t rgb, int thick) {
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            Fill(x - thick / 2, y - thick / 2, x + (thick - 1) / 2, y + (thick - 1) / 2, rgb);
        }
    }
    // Digits in a 3 x 5 pattern, scaled.
    void Number(int x, int y, int value, uint32_t rgb, int scale = 2) {
        static const uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
        const std::string s = std::to_string(value);
        for (size_t k = 0; k < s.size(); ++k) {
            const uint16_t bits = kDigits[s[k] - '0'];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (bits & (1 << (14 - (row * 3 + col))))
                        Fill(x + (static_cast<int>(k) * 4 + col) * scale, y + row * scale,
                             x + (static_cast<int>(k) * 4 + col) * scale + scale - 1, y + row * scale + scale - 1, rgb);
        }
    }
};

}  // namespace

LevelDifficulty Summarise(int level, const std::vector<Attempt>& attempts) {
    LevelDifficulty d;
    d.level = level;
    d.attempts = static_cast<int>(attempts.size());
    if (attempts.empty()) return d;
    std::vector<double> multipliers, coins, paid;
    int wins = 0, tops = 0;
    double total = 0;
    for (const Attempt& a : attempts) {
        total += a.Paid();
        if (a.top) ++tops;
        if (!a.won) continue;
        ++wins;
        multipliers.push_back(a.multiplier);
        coins.push_back(a.coins);
        paid.push_back(a.Paid());
    }
    d.winRate = static_cast<double>(wins) / d.attempts;
    d.topShare = static_cast<double>(tops) / d.attempts;
    d.medianMultiplier = Median(multipliers);
    d.medianCoins = Median(coins);
    d.medianPaid = Median(paid);
    d.coinsPerAttempt = total / d.attempts;
    return d;
}

const BandRow* BandFor(int level) {
    for (const BandRow& row : kBand)
        if (level >= row.from && level <= row.to) return &row;
    if (level <= kLevelsPerWorld) return nullptr;
    const int place = (level - 1) % kLevelsPerWorld;  // 0 the world's first level, 9 its finale
    return place == 0 ? &kWorldFirst : place == kLevelsPerWorld - 1 ? &kWorldFinale : &kWorldMiddle;
}

std::vector<std::string> BandFaults(const std::vector<LevelDifficulty>& levels) {
    std::vector<std::string> faults;
    for (const LevelDifficulty& d : levels) {
        if (d.attempts == 0) continue;
        const std::string at = "level " + std::to_string(d.level) + ": ";
        if (const BandRow* band = BandFor(d.level)) {
            if (d.winRate < band->minWin - 1e-9)
                faults.push_back(at + "won " + Percent(d.winRate) + ", below " + Percent(band->minWin));
            if (d.winRate > band->maxWin + 1e-9)
                faults.push_back(at + "won " + Percent(d.winRate) + ", above " + Percent(band->maxWin));
        }
    }
    return faults;
}

std::vector<std::string> WorldShapeFaults(const std::vector<LevelDifficulty>& levels) {
    std::vector<std::string> faults;
    // The worlds from the second on that are there whole.
    std::vector<std::vector<const LevelDifficulty*>> worlds;
    for (const LevelDifficulty& d : levels) {
        if (d.attempts == 0 || d.level <= kLevelsPerWorld) continue;
        const size_t w = static_cast<size_t>((d.level - 1) / kLevelsPerWorld);
        if (worlds.size() < w + 1) worlds.resize(w + 1);
        worlds[w].push_back(&d);
    }
    std::vector<std::pair<double, double>> means;  // (world number, mean)
    for (size_t w = 1; w < worlds.size(); ++w) {
        const auto& world = worlds[w];
        if (static_cast<int>(world.size()) != kLevelsPerWorld) continue;
        const std::string at = "world " + std::to_string(w + 1) + ": ";
        double wins = 0, tops = 0, attempts = 0;
        const LevelDifficulty* finale = nullptr;
        for (const LevelDifficulty* d : world) {
            wins += d->winRate * d->attempts;
            tops += d->topShare * d->attempts;
            attempts += d->attempts;
            if (d->level % kLevelsPerWorld == 0) finale = d;
        }
        const double mean = wins / attempts, top = tops / attempts;
        means.emplace_back(static_cast<double>(w + 1), mean);
        if (mean < kWorldMeanMin - 1e-9 || mean > kWorldMeanMax + 1e-9)
            faults.push_back(at + "won " + Percent(mean) + " on average, outside " + Percent(kWorldMeanMin) + "-" +
                             Percent(kWorldMeanMax));
        if (top < kWorldTopMin - 1e-9 || top > kWorldTopMax + 1e-9)
            faults.push_back(at + "top multiplier on " + Percent(top) + " of the attempts, outside " +
                             Percent(kWorldTopMin) + "-" + Percent(kWorldTopMax));
        if (kFinaleHardest && finale)
            for (const LevelDifficulty* d : world)
                if (d != finale && d->winRate <= finale->winRate + 1e-9)
                    faults.push_back(at + "level " + std::to_string(d->level) + " is won no more often (" +
                                     Percent(d->winRate) + ") than the finale, level " + std::to_string(finale->level) +
                                     " (" + Percent(finale->winRate) + ")");
    }
    // The fall from world to world: the slope of a line fitted through the means.
    if (means.size() >= 3) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (auto [x, y] : means) {
            sx += x;
            sy += y;
            sxx += x * x;
            sxy += x * y;
        }
        const double n = static_cast<double>(means.size());
        const double drop = -100 * (n * sxy - sx * sy) / (n * sxx - sx * sx);  // points a world
        if (drop < kWorldDropMin - 1e-9 || drop > kWorldDropMax + 1e-9) {
            char text[160];
            std::snprintf(text, sizeof text, "the worlds' means fall by %.1f points a world, not %.0f-%.0f", drop,
                          kWorldDropMin, kWorldDropMax);
            faults.push_back(text);
        }
    }
    return faults;
}

bool WriteCurveCsv(const std::string& path, const std::vector<LevelDifficulty>& levels, std::string* why) {
    std::ofstream out(path);
    if (!out) {
        if (why) *why = "cannot write " + path;
        return false;
    }
    out << "level,attempts,win_rate,top_share,median_multiplier,median_coins,median_paid,coins_per_attempt\n";
    for (const LevelDifficulty& d : levels)
        out << d.level << ',' << d.attempts << ',' << d.winRate << ',' << d.topShare << ',' << d.medianMultiplier << ','
            << d.medianCoins << ',' << d.medianPaid << ',' << d.coinsPerAttempt << '\n';
    out.flush();
    if (!out) {
        if (why) *why = "cannot write " + path;
        return false;
    }
    return true;
}

bool WriteCurvePng(const std::string& path, const std::vector<LevelDifficulty>& levels, int topMultiplier,
                   std::string* why) {
    constexpr int kLeft = 60, kRight = 60, kTop = 20, kBottom = 40;
    Plot plot(1200, 480);
    const int w = plot.width - kLeft - kRight, h = plot.height - kTop - kBottom;
    const int last = levels.empty() ? 1 : std::max(levels.back().level, 2);
    auto X = [&](double level) { return kLeft + (level - 1) / (last - 1) * w; };
    auto Y = [&](double share) { return kTop + (1 - share) * h; };
    const double top = std::max(topMultiplier, 1);

    // The band, shaded per level.
    for (int n = 1; n <= last; ++n)
        if (const BandRow* band = BandFor(n))
            plot.Fill(static_cast<int>(X(n - 0.5)), static_cast<int>(Y(band->maxWin)), static_cast<int>(X(n + 0.5)),
                      static_cast<int>(Y(band->minWin)), 0xDDEEDD);
    // Grid: every quarter up, every ten levels across; the scales' numbers on both sides.
    for (int q = 0; q <= 4; ++q) {
        const double y = Y(q / 4.0);
        plot.Line(kLeft, y, kLeft + w, y, q == 0 ? 0x555555 : 0xCCCCCC, 1);
        plot.Number(kLeft - 40, static_cast<int>(y) - 5, q * 25, 0x1F5FBF);
        plot.Number(kLeft + w + 8, static_cast<int>(y) - 5, static_cast<int>(std::lround(top * q / 4)), 0xD9731A);
    }
    for (int n = 1; n <= last; n += (n == 1 ? 9 : 10)) {
        plot.Line(X(n), kTop, X(n), kTop + h, 0xE4E4E4, 1);
        plot.Number(static_cast<int>(X(n)) - 6, kTop + h + 10, n, 0x333333);
    }
    plot.Line(kLeft, kTop, kLeft, kTop + h, 0x555555, 1);
    plot.Line(kLeft + w, kTop, kLeft + w, kTop + h, 0x555555, 1);
    // Top-multiplier share as thin bars, then the two curves.
    for (const LevelDifficulty& d : levels)
        if (d.topShare > 0) plot.Fill(static_cast<int>(X(d.level)) - 1, static_cast<int>(Y(d.topShare)),
                                      static_cast<int>(X(d.level)) + 1, static_cast<int>(Y(0)), 0x3CA03C);
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelDifficulty& d = levels[i];
        if (i > 0) {
            const LevelDifficulty& p = levels[i - 1];
            plot.Line(X(p.level), Y(p.medianMultiplier / top), X(d.level), Y(d.medianMultiplier / top), 0xD9731A, 2);
            plot.Line(X(p.level), Y(p.winRate), X(d.level), Y(d.winRate), 0x1F5FBF, 3);
        }
        plot.Fill(static_cast<int>(X(d.level)) - 2, static_cast<int>(Y(d.winRate)) - 2,
                  static_cast<int>(X(d.level)) + 2, static_cast<int>(Y(d.winRate)) + 2, 0x1F5FBF);
    }
    return plot.image.WritePng(path, why);
}

}  // namespace validator

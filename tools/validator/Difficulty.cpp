/*
 * Turns the recorded attempts of each level into win and top-multiplier shares with intervals,
 * compares those with the limits in the header, and writes the result as CSV and PNG. Summarise
 * comes first: every check reads the LevelDifficulty rows it returns, and a row with zero attempts
 * means the level was not played. Checks on one level go through Judge directly, while checks on
 * groups pool raw counts first, so a level weighs as much as its attempts. Several functions take
 * the first or last row as the lowest or highest level, so rows must arrive in level order.
 */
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

// Takes its own copy, because sorting must not reorder the caller's values. An even count gives
// the mean of the middle two, so 1, 2, 3, 10 gives 2.5. An empty list gives 0, which is what a
// level without a single win gets.
double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Rounds to a whole percent, halves away from zero: 0.125 becomes "13 %". Judgements use the
// unrounded shares, so a message can show a value that looks equal to its limit.
std::string Percent(double share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

// A small picture to draw the plot on, top row first.
struct Plot {
    int width, height;
    engine::platform::Image image;

    Plot(int w, int h) : width(w), height(h) {
        image.width = w;
        image.height = h;
        // Four bytes a pixel, all 255, makes the canvas opaque white.
        image.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
    }
    // Clips to the picture. The other drawing methods all end here, so they may be given
    // coordinates beyond the edge.
    void Dot(int x, int y, uint32_t rgb) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = (rgb >> 16) & 255;
        p[1] = (rgb >> 8) & 255;
        p[2] = rgb & 255;
        p[3] = 255;
    }
    // Both corners are included and may come in either order, so a call with equal corners paints
    // one pixel.
    void Fill(int x0, int y0, int x1, int y1, uint32_t rgb) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Dot(x, y, rgb);
    }
    void Line(double x0, double y0, double x1, double y1, uint32_t rgb, int thick) {
        // One step more than the longer extent keeps neighbouring samples less than a pixel apart,
        // so the line has no gaps. It also makes steps at least 1, so a line of no length does not
        // divide by zero.
        const int steps = static_cast<int>(std::max(std::abs(x1 - x0), std::abs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = static_cast<double>(i) / steps;
            const int x = static_cast<int>(std::lround(x0 + (x1 - x0) * t));
            const int y = static_cast<int>(std::lround(y0 + (y1 - y0) * t));
            // Stamps a square of `thick` pixels around the sample: 3 covers x - 1 to x + 1, and an
            // even 2 covers x - 1 and x, leaning left and up.
            Fill(x - thick / 2, y - thick / 2, x + (thick - 1) / 2, y + (thick - 1) / 2, rgb);
        }
    }
    // Digits in a 3 x 5 pattern, scaled.
    void Number(int x, int y, int value, uint32_t rgb, int scale = 2) {
        static const uint16_t kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
        const std::string s = std::to_string(value);
        for (size_t k = 0; k < s.size(); ++k) {
            // Bit 14 is the top left cell, and the bits run along each row, then down to bit 0 at
            // the bottom right.
            const uint16_t bits = kDigits[s[k] - '0'];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (bits & (1 << (14 - (row * 3 + col))))
                        Fill(x + (static_cast<int>(k) * 4 + col) * scale, y + row * scale,
                             x + (static_cast<int>(k) * 4 + col) * scale + scale - 1, y + row * scale + scale - 1, rgb);
        }
    }
};


constexpr double kZ = 1.959964;  // a 95 % interval

// Only the upper end carries the percent sign: 0.45 to 0.62 reads "45-62 %".
std::string Percent(Interval i) {
    return std::to_string(static_cast<int>(std::lround(i.lo * 100))) + "-" + Percent(i.hi);
}

// Adds up counts rather than averaging rates, so 1 win of 1 and 0 of 9 pool to 0.1, not 0.5.
// TopMoreOften fills `wins` with top-multiplier counts instead.
struct Pool {
    int attempts = 0, wins = 0;
    void Add(const LevelDifficulty& d) {
        attempts += d.attempts;
        wins += d.wins;
    }
    double Rate() const { return attempts ? static_cast<double>(wins) / attempts : 0; }
};

// A difference that should not be below `least`: failed when its interval is wholly below.
GroupCheck NotBelow(double least, const std::string& what, const Pool& a, const Pool& b, const std::string& fault) {
    GroupCheck g;
    g.what = what;
    g.difference = true;
    g.value = a.Rate() - b.Rate();
    g.interval = DifferenceOf(a.wins, a.attempts, b.wins, b.attempts);
    // A difference of two shares is at most 1, so an upper limit of 2 never bites and only `least`
    // decides.
    g.verdict = Judge(g.value, g.interval, least, 2);
    if (g.verdict != Verdict::Ok) g.why = fault;
    return g;
}

}  // namespace

Interval Wilson(int hits, int n) {
    // Without attempts nothing is known, so the whole range is returned and the division below is
    // avoided.
    if (n <= 0) return {0, 1};
    const double p = static_cast<double>(hits) / n, z2 = kZ * kZ;
    // The centre is pulled from the observed share towards one half, the more so the fewer the
    // attempts. For 10 wins of 10 it is about 0.861 with a half width of 0.139, giving 0.72 to 1
    // rather than an interval of no width.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    // The 4.0 comes first so that n * n is worked out in floating point and cannot overflow an
    // int.
    const double half = kZ / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4.0 * n * n));
    // Clamped because rounding can carry an end slightly past 0 or 1.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Each end combines the distances that push the difference that way: the lower one uses a's lower
// end and b's upper end, the upper one the reverse. For 10 of 10 against 0 of 10 the difference is
// 1 and the interval about 0.61 to 1.
Interval DifferenceOf(int hitsA, int nA, int hitsB, int nB) {
    const double a = nA ? static_cast<double>(hitsA) / nA : 0, b = nB ? static_cast<double>(hitsB) / nB : 0;
    const Interval ia = Wilson(hitsA, nA), ib = Wilson(hitsB, nB);
    const double d = a - b;
    return {d - std::sqrt((a - ia.lo) * (a - ia.lo) + (ib.hi - b) * (ib.hi - b)),
            d + std::sqrt((ia.hi - a) * (ia.hi - a) + (b - ib.lo) * (b - ib.lo))};
}

const char* NameOf(Verdict v) {
    switch (v) {
        case Verdict::Ok: return "ok";
        case Verdict::Flagged: return "flagged";
        case Verdict::Failed: return "failed";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

Verdict Judge(double point, Interval interval, double least, double most) {
    // Keeps a share that equals its limit, but is off by floating-point rounding, from counting as
    // outside.
    constexpr double kEps = 1e-9;
    // The point is tested first, so a share within the limits is ok however wide its interval.
    // With limits 0.65 to 0.90, 12 wins of 20 has an interval of about 0.39 to 0.78 and is
    // flagged; 300 of 500 has the same share, but its interval ends near 0.642, so it fails.
    if (point >= least - kEps && point <= most + kEps) return Verdict::Ok;
    if (interval.hi < least - kEps || interval.lo > most + kEps) return Verdict::Failed;
    return Verdict::Flagged;
}

LevelDifficulty Summarise(int level, const std::vector<Attempt>& attempts) {
    LevelDifficulty d;
    d.level = level;
    d.attempts = static_cast<int>(attempts.size());
    d.win = d.top = Wilson(0, 0);
    if (attempts.empty()) return d;
    std::vector<double> multipliers, coins, paid;
    double total = 0;
    for (const Attempt& a : attempts) {
        // A lost attempt pays 0, so this total serves both as the sum over the wins and as the sum
        // over all attempts.
        total += a.Paid();
        // Counted before lost attempts are skipped, because topShare is a share of all attempts,
        // not of the wins.
        if (a.top) ++d.tops;
        if (!a.won) continue;
        ++d.wins;
        multipliers.push_back(a.multiplier);
        coins.push_back(a.coins);
        paid.push_back(a.Paid());
    }
    d.winRate = static_cast<double>(d.wins) / d.attempts;
    d.topShare = static_cast<double>(d.tops) / d.attempts;
    d.win = Wilson(d.wins, d.attempts);
    d.top = Wilson(d.tops, d.attempts);
    d.medianMultiplier = Median(multipliers);
    d.medianCoins = Median(coins);
    // Taken from each run's own pay, not from the two medians above. Coins 10, 20, 30 with
    // multipliers 3, 1, 2 pay 30, 20, 60: the median is 30, while the medians multiplied would
    // give 40.
    d.medianPaid = Median(paid);
    // Payments of 100, 50 and one loss give a mean of 75 for a won attempt and 50 for each
    // attempt.
    d.meanPaid = d.wins ? total / d.wins : 0;
    d.coinsPerAttempt = total / d.attempts;
    return d;
}

const BandRow* BandFor(int level) {
    for (const BandRow& row : kBand)
        if (level >= row.from && level <= row.to) return &row;
    // The table covers levels 1 to 10, so what gets here is a level below 1, which has no band.
    // Callers must test for null.
    if (level <= kLevelsPerWorld) return nullptr;
    const int place = (level - 1) % kLevelsPerWorld;  // 0 the world's first level, 9 its finale
    // These rows carry 0 for `from` and `to`, so a caller may rely only on their win limits. Level
    // 21 has place 0 and level 30 has place 9.
    return place == 0 ? &kWorldFirst : place == kLevelsPerWorld - 1 ? &kWorldFinale : &kWorldMiddle;
}

std::vector<std::string> WorldShapeFaults(const std::vector<LevelDifficulty>& levels) {
    std::vector<std::string> faults;
    // The worlds from the second on that are there whole.
    std::vector<std::vector<const LevelDifficulty*>> worlds;
    for (const LevelDifficulty& d : levels) {
        if (d.attempts == 0 || d.level <= kLevelsPerWorld) continue;
        // Zero-based world index: levels 11 to 20 give 1. Slot 0 stays empty because the first
        // world is skipped above.
        const size_t w = static_cast<size_t>((d.level - 1) / kLevelsPerWorld);
        if (worlds.size() < w + 1) worlds.resize(w + 1);
        worlds[w].push_back(&d);
    }
    std::vector<std::pair<double, double>> means;  // (world number, mean)
    for (size_t w = 1; w < worlds.size(); ++w) {
        const auto& world = worlds[w];
        // A world with an unplayed level is left out altogether, since its mean and its finale
        // would not compare with those of a full one.
        if (static_cast<int>(world.size()) != kLevelsPerWorld) continue;
        const std::string at = "world " + std::to_string(w + 1) + ": ";
        double wins = 0, tops = 0, attempts = 0;
        const LevelDifficulty* finale = nullptr;
        for (const LevelDifficulty* d : world) {
            // Rate times attempts gives the count back, so the world's mean is weighted by
            // attempts. Each level kept here has at least one attempt, so the division below never
            // meets zero.
            wins += d->winRate * d->attempts;
            tops += d->topShare * d->attempts;
            attempts += d->attempts;
            if (d->level % kLevelsPerWorld == 0) finale = d;
        }
        const double mean = wins / attempts, top = tops / attempts;
        // The real world number is kept as x, so a skipped world leaves a gap in the fit instead
        // of shifting the later ones.
        means.emplace_back(static_cast<double>(w + 1), mean);
        if (mean < kWorldMeanMin - 1e-9 || mean > kWorldMeanMax + 1e-9)
            faults.push_back(at + "won " + Percent(mean) + " on average, outside " + Percent(kWorldMeanMin) + "-" +
                             Percent(kWorldMeanMax));
        if (top < kWorldTopMin - 1e-9 || top > kWorldTopMax + 1e-9)
            faults.push_back(at + "top multiplier on " + Percent(top) + " of the attempts, outside " +
                             Percent(kWorldTopMin) + "-" + Percent(kWorldTopMax));
        // A tie counts as a fault too, and every level that ties with or falls below the finale
        // adds its own line.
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
        // Least-squares slope, negated and scaled to percentage points, so a fall is positive.
        // Means of 0.80, 0.78 and 0.76 for worlds 2 to 4 give -0.12 / 6 = -0.02, a drop of 2
        // points. The divisor is not zero because the world numbers differ.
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

LevelRole RoleOf(int level) {
    // The lower bound matters for 0, whose remainder is 0 as well. Level 1 stays plain because the
    // breather test asks for a level above 10.
    if (level >= kLevelsPerWorld && level % kLevelsPerWorld == 0) return LevelRole::Milestone;
    if (level > kLevelsPerWorld && level % kLevelsPerWorld == 1) return LevelRole::Breather;
    return LevelRole::Plain;
}

namespace {
// The worse of a judgement and another finding, the reasons joined.
void Add(LevelJudgement& j, Verdict v, const std::string& why) {
    if (v == Verdict::Ok) return;
    if (static_cast<int>(v) > static_cast<int>(j.verdict)) j.verdict = v;
    j.why += (j.why.empty() ? "" : "; ") + why;
}
std::string Won(const LevelDifficulty& d) {
    return "won " + Percent(d.winRate) + " (" + Percent(d.win) + ")";
}
}  // namespace

LevelJudgement JudgeAverage(const LevelDifficulty& d) {
    LevelJudgement j;
    if (d.attempts == 0) return j;
    if (const BandRow* band = BandFor(d.level)) {
        const Verdict v = Judge(d.winRate, d.win, band->minWin, band->maxWin);
        // The text is built whatever the verdict; for an ok level it would wrongly say "above",
        // but Add drops it then.
        Add(j, v,
            Won(d) + (d.winRate < band->minWin ? ", below " + Percent(band->minWin) : ", above " + Percent(band->maxWin)));
    }
    // Judged apart from the win band, so one level can collect both reasons. A share cannot be
    // below 0, so only the upper limit counts.
    Add(j, Judge(d.topShare, d.top, 0, kTopShareMost),
        "top multiplier on " + Percent(d.topShare) + " (" + Percent(d.top) + ") of the attempts, above " +
            Percent(kTopShareMost));
    return j;
}

LevelJudgement JudgeSlower(const LevelDifficulty& d) {
    LevelJudgement j;
    if (d.attempts == 0) return j;
    Add(j, Judge(d.winRate, d.win, kSlowerFloor, 1), Won(d) + ", below " + Percent(kSlowerFloor));
    return j;
}

LevelJudgement JudgeBetter(const LevelDifficulty& better, const LevelDifficulty& average) {
    LevelJudgement j;
    if (better.attempts == 0 || average.attempts == 0) return j;
    // Judged as a difference against 0, so being behind by chance at few attempts is flagged, and
    // it fails only when the whole interval lies below 0.
    const double d = better.winRate - average.winRate;
    const Interval i = DifferenceOf(better.wins, better.attempts, average.wins, average.attempts);
    Add(j, Judge(d, i, 0, 1), Won(better) + ", less often than the average player's " + Percent(average.winRate));
    return j;
}

std::vector<GroupMean> GroupMeans(const std::vector<LevelDifficulty>& levels) {
    // The first world's rows, then every world after it, kept to the world's mean.
    std::vector<BandRow> groups(std::begin(kBand), std::end(kBand));
    int last = 0;
    for (const LevelDifficulty& d : levels) last = std::max(last, d.level);
    // Runs up to the highest level present, so a last world that is only partly there still gets a
    // group.
    for (int from = kLevelsPerWorld + 1; from <= last; from += kLevelsPerWorld)
        groups.push_back({from, from + kLevelsPerWorld - 1, kWorldMeanMin, kWorldMeanMax});
    std::vector<GroupMean> means;
    for (const BandRow& row : groups) {
        GroupMean g;
        g.from = row.from;
        // Starts just below the group so that the maximum taken in the loop ends at the last level
        // played.
        g.to = row.from - 1;
        g.minWin = row.minWin;
        g.maxWin = row.maxWin;
        for (const LevelDifficulty& d : levels) {
            if (d.level < row.from || d.level > row.to || d.attempts == 0) continue;
            g.attempts += d.attempts;
            g.wins += d.wins;
            g.to = std::max(g.to, d.level);
            // The two counts are equal only right after the first played level is added, so `from`
            // becomes that level. With level 11 unplayed and 12 to 15 played, the group reads
            // 12-15.
            g.from = g.attempts == d.attempts ? d.level : g.from;
        }
        if (g.attempts == 0) continue;
        g.rate = static_cast<double>(g.wins) / g.attempts;
        g.interval = Wilson(g.wins, g.attempts);
        means.push_back(g);
    }
    return means;
}

std::vector<GroupCheck> CurveChecks(const std::vector<LevelDifficulty>& average) {
    std::vector<GroupCheck> checks;
    for (const GroupMean& g : GroupMeans(average)) {
        GroupCheck c;
        c.what = "levels " + std::to_string(g.from) + "-" + std::to_string(g.to) + " on average";
        c.value = g.rate;
        c.interval = g.interval;
        c.verdict = Judge(g.rate, g.interval, g.minWin, g.maxWin);
        if (c.verdict != Verdict::Ok)
            c.why = "won " + Percent(g.rate) + " (" + Percent(g.interval) + "), outside " +
                    Percent(Interval{g.minWin, g.maxWin});
        checks.push_back(c);
    }
    Pool milestones, breathers, plain, first, second;
    std::vector<const LevelDifficulty*> late;
    for (const LevelDifficulty& d : average) {
        if (d.attempts == 0) continue;
        // Leaves out levels 1 to 9, whose own bands are easier and would raise the plain pool that
        // the milestones are compared with.
        if (d.level >= 10) {
            switch (RoleOf(d.level)) {
                case LevelRole::Milestone: milestones.Add(d); break;
                case LevelRole::Breather: breathers.Add(d); break;
                case LevelRole::Plain: plain.Add(d); break;
            }
        }
        if (d.level >= kTrendFrom) late.push_back(&d);
    }
    if (milestones.attempts && plain.attempts)
        checks.push_back(NotBelow(0, "milestones won less often than the plain levels from 10 on", plain, milestones,
                                      "the milestones are won more often than the levels around them"));
    if (milestones.attempts && breathers.attempts)
        checks.push_back(NotBelow(0, "breathers won more often than milestones", breathers, milestones,
                                      "the breathers are won less often than the milestones before them"));
    // The downward trend is judged only on a stretch long enough to have one.
    if (late.size() >= 20) {
        // An odd count leaves the middle level out of both halves: of 21 levels, the first 10 and
        // the last 10 are pooled.
        const size_t half = late.size() / 2;
        for (size_t k = 0; k < half; ++k) {
            first.Add(*late[k]);
            second.Add(*late[late.size() - half + k]);
        }
        checks.push_back(NotBelow(kTrendDrop, "from level " + std::to_string(kTrendFrom) +
                                          " on, the first half won at least as often as the second",
                                      first, second, "the later levels are won more often than the earlier ones"));
    }
    return checks;
}

GroupCheck TopMoreOften(const std::vector<LevelDifficulty>& better, const std::vector<LevelDifficulty>& average) {
    Pool b, a;
    // The top-multiplier counts go into `wins`, so Rate gives the share of tops.
    for (const LevelDifficulty& d : better) b.attempts += d.attempts, b.wins += d.tops;
    for (const LevelDifficulty& d : average) a.attempts += d.attempts, a.wins += d.tops;
    GroupCheck g;
    g.what = "the better player reaches the top multiplier more often";
    g.difference = true;
    g.value = b.Rate() - a.Rate();
    g.interval = DifferenceOf(b.wins, b.attempts, a.wins, a.attempts);
    // More often, not as often: a difference of nothing is flagged.
    g.verdict = g.value > 0 ? Verdict::Ok : g.interval.hi < 0 ? Verdict::Failed : Verdict::Flagged;
    if (g.verdict != Verdict::Ok)
        g.why = "top multiplier on " + Percent(b.Rate()) + " of the better player's attempts, " + Percent(a.Rate()) +
                " of the average one's";
    return g;
}

bool WriteCurveCsv(const std::string& path, const CurveTable& table, std::string* why) {
    std::ofstream out(path);
    if (!out) {
        if (why) *why = "cannot write " + path;
        return false;
    }
    // The first curve sets the number of rows and supplies the level column.
    const size_t rows = table.curves.empty() ? 0 : table.curves[0].levels.size();
    out << "level,cubes,coin_level";
    for (const Curve& c : table.curves)
        out << ',' << c.name << "_attempts," << c.name << "_win," << c.name << "_win_lo," << c.name << "_win_hi,"
            << c.name << "_top," << c.name << "_top_lo," << c.name << "_top_hi," << c.name << "_verdict";
    out << ",median_multiplier,median_coins,median_paid,mean_paid,coins_per_attempt";
    if (!table.oneCube.levels.empty()) out << ",one_cube_win,one_cube_win_lo,one_cube_win_hi";
    out << '\n';
    for (size_t i = 0; i < rows; ++i) {
        const LevelDifficulty& first = table.curves[0].levels[i];
        // A level without a kit entry is written with the default kit, level 1 for both.
        const Kit kit = i < table.kits.size() ? table.kits[i] : Kit{};
        out << first.level << ',' << kit.cubeLevel << ',' << kit.coinLevel;
        for (const Curve& c : table.curves) {
            // Read by row index, so every curve must hold the same levels in the same order as the
            // first.
            const LevelDifficulty& d = c.levels[i];
            out << ',' << d.attempts << ',' << d.winRate << ',' << d.win.lo << ',' << d.win.hi << ',' << d.topShare << ','
                << d.top.lo << ',' << d.top.hi << ','
                << (i < c.verdicts.size() ? NameOf(c.verdicts[i].verdict) : "-");
        }
        out << ',' << first.medianMultiplier << ',' << first.medianCoins << ',' << first.medianPaid << ','
            << first.meanPaid << ',' << first.coinsPerAttempt;
        if (i < table.oneCube.levels.size()) {
            const LevelDifficulty& d = table.oneCube.levels[i];
            out << ',' << d.winRate << ',' << d.win.lo << ',' << d.win.hi;
        }
        out << '\n';
    }
    // Pushes buffered data out now, so that a write error shows in the stream's state before
    // success is reported.
    out.flush();
    if (!out) {
        if (why) *why = "cannot write " + path;
        return false;
    }
    return true;
}

bool WriteCurvePng(const std::string& path, const CurveTable& table, std::string* why) {
    constexpr int kLeft = 60, kRight = 30, kTop = 20, kBottom = 40;
    // Later strokes cover earlier ones, so the order below matters: band, grid, bars and whiskers,
    // then the curves.
    Plot plot(1400, 560);
    const int w = plot.width - kLeft - kRight, h = plot.height - kTop - kBottom;
    const std::vector<LevelDifficulty> none;
    // Bound by reference without a copy; `none` is a named variable so that it outlives the
    // reference.
    const std::vector<LevelDifficulty>& main = table.curves.empty() ? none : table.curves[0].levels;
    // At least 2, because X divides by last - 1. The last row is taken as the highest level.
    const int last = main.empty() ? 2 : std::max(main.back().level, 2);
    auto X = [&](double level) { return kLeft + (level - 1) / (last - 1) * w; };
    // Rows count downwards, so a share of 1 lands at y = 20, 0.5 at 270 and 0 at 520.
    auto Y = [&](double share) { return kTop + (1 - share) * h; };
    // One colour per player of the family, in its order; the one-cube curve grey.
    constexpr uint32_t kColours[] = {0x1F5FBF, 0xC0392B, 0x2E9E4F, 0x8E44AD};
    constexpr uint32_t kWhisker = 0x9DB9E6, kOneCube = 0x999999;

    // The band, shaded per level.
    for (int n = 1; n <= last; ++n)
        if (const BandRow* band = BandFor(n))
            plot.Fill(static_cast<int>(X(n - 0.5)), static_cast<int>(Y(band->maxWin)), static_cast<int>(X(n + 0.5)),
                      static_cast<int>(Y(band->minWin)), 0xDDEEDD);
    // Grid: every quarter up, every ten levels across.
    for (int q = 0; q <= 4; ++q) {
        const double y = Y(q / 4.0);
        plot.Line(kLeft, y, kLeft + w, y, q == 0 ? 0x555555 : 0xCCCCCC, 1);
        plot.Number(kLeft - 40, static_cast<int>(y) - 5, q * 25, 0x333333);
    }
    // The first step is 9 and the others 10, which puts the lines at 1, 10, 20, 30.
    for (int n = 1; n <= last; n += (n == 1 ? 9 : 10)) {
        plot.Line(X(n), kTop, X(n), kTop + h, 0xE4E4E4, 1);
        plot.Number(static_cast<int>(X(n)) - 6, kTop + h + 10, n, 0x333333);
    }
    plot.Line(kLeft, kTop, kLeft, kTop + h, 0x555555, 1);
    plot.Line(kLeft + w, kTop, kLeft + w, kTop + h, 0x555555, 1);
    // The average player's share of top multipliers as thin bars, and its intervals as whiskers.
    for (const LevelDifficulty& d : main) {
        if (d.topShare > 0)
            plot.Fill(static_cast<int>(X(d.level)) - 1, static_cast<int>(Y(d.topShare)), static_cast<int>(X(d.level)) + 1,
                      static_cast<int>(Y(0)), 0x3CA03C);
        if (d.attempts > 0) plot.Line(X(d.level), Y(d.win.hi), X(d.level), Y(d.win.lo), kWhisker, 3);
    }
    auto Draw = [&](const std::vector<LevelDifficulty>& levels, uint32_t colour, int thick, bool dots) {
        for (size_t i = 0; i < levels.size(); ++i) {
            const LevelDifficulty& d = levels[i];
            if (i > 0) plot.Line(X(levels[i - 1].level), Y(levels[i - 1].winRate), X(d.level), Y(d.winRate), colour, thick);
            if (dots)
                plot.Fill(static_cast<int>(X(d.level)) - 2, static_cast<int>(Y(d.winRate)) - 2,
                          static_cast<int>(X(d.level)) + 2, static_cast<int>(Y(d.winRate)) + 2, colour);
        }
        // Each group's mean as a flat stroke over its levels.
        for (const GroupMean& g : GroupMeans(levels))
            plot.Line(X(g.from - 0.4), Y(g.rate), X(g.to + 0.4), Y(g.rate), colour, thick + 2);
    };
    Draw(table.oneCube.levels, kOneCube, 1, false);
    // Counts down so that the first curve, thick and dotted, is drawn last and lies on top. From
    // the fourth curve on, all share the last colour.
    for (size_t k = table.curves.size(); k-- > 0;)
        Draw(table.curves[k].levels, kColours[std::min<size_t>(k, 3)], k == 0 ? 3 : 1, k == 0);
    return plot.image.WritePng(path, why);
}

}  // namespace validator

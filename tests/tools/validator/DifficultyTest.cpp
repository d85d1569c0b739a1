// The difficulty table: what a level's attempts sum up to, their intervals, when a level or a
// group of levels leaves what its player must keep, and the table and plot written out.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "Difficulty.h"

using validator::Attempt;
using validator::Interval;
using validator::LevelDifficulty;
using validator::Summarise;
using validator::Verdict;

namespace {
// A level of `n` attempts, `wins` of them won and `tops` of the won ones at the top multiplier.
LevelDifficulty Row(int level, int n, int wins, int tops = 0) {
    std::vector<Attempt> attempts;
    for (int i = 0; i < n; ++i) attempts.push_back({i < wins, i < tops, 10, i < wins ? 5 : 0});
    return Summarise(level, attempts);
}
}  // namespace

TEST(Difficulty, AttemptsSumUpToRatesMediansAndWhatAnAttemptPays) {
    // Won with 40 x 5, 30 x 15 (the top), 20 x 3; lost twice with coins in hand, which pay nothing.
    const std::vector<Attempt> attempts = {
        {true, false, 40, 5}, {false, false, 25, 0}, {true, true, 30, 15}, {true, false, 20, 3}, {false, false, 10, 0}};
    const LevelDifficulty d = Summarise(7, attempts);
    EXPECT_EQ(d.level, 7);
    EXPECT_EQ(d.attempts, 5);
    EXPECT_EQ(d.wins, 3);
    EXPECT_EQ(d.tops, 1);
    EXPECT_DOUBLE_EQ(d.winRate, 0.6);
    EXPECT_DOUBLE_EQ(d.topShare, 0.2);
    EXPECT_DOUBLE_EQ(d.medianMultiplier, 5);
    EXPECT_DOUBLE_EQ(d.medianCoins, 30);
    EXPECT_DOUBLE_EQ(d.medianPaid, 200);  // of 200, 450 and 60
    EXPECT_DOUBLE_EQ(d.meanPaid, (200 + 450 + 60) / 3.0);
    EXPECT_DOUBLE_EQ(d.coinsPerAttempt, (200 + 450 + 60) / 5.0);
    EXPECT_NEAR(d.win.lo, 0.2307, 1e-3);
    EXPECT_NEAR(d.win.hi, 0.8824, 1e-3);

    // An even number of wins takes the middle two; a level never won has zeros, not garbage.
    EXPECT_DOUBLE_EQ(Summarise(1, {{true, false, 10, 2}, {true, false, 30, 4}}).medianPaid, (20 + 120) / 2.0);
    const LevelDifficulty none = Summarise(2, {{false, false, 12, 0}});
    EXPECT_EQ(none.winRate, 0);
    EXPECT_EQ(none.medianMultiplier, 0);
    EXPECT_EQ(none.meanPaid, 0);
    EXPECT_EQ(none.coinsPerAttempt, 0);
}

TEST(Difficulty, WilsonAndNewcombeIntervals) {
    struct Case {
        int hits, n;
        double lo, hi;
    };
    for (const Case c : {Case{0, 10, 0, 0.2775}, Case{5, 10, 0.2366, 0.7634}, Case{10, 10, 0.7225, 1},
                         Case{30, 100, 0.2189, 0.3958}, Case{0, 0, 0, 1}}) {
        const Interval i = validator::Wilson(c.hits, c.n);
        EXPECT_NEAR(i.lo, c.lo, 1e-4) << c.hits << " of " << c.n;
        EXPECT_NEAR(i.hi, c.hi, 1e-4) << c.hits << " of " << c.n;
    }
    // The worked example of the method: 56 of 70 against 48 of 80.
    const Interval d = validator::DifferenceOf(56, 70, 48, 80);
    EXPECT_NEAR(d.lo, 0.0524, 1e-3);
    EXPECT_NEAR(d.hi, 0.3339, 1e-3);
}

TEST(Difficulty, ALevelFailsOnlyWhenItsIntervalLiesOutside) {
    struct Case {
        const char* player;
        int level, n, wins, tops;
        Verdict verdict;
    };
    const Case cases[] = {
        // Level 43 is in the middle of its world: won 45-90 %.
        {"average", 43, 100, 60, 0, Verdict::Ok},
        {"average", 43, 100, 40, 0, Verdict::Flagged},   // 40 %, interval 31-50 %: reaches 45 %
        {"average", 43, 100, 30, 0, Verdict::Failed},    // 30 %, interval 22-40 %
        {"average", 43, 10, 3, 0, Verdict::Flagged},     // the same rate, a tenth of the evidence
        {"average", 43, 100, 95, 0, Verdict::Flagged},   // above 90 %, interval 89-98 %
        {"average", 43, 100, 100, 0, Verdict::Failed},   // interval 96-100 %
        {"average", 40, 100, 80, 0, Verdict::Failed},    // a finale: at most 65 %
        {"average", 2, 100, 80, 0, Verdict::Failed},     // the teaching levels: at least 90 %
        {"average", 43, 100, 60, 40, Verdict::Flagged},  // top on 40 %, interval 31-50 %
        {"average", 43, 100, 60, 50, Verdict::Failed},
        {"slower", 43, 100, 30, 0, Verdict::Ok},
        {"slower", 43, 100, 20, 0, Verdict::Flagged},
        {"slower", 43, 100, 10, 0, Verdict::Failed},
    };
    for (const Case& c : cases) {
        const LevelDifficulty d = Row(c.level, c.n, c.wins, c.tops);
        const validator::LevelJudgement j =
            std::string(c.player) == "average" ? validator::JudgeAverage(d) : validator::JudgeSlower(d);
        EXPECT_EQ(j.verdict, c.verdict) << c.player << " level " << c.level << ": " << c.wins << " of " << c.n
                                        << " won, " << c.tops << " at the top";
        EXPECT_EQ(j.why.empty(), c.verdict == Verdict::Ok) << j.why;
    }
    // The better player against the average one: as often is enough, clearly less fails.
    EXPECT_EQ(validator::JudgeBetter(Row(43, 100, 60), Row(40, 100, 60)).verdict, Verdict::Ok);
    EXPECT_EQ(validator::JudgeBetter(Row(43, 100, 55), Row(40, 100, 60)).verdict, Verdict::Flagged);
    EXPECT_EQ(validator::JudgeBetter(Row(43, 100, 35), Row(40, 100, 60)).verdict, Verdict::Failed);
}

TEST(Difficulty, GroupsAreJudgedOnTheirPooledAttempts) {
    // Ten attempts a level: no level alone says much, the groups do.
    auto curve = [](auto winsOf) {
        std::vector<LevelDifficulty> levels;
        for (int n = 1; n <= 60; ++n) levels.push_back(Row(n, 10, winsOf(n)));
        return levels;
    };
    auto verdictOf = [](const std::vector<LevelDifficulty>& levels, const std::string& start) {
        for (const auto& g : validator::CurveChecks(levels))
            if (g.what.rfind(start, 0) == 0) return g.verdict;
        ADD_FAILURE() << "no check " << start;
        return Verdict::Ok;
    };
    using validator::LevelRole;
    // The first levels all won, 4 and 5 eight times; the finales (milestones) 4 of 10, the worlds'
    // first levels (breathers) 7, the rest 8 up to level 15 and then 7.
    const auto good = curve([](int n) {
        if (n <= 3) return 10;
        if (n <= 5) return 8;
        if (validator::RoleOf(n) == LevelRole::Milestone) return 4;
        if (validator::RoleOf(n) == LevelRole::Breather) return 7;
        return n < 16 ? 8 : 7;
    });
    for (const auto& g : validator::CurveChecks(good)) EXPECT_EQ(g.verdict, Verdict::Ok) << g.what << ": " << g.why;

    // Milestones won more often than the rest, and breathers less often than milestones.
    const auto upside = curve([](int n) {
        if (n <= 5) return 10;
        if (validator::RoleOf(n) == LevelRole::Milestone) return 10;
        if (validator::RoleOf(n) == LevelRole::Breather) return 5;
        return 6;
    });
    EXPECT_EQ(verdictOf(upside, "milestones"), Verdict::Failed);
    EXPECT_EQ(verdictOf(upside, "breathers"), Verdict::Failed);
    // Later levels won more often: the trend fails; the mixes as a whole too easy: their mean fails.
    const auto rising = curve([](int n) { return n <= 15 ? 8 : n < 38 ? 5 : 8; });
    EXPECT_EQ(verdictOf(rising, "from level 16"), Verdict::Failed);
    EXPECT_EQ(verdictOf(curve([](int) { return 10; }), "levels 21-30"), Verdict::Failed);

    // The first world's rows, then a group a world.
    const auto means = validator::GroupMeans(good);
    ASSERT_EQ(means.size(), 8u);
    EXPECT_EQ(means[3].from, 11);
    EXPECT_EQ(means[3].to, 20);
    EXPECT_EQ(means[3].attempts, 100);

    // The better player reaches the top multiplier more often, pooled over all levels.
    std::vector<LevelDifficulty> better, average;
    for (int n = 1; n <= 20; ++n) {
        better.push_back(Row(n, 10, 8, 1));
        average.push_back(Row(n, 10, 7, n % 5 == 0));
    }
    EXPECT_EQ(validator::TopMoreOften(better, average).verdict, Verdict::Ok);
    EXPECT_EQ(validator::TopMoreOften(average, average).verdict, Verdict::Flagged);
    EXPECT_EQ(validator::TopMoreOften(average, better).verdict, Verdict::Failed);
}

namespace {
// A level's rates as points (a hundred attempts), for what is judged by its place in its world.
LevelDifficulty Rates(int level, double win, double top = 0) {
    return Row(level, 100, static_cast<int>(std::lround(win * 100)), static_cast<int>(std::lround(top * 100)));
}
}  // namespace

TEST(Difficulty, ALevelIsJudgedByItsPlaceInItsWorld) {
    // The first world by level; from the second on by the place in the world: its first level,
    // the middle, its finale.
    struct Case {
        int level;
        double win;
        bool off;
    };
    for (const Case c : {Case{2, 0.9, false}, Case{2, 0.8, true}, Case{10, 0.65, false}, Case{10, 0.6, true},
                         Case{10, 0.95, true}, Case{41, 0.8, false}, Case{41, 0.75, true}, Case{43, 0.45, false},
                         Case{43, 0.9, false}, Case{43, 0.95, true}, Case{43, 0.3, true}, Case{40, 0.4, false},
                         Case{40, 0.65, false}, Case{40, 0.7, true}, Case{100, 0.35, true}}) {
        const validator::LevelJudgement j = validator::JudgeAverage(Rates(c.level, c.win));
        EXPECT_EQ(j.verdict != Verdict::Ok, c.off) << "level " << c.level << " won " << c.win << ": " << j.why;
    }
    EXPECT_EQ(validator::RoleOf(30), validator::LevelRole::Milestone);
    EXPECT_EQ(validator::RoleOf(31), validator::LevelRole::Breather);
    EXPECT_EQ(validator::RoleOf(35), validator::LevelRole::Plain);
}

namespace {
// Worlds 2-5 whole: the first level at 0.9, the middle at `middle` less `drop` a world, the
// finale at 0.5, the top multiplier on `top` of the attempts.
std::vector<LevelDifficulty> Worlds(double middle, double top, double drop = 0.02) {
    std::vector<LevelDifficulty> rows;
    for (int n = 11; n <= 50; ++n) {
        const int world = (n - 1) / 10 + 1, place = (n - 1) % 10;
        const double shift = drop * (world - 2);
        rows.push_back(Rates(n, place == 0 ? 0.9 : place == 9 ? 0.5 : middle - shift, top));
    }
    return rows;
}
}  // namespace

TEST(Difficulty, WorldsKeepTheirShape) {
    EXPECT_TRUE(validator::WorldShapeFaults(Worlds(0.78, 0.1)).empty());
    struct Case {
        std::vector<LevelDifficulty> rows;
        const char* says;
    };
    std::vector<LevelDifficulty> easyFinale = Worlds(0.78, 0.1);
    easyFinale[19] = Rates(30, 0.8, 0.1);  // level 30 above the others of world 3
    for (const Case& c : {Case{Worlds(0.95, 0.1), "on average"}, Case{Worlds(0.78, 0.5), "top multiplier"},
                          Case{Worlds(0.78, 0.1, 0.0), "fall by"}, Case{Worlds(0.78, 0.1, -0.02), "fall by"},
                          Case{easyFinale, "than the finale"}}) {
        const auto faults = validator::WorldShapeFaults(c.rows);
        ASSERT_FALSE(faults.empty()) << c.says;
        EXPECT_NE(faults[0].find(c.says), std::string::npos) << faults[0];
    }
    // The worlds' means are groups of their own, kept to a world's mean.
    const auto means = validator::GroupMeans(Worlds(0.78, 0.1));
    ASSERT_EQ(means.size(), 4u);
    EXPECT_EQ(means[0].from, 11);
    EXPECT_EQ(means[0].to, 20);
    EXPECT_DOUBLE_EQ(means[0].minWin, validator::kWorldMeanMin);
}

TEST(Difficulty, TheCurveIsWrittenAsTableAndPicture) {
    const auto dir = std::filesystem::temp_directory_path() / "pendlow-curve-test";
    std::filesystem::create_directories(dir);
    validator::CurveTable table;
    validator::Curve average{"average", {}, {}}, better{"better", {}, {}};
    for (int n = 1; n <= 12; ++n) {
        average.levels.push_back(Row(n, 10, 10 - n / 3, n == 4 ? 2 : 0));
        average.verdicts.push_back(validator::JudgeAverage(average.levels.back()));
        better.levels.push_back(Row(n, 10, 10));
        table.kits.push_back({1 + n / 4, 1 + n / 6});
        table.oneCube.levels.push_back(Row(n, 10, 5));
    }
    table.curves = {average, better};
    std::string why;
    ASSERT_TRUE(validator::WriteCurveCsv((dir / "curve.csv").string(), table, &why)) << why;
    ASSERT_TRUE(validator::WriteCurvePng((dir / "curve.png").string(), table, &why)) << why;
    std::ifstream csv(dir / "curve.csv");
    std::string header, first, fourth;
    std::getline(csv, header);
    std::getline(csv, first);
    for (int i = 0; i < 3; ++i) std::getline(csv, fourth);
    EXPECT_EQ(header.rfind("level,cubes,coin_level,average_attempts,average_win,average_win_lo,average_win_hi,"
                           "average_top,average_top_lo,average_top_hi,average_verdict,better_attempts,",
                           0),
              0u)
        << header;
    EXPECT_NE(header.find(",one_cube_win,one_cube_win_lo,one_cube_win_hi"), std::string::npos);
    EXPECT_EQ(first.rfind("1,1,1,10,1,0.72", 0), 0u) << first;
    EXPECT_EQ(fourth.rfind("4,2,1,10,0.9,", 0), 0u) << fourth;
    EXPECT_NE(fourth.find(",ok,"), std::string::npos) << fourth;
    char magic[4] = {};
    std::ifstream(dir / "curve.png", std::ios::binary).read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(validator::WriteCurveCsv((dir / "no" / "such" / "curve.csv").string(), table, &why));
    std::filesystem::remove_all(dir);
}

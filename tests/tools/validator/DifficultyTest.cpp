// The difficulty table: what a level's attempts sum up to, and when a curve leaves its band.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Difficulty.h"

using validator::Attempt;
using validator::BandFaults;
using validator::LevelDifficulty;
using validator::Summarise;

TEST(Difficulty, AttemptsSumUpToRatesMediansAndWhatAnAttemptPays) {
    // Won with 40 x 5, 30 x 15 (the top), 20 x 3; lost twice with coins in hand, which pay nothing.
    const std::vector<Attempt> attempts = {
        {true, false, 40, 5}, {false, false, 25, 0}, {true, true, 30, 15}, {true, false, 20, 3}, {false, false, 10, 0}};
    const LevelDifficulty d = Summarise(7, attempts);
    EXPECT_EQ(d.level, 7);
    EXPECT_EQ(d.attempts, 5);
    EXPECT_DOUBLE_EQ(d.winRate, 0.6);
    EXPECT_DOUBLE_EQ(d.topShare, 0.2);
    EXPECT_DOUBLE_EQ(d.medianMultiplier, 5);
    EXPECT_DOUBLE_EQ(d.medianCoins, 30);
    EXPECT_DOUBLE_EQ(d.medianPaid, 200);  // of 200, 450 and 60
    EXPECT_DOUBLE_EQ(d.coinsPerAttempt, (200 + 450 + 60) / 5.0);

    // An even number of wins takes the middle two; a level never won has zeros, not garbage.
    EXPECT_DOUBLE_EQ(Summarise(1, {{true, false, 10, 2}, {true, false, 30, 4}}).medianPaid, (20 + 120) / 2.0);
    const LevelDifficulty none = Summarise(2, {{false, false, 12, 0}});
    EXPECT_EQ(none.winRate, 0);
    EXPECT_EQ(none.medianMultiplier, 0);
    EXPECT_EQ(none.coinsPerAttempt, 0);
}

namespace {
LevelDifficulty Row(int level, double win, double top = 0) {
    LevelDifficulty d;
    d.level = level;
    d.attempts = 10;
    d.winRate = win;
    d.topShare = top;
    return d;
}
}  // namespace

TEST(Difficulty, ALevelOutsideItsBandIsNamed) {
    // The first world by level; from the second on by the place in the world: its first level,
    // the middle, its finale.
    struct Case {
        int level;
        double win;
        bool fault;
    };
    for (const Case c : {Case{2, 0.9, false}, Case{2, 0.8, true}, Case{10, 0.65, false}, Case{10, 0.6, true},
                         Case{10, 0.95, true}, Case{41, 0.8, false}, Case{41, 0.75, true}, Case{43, 0.45, false},
                         Case{43, 0.9, false}, Case{43, 0.95, true}, Case{43, 0.3, true}, Case{40, 0.4, false},
                         Case{40, 0.65, false}, Case{40, 0.7, true}, Case{100, 0.35, true}}) {
        const auto faults = BandFaults({Row(c.level, c.win)});
        EXPECT_EQ(!faults.empty(), c.fault) << "level " << c.level << " won " << c.win;
        if (!faults.empty()) {
            EXPECT_NE(faults[0].find("level " + std::to_string(c.level) + ":"), std::string::npos);
        }
    }
}

namespace {
// Worlds 2-5 whole: the first level at 0.9, the middle at `middle` less 2 points a world, the
// finale at 0.5, the top multiplier on `top` of the attempts.
std::vector<LevelDifficulty> Worlds(double middle, double top, double drop = 0.02) {
    std::vector<LevelDifficulty> rows;
    for (int n = 11; n <= 50; ++n) {
        const int world = (n - 1) / 10 + 1, place = (n - 1) % 10;
        const double shift = drop * (world - 2);
        rows.push_back(Row(n, place == 0 ? 0.9 : place == 9 ? 0.5 : middle - shift, top));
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
    easyFinale[19].winRate = 0.8;  // level 30 above the others of world 3
    for (const Case& c : {Case{Worlds(0.95, 0.1), "on average"}, Case{Worlds(0.78, 0.5), "top multiplier"},
                          Case{Worlds(0.78, 0.1, 0.0), "fall by"}, Case{Worlds(0.78, 0.1, -0.02), "fall by"},
                          Case{easyFinale, "than the finale"}}) {
        const auto faults = validator::WorldShapeFaults(c.rows);
        ASSERT_FALSE(faults.empty()) << c.says;
        EXPECT_NE(faults[0].find(c.says), std::string::npos) << faults[0];
    }
}

TEST(Difficulty, TheCurveIsWrittenAsTableAndPicture) {
    const auto dir = std::filesystem::temp_directory_path() / "pendlow-curve-test";
    std::filesystem::create_directories(dir);
    std::vector<LevelDifficulty> rows;
    for (int n = 1; n <= 12; ++n) rows.push_back(Row(n, 1.0 - n * 0.03, n == 4 ? 0.2 : 0));
    std::string why;
    ASSERT_TRUE(validator::WriteCurveCsv((dir / "curve.csv").string(), rows, &why)) << why;
    ASSERT_TRUE(validator::WriteCurvePng((dir / "curve.png").string(), rows, 15, &why)) << why;
    std::ifstream csv(dir / "curve.csv");
    std::string header, first;
    std::getline(csv, header);
    std::getline(csv, first);
    EXPECT_EQ(header.rfind("level,attempts,win_rate,top_share,", 0), 0u);
    EXPECT_EQ(first.rfind("1,10,0.97,0,", 0), 0u);
    char magic[4] = {};
    std::ifstream(dir / "curve.png", std::ios::binary).read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_FALSE(validator::WriteCurveCsv((dir / "no" / "such" / "curve.csv").string(), rows, &why));
    std::filesystem::remove_all(dir);
}

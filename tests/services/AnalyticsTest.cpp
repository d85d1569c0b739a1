/*
 * Checks that calls on AnalyticsManager arrive in the local analytics SDK as named events with
 * parameters, both in its list in memory and in its file of one JSON object a line. Describe
 * flattens an event to text so that a whole sequence can be compared at once. The list and the
 * file are shared by the tests, so each test clears what it is going to read.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/sdk/LocalAnalyticsSdk.h"
#include "services/AnalyticsManager.h"
#include "support/EngineTest.h"

using engine::LocalAnalyticsSdk;
using testing_support::EngineTest;

namespace {
// Gives the name and then each parameter as name=value, for example "level_end level=5".
std::string Describe(const LocalAnalyticsSdk::Record& r) {
    std::string s = r.name;
    for (const auto& p : r.parameters) {
        s += " " + p.name + "=";
        std::visit([&](const auto& v) {
            // The choice is made at compile time because std::to_string does not accept a string;
            // an ordinary if would not compile for that alternative.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) s += v;
            else s += std::to_string(v);
        }, p.value);
    }
    return s;
}
}  // namespace

TEST_F(EngineTest, AnalyticsSendsTheGamesEventsWithTheirParameters) {
    AnalyticsManager::ResetForTests();
    LocalAnalyticsSdk::ClearEvents();
    // With the old file gone, the first line read below is this test's first event.
    std::remove(LocalAnalyticsSdk::FilePath().c_str());
    auto* a = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    // Ready at once: a report from another component's start-up is not lost.
    a->LevelCompleted(5);
    a->LevelStarted(6);
    a->LevelStarted(6);  // a replay reports its start again
    a->LevelFailed(6);
    a->SuggestedRewardedAd("Skip_Level_Reward");
    a->ShopBuyItem("hat", "hat_07");
    a->ShopViewItem("cube", "c2");
    a->GameplayStarted();
    a->MainMenuLoaded();  // sends nothing
    std::vector<std::string> got;
    for (const auto& r : LocalAnalyticsSdk::Events()) got.push_back(Describe(r));
    // The whole list is compared, order included, so an event sent by MainMenuLoaded would fail
    // here as one too many.
    EXPECT_EQ(got, (std::vector<std::string>{"level_end level=5", "level_start level=6", "level_start level=6",
                                              "level_fail level=6", "ad_impression ad_unit_name=Skip_Level_Reward",
                                              "buy_item item_category=hat item_id=hat_07",
                                              "view_item item_category=cube item_id=c2", "game_start"}));
    // The file is read while the SDK is still running, so logged lines must already have been
    // written out.
    std::ifstream in(LocalAnalyticsSdk::FilePath());
    std::string first;
    std::getline(in, first);
    EXPECT_NE(first.find("\"event\":\"level_end\""), std::string::npos) << first;
    EXPECT_NE(first.find("\"level\":5"), std::string::npos) << first;
    EXPECT_NE(first.find("\"time\":"), std::string::npos);
}

TEST_F(EngineTest, AnalyticsCallsWithoutAnAdapterAreDropped) {
    AnalyticsManager::ResetForTests();
    LocalAnalyticsSdk::ClearEvents();
    auto* a = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    // With no adapter set, a report must neither crash nor reach the SDK.
    a->SetAdapter(nullptr);
    a->LevelStarted(1);
    EXPECT_TRUE(LocalAnalyticsSdk::Events().empty());
}

TEST_F(EngineTest, TheAnalyticsFileKeepsItsNewestLinesWithinItsCap) {
    LocalAnalyticsSdk::ClearEvents();
    const std::string path = LocalAnalyticsSdk::FilePath();
    // An earlier version's file far past the cap, ending in a line a kill cut short.
    {
        std::ofstream old(path, std::ios::trunc);
        // Writes until the file is at least twice the cap. The enclosing block closes the stream,
        // so everything is on disk before the first LogEvent.
        for (int i = 0; old.tellp() < static_cast<std::streamoff>(2 * LocalAnalyticsSdk::MAX_FILE_BYTES); ++i)
            old << R"({"event":"old","n":)" << i << "}\n";
        // No newline follows this fragment. An event simply appended would join it on one line,
        // and that line would fail the JSON check below.
        old << R"({"event":"cut)";
    }
    for (int i = 0; i < 3000; ++i) LocalAnalyticsSdk::LogEvent("level_start", {{"level", int64_t{i}}});
    EXPECT_LE(std::filesystem::file_size(path), LocalAnalyticsSdk::MAX_FILE_BYTES);
    std::ifstream in(path);
    std::string line, last;
    int lines = 0;
    while (std::getline(in, line)) {
        ASSERT_TRUE(nlohmann::json::accept(line)) << "whole lines only: " << line;
        ++lines;
        last = line;
    }
    EXPECT_GT(lines, 100) << "the newest lines stay";
    EXPECT_NE(last.find("\"level\":2999"), std::string::npos) << last;
    // The cap applies to the file; the list in memory still holds all 3000 events.
    EXPECT_EQ(LocalAnalyticsSdk::Events().size(), 3000u);
}

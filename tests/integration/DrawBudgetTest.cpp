// The heaviest shipped level (the most things on its road) keeps within the draw-call budget of
// a phone: the bot plays it through and frames drawn all along the run, from the main menu to the
// result panel, take at most 20 draw calls each (the HUD, the result panel and the
// dialogs over the road included; the later worlds' pieces bring looks of their own, two more
// than the first worlds' heaviest level needed).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "AutoplayBot.h"
#include "engine/Application.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "integration/LevelRun.h"

namespace {

// How many things a level file puts on the road (segments, obstacles, items, cubes, coins, decor).
size_t Entries(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json level = nlohmann::json::parse(in, nullptr, true, true);
    size_t n = 0;
    for (const auto& [key, value] : level.items())
        if (value.is_array()) n += value.size();
    return n;
}

int HeaviestLevel() {
    int heaviest = 0;
    size_t most = 0;
    for (int n = 1;; ++n) {
        const std::filesystem::path file = std::string(PENDLOW_SOURCE_RESOURCES) + "/Lvl/lvl_" + std::to_string(n) + ".json";
        if (!std::filesystem::exists(file)) break;
        if (const size_t e = Entries(file); e > most) most = e, heaviest = n;
    }
    return heaviest;
}

}  // namespace

TEST(DrawBudget, TheHeaviestLevelDrawsWithinTwentyCallsAFrame) {
    constexpr int W = 270, H = 480;
    std::string why;
    auto context = engine::platform::OffscreenContext::Create(W, H, &why);
    if (!context) GTEST_SKIP() << "no EGL device to draw with: " << why;
    engine::QualitySettings::SetQualityLevel(2);
    const int level = HeaviestLevel();
    ASSERT_GT(level, 0);

    AutoplayBot bot;
    engine::Renderer renderer;
    int frames = 0, drawn = 0, most = 0, meshes = 0;
    auto run = testing_support::PlayLevel(level, [&](engine::Runtime& rt, double) {
        bot.Step(rt);
        if (++frames % 15) return;
        renderer.Render(W, H, context->Framebuffer());
        ++drawn;
        most = std::max(most, renderer.LastFrame().drawCalls);
        meshes = std::max(meshes, renderer.LastFrame().meshInstances);
    });
    ASSERT_TRUE(run.finished) << "level " << level;
    std::printf("level %d: %d frames drawn, at most %d draw calls for up to %d meshes\n", level, drawn, most, meshes);
    EXPECT_GT(drawn, 60);
    EXPECT_GT(meshes, 100) << "the road and its content were drawn";
    EXPECT_LE(most, 20) << "level " << level;
}

// The gift box's two animations as the game loads them: twelve frames each, all rectangles of
// one sheet, every frame a real picture, consecutive frames different, and a frame shared only
// where the drawing is the same.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "assetgen/Families.h"
#include "engine/Resources.h"
#include "engine/ui/SpriteAtlas.h"
#include "support/EngineTest.h"

TEST(AssetgenGiftBox, BothAnimationsAreFramesOfOneSheet) {
    assetgen::AssetSet assets;
    assetgen::MakeGiftBoxAnimations(assets);
    testing_support::TempResources res;
    ASSERT_TRUE(assets.WriteTo(res.Root()));
    EXPECT_EQ(assets.Files().size(), 3u) << "one sheet and two indexes";
    engine::Runtime rt;

    const engine::Texture2D* sheet = nullptr;
    for (const char* name : {"Animation/giftbox_idle", "Animation/giftbox_open"}) {
        SCOPED_TRACE(name);
        const auto* atlas = engine::Resources::Load<engine::SpriteAtlas>(name);
        ASSERT_NE(atlas, nullptr);
        const auto frames = atlas->SortedByName();
        ASSERT_EQ(frames.size(), 12u);
        std::set<std::pair<float, float>> places;
        for (size_t i = 0; i < frames.size(); ++i) {
            const engine::Sprite& f = *frames[i];
            if (!sheet) sheet = f.texture;
            EXPECT_EQ(f.texture, sheet) << "frame " << i << " is on another picture";
            EXPECT_EQ(f.rect.width, 256.0f);
            EXPECT_EQ(f.rect.height, 256.0f);
            EXPECT_EQ(frames[i], atlas->GetSprites()[i]) << "the index lists frames in playing order";
            if (i > 0) {
                const engine::Sprite& before = *frames[i - 1];
                EXPECT_FALSE(before.rect.x == f.rect.x && before.rect.y == f.rect.y)
                    << "frames " << i - 1 << " and " << i << " show the same picture";
            }
            places.insert({f.rect.x, f.rect.y});
            int painted = 0;
            const size_t x0 = static_cast<size_t>(f.rect.x), y0 = static_cast<size_t>(f.rect.y);
            const size_t width = static_cast<size_t>(sheet->Width());
            for (size_t y = 0; y < 256; ++y)
                for (size_t x = 0; x < 256; ++x) painted += sheet->Pixels()[((y0 + y) * width + x0 + x) * 4 + 3] > 0;
            EXPECT_GT(painted, 256 * 256 / 10) << "frame " << i << " is nearly empty";
        }
        // The idle loop passes most poses twice (up and down again); the opening never repeats.
        if (std::string(name).ends_with("open")) {
            EXPECT_EQ(places.size(), 12u);
        } else {
            EXPECT_GE(places.size(), 6u);
            EXPECT_LT(places.size(), 12u) << "the idle loop's repeated poses are stored once";
        }
    }
}

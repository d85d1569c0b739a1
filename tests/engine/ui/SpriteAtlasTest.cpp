/*
 * Writes small pictures and JSON descriptions to a temporary resource root and loads them back as
 * sprite atlases. An atlas comes in two forms: a list of frame pictures, or named rectangles cut
 * from one sheet. Sprites are reached through the atlas or by a path made of the atlas path and
 * the sprite name. A broken description throws LoadError, while an atlas that does not exist gives
 * nullptr.
 */
#include <stb/stb_image_write.h>

#include <filesystem>

#include "engine/ui/SpriteAtlas.h"
#include "support/EngineTest.h"

using namespace engine;
using testing_support::EngineTest;
using testing_support::TempResources;

namespace {
// Writes an RGBA picture with every byte 200. The folders are made first because stbi_write_png
// does not create them. ASSERT_TRUE needs a function returning void, and a failure leaves only
// this helper, not the test that called it.
void WritePng(const TempResources& res, const std::string& name, int w, int h) {
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4, 200);
    auto path = std::filesystem::path(res.Root()) / (name + ".png");
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(stbi_write_png(path.string().c_str(), w, h, 4, px.data(), w * 4));
}
// Keeps the order of the sprites, so comparing the result checks the order as well as the names.
std::vector<std::string> Names(const std::vector<const Sprite*>& sprites) {
    std::vector<std::string> n;
    for (const Sprite* s : sprites) n.push_back(s->Name());
    return n;
}
}  // namespace

TEST_F(EngineTest, AtlasOfFramesListsAndSortsByPlainName) {
    TempResources res;
    for (const char* f : {"open_02", "open_00", "open_10", "open_01"})
        WritePng(res, std::string("Animation/giftbox_open/") + f, 8, 8);
    res.Write(
        "Animation/giftbox_open.json",
        R"({"type": "SpriteAtlas", "folder": "Animation/giftbox_open", "frames": ["open_02", "open_00", "open_10", "open_01"]})");
    const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("Animation/giftbox_open");
    ASSERT_NE(atlas, nullptr);
    // GetSprites keeps the order of the file, SortedByName compares plain strings. The zero
    // padding is what puts open_10 last: as text, "open_10" would come before "open_2".
    EXPECT_EQ(Names(atlas->GetSprites()), (std::vector<std::string>{"open_02", "open_00", "open_10", "open_01"}));
    EXPECT_EQ(Names(atlas->SortedByName()), (std::vector<std::string>{"open_00", "open_01", "open_02", "open_10"}));
    ASSERT_NE(atlas->GetSprite("open_10"), nullptr);
    EXPECT_EQ(atlas->GetSprite("open_10")->texture->Width(), 8);
}

TEST_F(EngineTest, AtlasSheetCutsNamedRectanglesAndRefusesOnesOutside) {
    TempResources res;
    WritePng(res, "Animation/sheet", 64, 32);
    res.Write("Animation/idle.json", R"({"type": "SpriteAtlas", "sheet": "Animation/sheet", "sprites": [
        {"name": "idle_1", "rect": [32, 0, 32, 32]}, {"name": "idle_0", "rect": [0, 0, 32, 32], "pivot": [0.5, 0]}]})");
    const SpriteAtlas* atlas = Resources::Load<SpriteAtlas>("Animation/idle");
    ASSERT_NE(atlas, nullptr);
    // The file lists idle_1 first, so after sorting index 0 is the sprite with the pivot and index
    // 1 the one cut at x = 32.
    auto sorted = atlas->SortedByName();
    ASSERT_EQ(sorted.size(), 2u);
    EXPECT_EQ(sorted[0]->Name(), "idle_0");
    EXPECT_FLOAT_EQ(sorted[0]->pivot.y, 0);
    EXPECT_FLOAT_EQ(sorted[1]->rect.x, 32);
    // Both sprites point to the one sheet texture; cutting makes no copies.
    EXPECT_EQ(sorted[0]->texture, sorted[1]->texture);

    res.Write(
        "Animation/bad.json",
        R"({"type": "SpriteAtlas", "sheet": "Animation/sheet", "sprites": [{"name": "x", "rect": [40, 0, 32, 32]}]})");
    // The rectangle ends at 40 + 32 = 72, past the sheet's width of 64, and the whole atlas is
    // refused when it loads.
    EXPECT_THROW(Resources::Load<SpriteAtlas>("Animation/bad"), LoadError);
    res.Write("Animation/missing.json", R"({"type": "SpriteAtlas", "frames": ["Animation/nothing_here"]})");
    EXPECT_THROW(Resources::Load<SpriteAtlas>("Animation/missing"), LoadError);
    // A list of sprite names without a sheet would otherwise load as an atlas without frames.
    res.Write("Animation/nosheet.json", R"({"type": "SpriteAtlas", "sprites": ["Animation/sheet"]})");
    EXPECT_THROW(Resources::Load<SpriteAtlas>("Animation/nosheet"), LoadError);
    // No description exists under this name, which is an ordinary miss and not an error.
    EXPECT_EQ(Resources::Load<SpriteAtlas>("Animation/none"), nullptr);
}

// Frames packed into a sheet are still found by the names they had as separate pictures, and an
// atlas whose frame pictures are missing is refused rather than asking itself for them.
TEST_F(EngineTest, SheetFramesAnswerToTheirOldPictureNames) {
    TempResources res;
    WritePng(res, "Animation/sheet", 64, 32);
    res.Write("Animation/idle.json", R"({"type": "SpriteAtlas", "sheet": "Animation/sheet", "sprites": [
        {"name": "idle_0", "rect": [0, 0, 32, 32]}, {"name": "idle_1", "rect": [32, 0, 32, 32]}]})");
    // No picture exists at this path. The part before the last slash names the atlas and the rest
    // the sprite inside it.
    const Sprite* frame = Resources::Load<Sprite>("Animation/idle/idle_1");
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->rect.x, 32);
    EXPECT_EQ(frame->texture, Resources::Load<Texture2D>("Animation/sheet"));
    // An unknown frame in a good atlas and a frame of an atlas that does not exist both give
    // nullptr.
    EXPECT_EQ(Resources::Load<Sprite>("Animation/idle/idle_7"), nullptr);
    EXPECT_EQ(Resources::Load<Sprite>("Animation/none/idle_0"), nullptr);

    // The frame stands for Animation/self/f_0, which has no picture. Falling back to the atlas
    // Animation/self for it would lead to the same frame again, without end.
    res.Write("Animation/self.json", R"({"type": "SpriteAtlas", "folder": "Animation/self", "frames": ["f_0"]})");
    EXPECT_THROW(Resources::Load<Sprite>("Animation/self/f_0"), LoadError);
}

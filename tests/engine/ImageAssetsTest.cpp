// Pictures are read with their size when loaded and decoded when their pixels are first asked
// for; a picture whose data turns out broken is logged and draws plain.
#include <filesystem>
#include <fstream>

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/platform/Image.h"
#include "support/EngineTest.h"

using testing_support::EngineTest;
using testing_support::TempResources;

TEST_F(EngineTest, PicturesAreDecodedWhenTheirPixelsAreFirstAskedFor) {
    TempResources res;
    engine::platform::Image img{3, 2, std::vector<uint8_t>(3 * 2 * 4, 0)};
    img.rgba[0] = 200, img.rgba[3] = 255;     // top-left: red
    img.rgba[5 * 4 + 2] = 90, img.rgba[23] = 255;  // bottom-right: blue
    ASSERT_TRUE(img.WritePng(res.Root() + "/Pic.png"));
    const auto* t = engine::Resources::Load<engine::Texture2D>("Pic");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Width(), 3);
    EXPECT_EQ(t->Height(), 2);
    EXPECT_FALSE(t->Decoded()) << "loading reads the size only";
    ASSERT_EQ(t->Pixels().size(), 24u);
    EXPECT_TRUE(t->Decoded());
    EXPECT_EQ(t->Pixels()[0], 200);
    EXPECT_EQ(t->Pixels()[22], 90);

    // Whole in its chunks, its pixel data damaged: it loads (the size is known) but has no pixels
    // to show. (A file cut short is refused when loaded: its chunks are checked first.)
    std::string whole = *engine::Resources::LoadBytes("Pic", ".png");
    const size_t idat = whole.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    for (size_t i = idat + 4; i < idat + 8 && i < whole.size(); ++i) whole[i] = '\xff';
    std::ofstream(res.Root() + "/Cut.png", std::ios::binary) << whole;
    engine::Debug::ClearLines();
    const auto* cut = engine::Resources::Load<engine::Texture2D>("Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->Width(), 3);
    EXPECT_TRUE(cut->Pixels().empty());
    EXPECT_TRUE(engine::Debug::Contains("Cut.png: not a readable PNG image"));

    // Not a picture at all: refused when loaded, as before.
    res.Write("Junk.png", "not a png");
    EXPECT_THROW(engine::Resources::Load<engine::Texture2D>("Junk"), engine::LoadError);
}

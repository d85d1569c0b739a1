/*
 * Checks how the shop catalogue, the stored record and the PlayerData in memory are turned into
 * one another. Memory selects an item by its index in the catalogue, while the record names it by
 * code, so a load has to look up every code again. The tests put a catalogue or a record in place
 * first and then make the loader, since it reads both on its way up. Odd values, unknown codes and
 * a broken catalogue must still end in usable player data.
 */
#include "SaveStoreFixture.h"
#include "core/Config.h"
#include "engine/Debug.h"

using Tessaly::Pendlow::ItemInfo;
using Tessaly::Pendlow::PlayerData;
using Tessaly::Pendlow::PlayerDataWraper;

namespace {

class DatabaseLoaderTest : public testing_support::SaveStoreTest {};

// Gives the codes of the unlocked items in list order, which is the form the record's buy lists
// have.
std::vector<std::string> OwnedCodes(const std::vector<ItemInfo>& items) {
    return DatabaseLoader::CreateStringArray(items);
}

}  // namespace

TEST_F(DatabaseLoaderTest, FirstStartIsANewPlayerWithTheDefaultItems) {
    // The default item sits at a different place in each list (1, 2 and 0), so the indexes below
    // come out right only if it is found by its code.
    WriteCatalogue({"c1", "aaaaaa", "c2"}, {"k1", "k2", "aaaaaa"}, {"aaaaaa", "h1"});
    DatabaseLoader* loader = MakeLoader();
    ASSERT_TRUE(loader->IsReady());
    PlayerData* data = loader->PlayerData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Coin(), 0);
    EXPECT_EQ(data->CurrentLevel(), 1);
    EXPECT_EQ(data->UnlockedLevel(), 1);
    EXPECT_EQ(data->CubeBonusLevel(), 1);
    EXPECT_EQ(data->CoinBonusLevel(), 1);
    EXPECT_EQ(data->LastGiftBoxIndex(), 0);
    EXPECT_EQ(data->CurrentCharacter(), 1);
    EXPECT_EQ(data->CurrentCube(), 2);
    EXPECT_EQ(data->CurrentHat(), 0);
    EXPECT_EQ(OwnedCodes(data->CharacterItems()), std::vector<std::string>{"aaaaaa"});
    EXPECT_EQ(OwnedCodes(data->CubeItems()), std::vector<std::string>{"aaaaaa"});
    EXPECT_EQ(OwnedCodes(data->HatItems()), std::vector<std::string>{"aaaaaa"});
    EXPECT_FALSE(engine::SaveFile::Exists(DatabaseLoader::SAVE_FILE));  // loading writes nothing
}

TEST_F(DatabaseLoaderTest, ItemListsComeBackByCode) {
    const ShopItem a = [] {
        ShopItem i;
        i.code = "aaaaaa";
        return i;
    }();
    const ShopItem x = [] {
        ShopItem i;
        i.code = "x";
        i.skidMarkColor = engine::Color::red();
        return i;
    }();
    const ShopItem y = [] {
        ShopItem i;
        i.code = "y";
        return i;
    }();
    using Buy = std::optional<std::vector<std::string>>;
    // One call of CreateItemList: the catalogue, the selected code and the bought codes go in; the
    // index and the owned codes are expected back.
    struct Case {
        std::vector<const ShopItem*> items;
        std::string current;
        Buy buy;
        int index;
        std::vector<std::string> owned;
    };
    // In the first row only "y" was bought, yet "aaaaaa" is owned too: the default item is
    // unlocked without being in the buy list.
    const Case cases[] = {
        {{&a, &x, &y}, "y", Buy{{"y"}}, 2, {"aaaaaa", "y"}},
        {{&a, &x, &y}, "x", std::nullopt, 1, {"aaaaaa"}},                // chosen though not owned
        {{&a, &x, &y}, "gone", Buy{{"gone", "x"}}, 0, {"aaaaaa", "x"}},  // unknown codes own and select nothing
        {{&x, &y}, "aaaaaa", Buy{std::vector<std::string>{}}, 0, {}},    // no default item: index 0
        {{&x, &a, &x}, "x", Buy{{"x"}}, 2, {"x", "aaaaaa", "x"}},        // repeated codes: the last match wins
    };
    for (const Case& c : cases) {
        // Starts outside the valid range, so an expected 0 shows that the call sets the index even
        // when no code matches.
        int index = -1;
        auto list = DatabaseLoader::CreateItemList(&c.items, c.current, c.buy, index);
        // Locked items stay in the list. Its positions must match the catalogue's, or the index
        // would point at another item.
        ASSERT_EQ(list.size(), c.items.size());
        EXPECT_EQ(index, c.index) << c.current;
        EXPECT_EQ(OwnedCodes(list), c.owned) << c.current;
    }
    int index = 5;
    std::vector<const ShopItem*> withColour{&x};
    EXPECT_EQ(DatabaseLoader::CreateItemList(&withColour, "", {}, index)[0].Color(), engine::Color::red());
    EXPECT_TRUE(DatabaseLoader::CreateItemList(nullptr, "x", Buy{{"x"}}, index).empty());
    EXPECT_EQ(index, 0);

    // No list and an empty list both mean that nothing was bought.
    EXPECT_FALSE(DatabaseLoader::HasCode(std::nullopt, "x"));
    EXPECT_FALSE(DatabaseLoader::HasCode(Buy{std::vector<std::string>{}}, "x"));
    EXPECT_FALSE(DatabaseLoader::HasCode(Buy{{"X"}}, "x"));  // codes compare exactly
    EXPECT_TRUE(DatabaseLoader::HasCode(Buy{{"a", "x"}}, "x"));
}

TEST_F(DatabaseLoaderTest, RoundTripThroughAReorderedCatalogue) {
    DatabaseLoader* loader = MakeLoader();
    PlayerData& data = *loader->PlayerData();
    data.CubeItems()[1].Unlock();  // k1, the second cube
    data.CubeItems()[3].Unlock();  // k3, the fourth
    // Index 3 is k3 in this catalogue and "aaaaaa" in the one written below, so a stored index
    // would bring back the wrong cube.
    data.SetCurrentCube(3);
    data.HatItems()[2].Unlock();
    data.SetCurrentHat(2);
    data.SetCurrentCharacter(1);  // c1, not owned
    data.AddCoin(SafeInt(1234));
    data.SetCurrentLevel(7);
    data.SetUnlockedLevel(9);
    data.SetLastGiftBoxIndex(6);
    data.UpgradeCubeBonus();
    data.UpgradeCoinBonus();
    data.UpgradeCoinBonus();
    loader->SaveData();

    const PlayerDataWraper stored = Stored();
    EXPECT_EQ(stored.cubeBuy, (std::vector<std::string>{"aaaaaa", "k1", "k3"}));
    EXPECT_EQ(stored.currentCube, "k3");
    EXPECT_EQ(stored.currentCharacter, "c1");

    // The next version reorders the cubes, adds one and drops a hat.
    WriteCatalogue({"c2", "c1", "aaaaaa"}, {"k4", "k3", "new", "aaaaaa", "k2", "k1"}, {"h2", "aaaaaa"});
    Restart();
    PlayerData& again = *MakeLoader()->PlayerData();
    // The order is now that of the new catalogue, not the order in which the codes were stored.
    EXPECT_EQ(OwnedCodes(again.CubeItems()), (std::vector<std::string>{"k3", "aaaaaa", "k1"}));
    // k3 has moved from index 3 to index 1, and the selection has followed it.
    EXPECT_EQ(again.CubeItems()[again.CurrentCube()].Code(), "k3");
    EXPECT_FALSE(again.CubeItems()[2].Unlocked());  // "new" arrives locked
    EXPECT_EQ(again.CharacterItems()[again.CurrentCharacter()].Code(), "c1");
    EXPECT_FALSE(again.CharacterItems()[again.CurrentCharacter()].Unlocked());
    EXPECT_EQ(again.HatItems()[again.CurrentHat()].Code(), "h2");
    // The three bonus upgrades above took no coins: PlayerData raises the level, and paying is
    // left to the caller.
    EXPECT_EQ(again.Coin(), 1234);
    EXPECT_EQ(again.CurrentLevel(), 7);
    EXPECT_EQ(again.UnlockedLevel(), 9);
    EXPECT_EQ(again.LastGiftBoxIndex(), 6);
    EXPECT_EQ(again.CubeBonusLevel(), 2);
    EXPECT_EQ(again.CoinBonusLevel(), 3);
}

TEST_F(DatabaseLoaderTest, OddRecordsAreClampedAndForgottenCodesDropped) {
    PlayerDataWraper odd;
    odd.coin = -40;
    odd.currentLevel = 0;
    odd.maxLevel = -2;
    odd.cubeLvl = 0;
    odd.coinLvl = -1;
    odd.currentHat = "h1";  // selected, never bought
    odd.hatBuy = std::vector<std::string>{"retired"};
    odd.cubeBuy = std::vector<std::string>{"k2", "retired"};
    odd.currentCube = "retired";
    // Written with SaveFile directly, so that the odd values reach the disk as they are.
    ASSERT_TRUE(engine::SaveFile::Save(DatabaseLoader::KEY_DATA, odd, DatabaseLoader::SAVE_FILE));

    DatabaseLoader* loader = MakeLoader();
    const PlayerData& data = *loader->PlayerData();
    // Coins are raised to 0 and the levels to 1: -40 becomes 0, while 0, -2 and -1 become 1.
    EXPECT_EQ(data.Coin(), 0);
    EXPECT_EQ(data.CurrentLevel(), 1);
    EXPECT_EQ(data.UnlockedLevel(), 1);
    EXPECT_EQ(data.CubeBonusLevel(), 1);
    EXPECT_EQ(data.CoinBonusLevel(), 1);
    // Selection and ownership are separate: h1 is found at index 1 and stays selected although it
    // is locked.
    EXPECT_EQ(data.CurrentHat(), 1);
    EXPECT_FALSE(data.HatItems()[1].Unlocked());
    EXPECT_EQ(data.CurrentCube(), 0);

    // Saving makes the clean-up permanent. "retired" has no item to carry it, so its purchase is
    // gone from the record even if a later catalogue brings the code back.
    loader->SaveData();
    const PlayerDataWraper stored = Stored();
    EXPECT_EQ(stored.cubeBuy, (std::vector<std::string>{"aaaaaa", "k2"}));
    EXPECT_EQ(stored.hatBuy, std::vector<std::string>{"aaaaaa"});
    EXPECT_EQ(stored.currentCube, "aaaaaa");
    EXPECT_EQ(stored.currentHat, "h1");
    EXPECT_EQ(stored.coin, 0);
}

TEST_F(DatabaseLoaderTest, RecordFieldsAreStoredByName) {
    DatabaseLoader* loader = MakeLoader();
    loader->SaveData();
    auto doc = engine::SaveFile::ReadDocument(DatabaseLoader::SAVE_FILE);
    ASSERT_TRUE(doc);
    ASSERT_TRUE(doc->contains("data"));
    const nlohmann::json& r = (*doc)["data"];
    // These names are the file format. Renaming one makes existing saves read as if the field were
    // missing, and the player gets the default instead.
    for (const char* field : {"coin", "currentLevel", "maxLevel", "currentCharacter", "currentCube", "currentHat",
                              "characterBuy", "cubeBuy", "hatBuy", "lastGiftBoxIndex", "cubeLvl", "coinLvl",
                              "giftBoxDue"})
        EXPECT_TRUE(r.contains(field)) << field;
    // Equals the number of names listed above, so a field added to the record fails here until it
    // is listed too.
    EXPECT_EQ(r.size(), 13u);

    // A record from an older or newer version: missing fields are a new player's (a file from
    // before the owed gift box owes none), unknown ones are ignored.
    ASSERT_TRUE(engine::SaveFile::WriteEntry("data", {{"coin", 55}, {"future", true}}, DatabaseLoader::SAVE_FILE));
    // A default record with 55 coins: whatever the stored entry leaves out must equal the default.
    PlayerDataWraper expected;
    expected.coin = 55;
    EXPECT_EQ(Stored(), expected);
}

TEST_F(DatabaseLoaderTest, UnusableCatalogueLeavesAnEmptyShopNotACrash) {
    // The code is a number where a string is needed. One bad entry makes the whole catalogue
    // unusable, so not even a default cube is left.
    resources.Write("ShopDatabase.json", "{\"type\": \"ShopDatabase\", \"cubeItems\": [{\"code\": 5}]}");
    // Without this, a catalogue loaded earlier could be served in place of the file just written.
    engine::Resources::ClearCache();
    DatabaseLoader* loader = MakeLoader();
    ASSERT_TRUE(loader->IsReady());
    EXPECT_EQ(loader->PlayerData()->CubeCount(), 0);
    EXPECT_TRUE(engine::Debug::Contains("shop catalogue cannot be used"));
}

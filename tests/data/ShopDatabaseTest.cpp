#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "core/Config.h"
#include "data/ShopDatabase.h"
#include "engine/Resources.h"
#include "support/EngineTest.h"

using testing_support::TempResources;

class ShopDatabaseTest : public testing_support::EngineTest {};

// The shipped catalogue: every category starts with its default item, codes are unique within a
// category (the save file tells items apart by code), and the assets it names all load.
TEST_F(ShopDatabaseTest, ShippedCatalogueLoadsWithItsDefaultItems) {
    const ShopDatabase* db = engine::Resources::Load<ShopDatabase>("ShopDatabase");
    ASSERT_NE(db, nullptr);
    EXPECT_GE(db->characterItems.size(), 8u);
    EXPECT_GE(db->cubeItems.size(), 12u);
    EXPECT_GE(db->hatItems.size(), 12u);
    for (const auto* list : {&db->characterItems, &db->cubeItems, &db->hatItems}) {
        ASSERT_FALSE(list->empty());
        EXPECT_EQ(list->front()->code, Tessaly::Pendlow::Config::DEFAULT_CODE);
        std::set<std::string> codes;
        for (const ShopItem* item : *list) EXPECT_TRUE(codes.insert(item->code).second) << item->code;
    }
    for (const ShopItem* c : db->characterItems) EXPECT_NE(c->prefab, nullptr) << c->code;
    // The default hat is "no hat"; every other hat has a model.
    EXPECT_EQ(db->hatItems.front()->prefab, nullptr);
    for (size_t i = 1; i < db->hatItems.size(); ++i)
        EXPECT_NE(db->hatItems[i]->prefab, nullptr) << db->hatItems[i]->code;
    // Cube skins look different from each other.
    std::set<std::tuple<float, float, float>> colours;
    for (const ShopItem* c : db->cubeItems) {
        ASSERT_NE(c->mat, nullptr) << c->code;
        ASSERT_NE(c->prefab, nullptr) << c->code;
        EXPECT_TRUE(colours.insert({c->mat->color.r, c->mat->color.g, c->mat->color.b}).second) << c->code;
    }
}

// What the shop shows of each item: its own icon, rendered from its own template (the icon is
// named after the template, "None" for the hat entry without one), and for a cube skin its own
// trail colour, written in the catalogue rather than left to the white default.
TEST_F(ShopDatabaseTest, EveryItemShowsItsOwnIconAndEveryCubeItsOwnTrail) {
    const ShopDatabase* db = engine::Resources::Load<ShopDatabase>("ShopDatabase");
    ASSERT_NE(db, nullptr);
    struct Category {
        const std::vector<const ShopItem*>* items;
        const char* folder;
    };
    for (const Category& c : {Category{&db->characterItems, "Characters"}, Category{&db->cubeItems, "Cubes"},
                              Category{&db->hatItems, "Hats"}})
        for (const ShopItem* item : *c.items) {
            ASSERT_NE(item->sprite, nullptr) << item->code;
            const std::string model =
                item->prefab ? std::filesystem::path(item->prefab->Name()).filename().string() : "None";
            EXPECT_EQ(item->sprite->Name(), std::string("Icons/") + c.folder + "/" + model) << item->code;
        }

    const auto file = nlohmann::json::parse(engine::Resources::LoadText("ShopDatabase").value());
    std::set<std::tuple<float, float, float>> trails;
    for (const auto& entry : file.at("cubeItems")) {
        const std::string code = entry.value("code", "");
        ASSERT_TRUE(entry.contains("skidMarkColor")) << code;
        const auto& c = entry["skidMarkColor"];
        EXPECT_TRUE(trails.insert({c.at(0).get<float>(), c.at(1).get<float>(), c.at(2).get<float>()}).second)
            << code << ": the same trail as another cube";
    }
}

TEST_F(ShopDatabaseTest, CatalogueItemsDefaultToAWhiteTrail) {
    TempResources res;
    res.Write("ShopDatabase.json", R"({"type": "ShopDatabase",
        "cubeItems": [{"code": "aaaaaa"}, {"code": "red", "skidMarkColor": [1, 0, 0, 0.5]}]})");
    const ShopDatabase* db = engine::Resources::Load<ShopDatabase>("ShopDatabase");
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->cubeItems.size(), 2u);
    EXPECT_EQ(db->cubeItems[0]->skidMarkColor, engine::Color::white());
    EXPECT_EQ(db->cubeItems[1]->skidMarkColor, engine::Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(db->characterItems.empty());
}

#pragma once
// A runtime with a small catalogue of its own and a fresh save folder, for the save store tests.
#include <string>
#include <vector>

#include "data/DatabaseLoader.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/SaveFile.h"
#include "support/EngineTest.h"

namespace testing_support {

class SaveStoreTest : public EngineTest {
protected:
    using Codes = std::vector<std::string>;

    void SetUp() override {
        EngineTest::SetUp();
        DatabaseLoader::ResetForTests();
        for (const std::string& f : {DatabaseLoader::SAVE_FILE, DatabaseLoader::BACKUP_FILE})
            engine::SaveFile::Delete(f);
        engine::PlayerPrefs::DeleteAll();
        WriteCatalogue({"aaaaaa", "c1", "c2"}, {"aaaaaa", "k1", "k2", "k3", "k4"}, {"aaaaaa", "h1", "h2"});
    }

    // A catalogue of bare items by code (no art); the default hat has no model.
    void WriteCatalogue(const Codes& characters, const Codes& cubes, const Codes& hats) {
        auto items = [](const Codes& codes) {
            nlohmann::json list = nlohmann::json::array();
            for (const std::string& c : codes) list.push_back({{"code", c}});
            return list;
        };
        nlohmann::json doc = {{"type", "ShopDatabase"},
                              {"characterItems", items(characters)},
                              {"cubeItems", items(cubes)},
                              {"hatItems", items(hats)}};
        resources.Write("ShopDatabase.json", doc.dump());
        engine::Resources::ClearCache();
    }

    // A save store as the loading scene makes it: created, loaded, kept across scene loads.
    DatabaseLoader* MakeLoader() { return rt->CreateObject("Database")->AddComponent<DatabaseLoader>(); }

    // As if the app ended and started again: a new process would have a new runtime and
    // re-read the preference file.
    void Restart() {
        rt.reset();
        DatabaseLoader::ResetForTests();
        engine::PlayerPrefs::Reload();
        rt = std::make_unique<engine::Runtime>();
    }

    Tessaly::Pendlow::PlayerDataWraper Stored(const std::string& file = DatabaseLoader::SAVE_FILE) {
        return engine::SaveFile::Load(DatabaseLoader::KEY_DATA, file, Tessaly::Pendlow::PlayerDataWraper{});
    }

    TempResources resources;
};

}  // namespace testing_support

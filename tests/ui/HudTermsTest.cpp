// Every word the HUD, its dialogs and the loading screen show comes from a term that every
// language fills in.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/ui/LocalizedText.h"
#include "support/ShippedLanguages.h"
#include "ui/GameOver.h"

namespace {

// Merges the keys of a language's base table and its ".hud" table. A key counts only when its
// value is a non-empty string, so an entry left as "" is reported by the caller just like an
// absent one.
std::set<std::string> TableKeys(const std::string& language) {
    std::set<std::string> keys;
    for (const std::string& name : {"Localization/" + language, "Localization/" + language + ".hud"}) {
        auto text = engine::Resources::LoadText(name);
        EXPECT_TRUE(text.has_value()) << name;
        // The expectation above has already recorded the failure; going on still gathers the other
        // table's keys.
        if (!text) continue;
        const nlohmann::json table = nlohmann::json::parse(*text);
        for (auto it = table.begin(); it != table.end(); ++it)
            if (it->is_string() && !it->get<std::string>().empty()) keys.insert(it.key());
    }
    return keys;
}

// Inactive parts (the play menu, the result panel, a switch's off look) included.
void CollectTerms(const engine::GameObject& root, std::set<std::string>& terms) {
    std::vector<engine::LocalizedText*> texts;
    root.GetComponentsInChildren(texts, true);
    for (auto* text : texts) terms.insert(text->Term());
    // Win messages are held as plain keys in the panel, so the walk over the localized labels does
    // not find them.
    std::vector<GameOver*> panels;
    root.GetComponentsInChildren(panels, true);
    for (auto* panel : panels)
        for (const std::string& key : panel->winMessageKey) terms.insert(key);
}

}  // namespace

TEST(HudTerms, EveryShownTermIsFilledInInEveryLanguage) {
    engine::Runtime rt;
    // These terms are checked whether or not a label in a layout carries them.
    std::set<std::string> terms = {"k_lvl", "k_max", "h_exit", "m_exit", "k_yes", "k_no"};
    for (const char* name : {"Prefabs/HUD", "Prefabs/Dialogs/ConfirmPopup", "Prefabs/Dialogs/InfoPopup",
                             "Prefabs/Dialogs/SettingDialog", "Prefabs/UI/PopupText"}) {
        const auto* t = engine::Resources::Load<engine::Template>(name);
        ASSERT_NE(t, nullptr) << name;
        CollectTerms(*engine::Instantiate(*t), terms);
    }
    engine::SceneManager::LoadScene("Loading");
    for (const auto& scene : rt.Scenes())
        for (engine::GameObject* root : scene->RootObjects()) CollectTerms(*root, terms);
    // Keeps the loops below from passing on almost nothing: six terms are seeded by hand, so at
    // least 19 further ones must come from the layouts.
    EXPECT_GE(terms.size(), 25u) << "the layouts hold their labels";
    for (const std::string& language : testing_support::ShippedLanguages()) {
        const std::set<std::string> keys = TableKeys(language);
        for (const std::string& term : terms) {
            // An empty term means a label or win message was left without a key.
            EXPECT_FALSE(term.empty());
            EXPECT_TRUE(keys.count(term)) << language << " has no text for " << term;
        }
    }
}

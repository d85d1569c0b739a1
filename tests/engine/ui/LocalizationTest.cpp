/*
 * Checks how a term becomes the text of a label: a language is chosen, the term is looked up in
 * that language's tables with English behind it, parameters are filled in, and the result lands in
 * the Text beside the LocalizedText. The fixture resets the shared Localization state and sets the
 * system language to English before each test. Tests that need tables write them before the first
 * lookup, and read labels without stepping a frame, so refreshes must be immediate.
 */
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ui/Localization.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Text.h"
#include "support/UiTest.h"

using namespace engine;
using testing_support::TempResources;
using testing_support::UiTest;

class LocalizationTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Localization::Reset();
        Application::recorder()->language = "en";
    }
    // The Vietnamese table leaves out k_only_en so that the fallback can be seen, and has a word
    // after {PARAM} so that a language change shows in the label.
    void Tables() {
        res.Write("Localization/en.json",
                  R"({"k_yes": "Yes", "k_multiplier": "x{PARAM}", "k_lvl": "LV.", "k_only_en": "Only"})");
        res.Write("Localization/vi.json", R"({"k_yes": "Có", "k_multiplier": "x{PARAM} lần", "k_lvl": "CẤP "})");
    }
    // The Text is added first and the term set last, so the translation has somewhere to go when
    // SetTerm runs.
    LocalizedText& Label(const std::string& term) {
        GameObject* go = GameObject::Create("Label", &MakeCanvas().transform());
        go->AddComponent<Text>();
        auto* l = go->AddComponent<LocalizedText>();
        l->SetTerm(term);
        return *l;
    }
    TempResources res;
};

TEST_F(LocalizationTest, LanguageFollowsTheSystemWithEnglishFallback) {
    Tables();
    struct Case {
        const char* system;
        const char* chosen;
    };
    for (Case c :
         {Case{"vi-VN", "vi"}, Case{"vi_VN.UTF-8", "vi"}, Case{"fr-FR", "en"}, Case{"", "en"}, Case{"../en", "en"}}) {
        // Without the reset, the language chosen for the previous case could still be in force.
        Localization::Reset();
        Application::recorder()->language = c.system;
        EXPECT_EQ(Localization::CurrentLanguage(), c.chosen) << c.system;
    }
    Localization::SetLanguage("vi");
    EXPECT_EQ(Localization::GetTranslation("k_yes"), "Có");
    // A term the Vietnamese table lacks comes from English.
    EXPECT_EQ(Localization::GetTranslation("k_only_en"), "Only");
}

TEST_F(LocalizationTest, ParameterAndTermChangesRefreshTheLabelAtOnce) {
    Tables();
    LocalizedText& multiplier = Label("k_multiplier");
    Text* text = multiplier.GetComponent<Text>();
    // A parameter that has not been set leaves its placeholder showing.
    EXPECT_EQ(text->text, "x{PARAM}");
    multiplier.SetParameterValue("PARAM", "5");
    EXPECT_EQ(text->text, "x5");
    multiplier.SetParameterValue("PARAM", "12");
    EXPECT_EQ(text->text, "x12");
    // This term has no placeholder, yet the value 12 must outlive it: it is used again when
    // k_multiplier returns, and again in Vietnamese.
    multiplier.SetTerm("k_yes");
    EXPECT_EQ(text->text, "Yes");
    multiplier.SetTerm("k_multiplier");
    Localization::SetLanguage("vi");
    EXPECT_EQ(text->text, "x12 lần");
    EXPECT_EQ(multiplier.GetParameterValue("PARAM"), "12");
}

TEST_F(LocalizationTest, MissingTermShowsItsKeyAndIsLoggedOnce) {
    Tables();
    LocalizedText& a = Label("k_gone");
    EXPECT_EQ(a.GetComponent<Text>()->text, "k_gone");
    EXPECT_EQ(Localization::GetTranslation("k_gone"), "k_gone");
    Label("k_gone");
    // Two labels and a direct lookup asked for the same missing term, yet it is logged once.
    EXPECT_EQ(Debug::Count("k_gone"), 1);
    EXPECT_FALSE(Localization::HasTerm("k_gone"));
}

TEST_F(LocalizationTest, ParametersReplaceOnlyTheirOwnNames) {
    // Inserted values are not scanned again: B becomes the literal {A}, not 1. C has no value, so
    // it keeps its braces.
    EXPECT_EQ(Localization::ApplyParameters("{A}+{A}={B} {C}", {{"A", "1"}, {"B", "{A}"}}), "1+1={A} {C}");
    EXPECT_EQ(Localization::ApplyParameters("no braces", {{"PARAM", "3"}}), "no braces");
}

TEST_F(LocalizationTest, UnreadableTableIsLoggedAndEnglishServes) {
    Tables();
    res.Write("Localization/vi.json", "{ not json");
    Application::recorder()->language = "vi";
    // A table that cannot be parsed rules its language out altogether, so the current language
    // itself becomes English, not just the single terms.
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
    EXPECT_TRUE(Debug::Contains("Localization/vi"));
    EXPECT_EQ(Localization::GetTranslation("k_yes"), "Yes");
}

TEST_F(LocalizationTest, PartTablesBesideTheMainOneAddTheirTerms) {
    Tables();
    res.Write("Localization/en.shop.json", R"({"k_unlock": "Unlock", "k_yes": "Sure"})");
    res.Write("Localization/vi.shop.json", R"({"k_unlock": "Mở khóa"})");
    // Sharing the first letters is not enough: "en.shop" belongs to English, "eng" does not.
    res.Write("Localization/eng.json", R"({"k_unlock": "not English"})");  // another language's file
    EXPECT_EQ(Localization::GetTranslation("k_unlock"), "Unlock");
    EXPECT_EQ(Localization::GetTranslation("k_yes"), "Sure");  // later files win
    Localization::SetLanguage("vi");
    EXPECT_EQ(Localization::GetTranslation("k_unlock"), "Mở khóa");
}

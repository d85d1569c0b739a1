// The shipped languages: each table says everything English says, keeps its parameters' places,
// and is drawn with glyphs of its own in the font its language uses; the language is the
// device's, matched the way phones and browsers name theirs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/ui/Font.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "support/ShippedLanguages.h"
#include "support/UiTest.h"

using engine::Localization;

namespace {

// Each part file of one language ("" for "<lang>.json", ".hud", ".shop", ...): term -> text.
using Tables = std::map<std::string, std::map<std::string, std::string>>;

// Finds a language's part files by name in the source folder and keys each by what stands between
// the language and ".json". For "en.hud.json" that is 11 - 5 - 2 = 4 characters from position 2,
// ".hud"; for "en.json" it is 7 - 5 - 2 = 0 characters, the empty part name.
Tables PartsOf(const std::string& language) {
    Tables parts;
    // With the error code, a folder that cannot be opened gives an empty result instead of an
    // exception.
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(PENDLOW_SOURCE_RESOURCES) / "Localization", ec)) {
        const std::string name = f.path().filename().string();
        // The dot after the language keeps "zh" from taking "zh-Hans.json". The length test comes
        // before the compare because size() - 5 is unsigned and would wrap on a shorter name.
        if (name.rfind(language + ".", 0) != 0 || name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0) continue;
        const std::string part = name.substr(language.size(), name.size() - 5 - language.size());
        // The search starts at 1 to pass over the part's own leading dot; a second dot, as in
        // "en.hud.x.json", rules the file out.
        if (part.find('.', 1) != std::string::npos) continue;
        auto text = engine::Resources::LoadText("Localization/" + name.substr(0, name.size() - 5));
        if (!text) continue;
        const auto doc = nlohmann::json::parse(*text);
        // A value that is not a string is kept as "", so the key stays known while the check for
        // empty texts still reports it. A part enters the map with its first key, so an empty
        // table leaves no part.
        for (auto it = doc.begin(); it != doc.end(); ++it) parts[part][it.key()] = it->is_string() ? it->get<std::string>() : "";
    }
    return parts;
}

// The "{NAME}" parameters a text takes, each once.
std::set<std::string> ParametersOf(const std::string& text) {
    std::set<std::string> names;
    // The search resumes just after the opening brace, and an opening brace that is never closed
    // ends it.
    for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        // The braces are kept in the name. As the result is a set, two texts compare equal even
        // when a translation changes the order of its parameters or repeats one.
        names.insert(text.substr(open, close - open + 1));
    }
    return names;
}

std::vector<std::string> OtherLanguages() {
    std::vector<std::string> out;
    for (const std::string& l : testing_support::ShippedLanguages())
        if (l != "en") out.push_back(l);
    return out;
}

}  // namespace

// Compares in both directions: each English term must have a text in the other language, and each
// term there must still exist in English. Failures are recorded without stopping, so one run lists
// the gaps of all languages.
TEST(ShippedLanguages, TheGameSpeaksTwelveMoreLanguagesEachSayingAllThatEnglishSays) {
    const std::vector<std::string> languages = OtherLanguages();
    EXPECT_GE(languages.size(), 13u) << "Vietnamese and at least twelve more";
    const Tables english = PartsOf("en");
    // Without English tables the comparison loops would have nothing to run over and the test
    // would pass.
    ASSERT_GE(english.size(), 2u);
    for (const std::string& language : languages) {
        const Tables parts = PartsOf(language);
        for (const auto& [part, terms] : english) {
            const auto found = parts.find(part);
            if (found == parts.end()) {
                ADD_FAILURE() << language << " has no " << language << part << ".json";
                continue;
            }
            for (const auto& [key, text] : terms) {
                const auto t = found->second.find(key);
                if (t == found->second.end() || t->second.empty()) {
                    ADD_FAILURE() << language << part << ".json has no text for " << key;
                    continue;
                }
                // A number or a name goes where English puts one, and only there.
                EXPECT_EQ(ParametersOf(text), ParametersOf(t->second)) << language << " " << key << ": \"" << t->second << "\"";
            }
            // Catches terms that were removed or renamed in English but left behind in a
            // translation.
            for (const auto& [key, text] : found->second)
                EXPECT_TRUE(terms.count(key)) << language << part << ".json has " << key << ", which English no longer has";
        }
    }
}

class ShippedGlyphs : public testing_support::UiTest {};

// Every term of every table, with a number where the term takes one, drawn by a label in each of
// the game's two fonts: each character is the font's own glyph and yields its quad.
TEST_F(ShippedGlyphs, EveryTermOfEveryTableIsDrawnWithTheGlyphsOfItsLanguagesFont) {
    engine::Canvas& canvas = MakeCanvas();
    engine::GameObject* go = engine::GameObject::Create("Label", &canvas.transform());
    // One label serves for all languages, fonts and texts; only its font and text change from
    // round to round.
    auto* label = go->AddComponent<engine::Text>();
    for (const std::string& language : testing_support::ShippedLanguages()) {
        Localization::SetLanguage(language);
        // Stops here if the language did not take, since the glyph checks below would then run
        // against another language's font.
        ASSERT_EQ(Localization::CurrentLanguage(), language);
        for (const char* name : {"Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold"}) {
            const engine::Font* base = engine::Resources::Load<engine::Font>(name);
            ASSERT_NE(base, nullptr) << name;
            label->font = base;
            // The label is given the base font, but the glyphs are looked up in the font it really
            // draws with, which the current language may replace.
            const engine::Font* drawn = label->ActiveFont();
            ASSERT_NE(drawn, nullptr);
            for (const auto& [part, terms] : PartsOf(language))
                for (const auto& [key, text] : terms) {
                    // The sample number brings digits, commas and a K into the glyph check, as a
                    // real amount would.
                    label->text = Localization::ApplyParameters(text, {{"PARAM", "1,234,567K"}});
                    int shown = 0;
                    for (char32_t c : engine::Font::DecodeUtf8(label->text)) {
                        // A line break is layout, not a character to draw, so it needs no glyph
                        // and no quad.
                        if (c == '\n') continue;
                        EXPECT_TRUE(drawn->HasGlyph(c) && drawn->InAtlas(c))
                            << language << " " << key << " in " << drawn->Name() << ": no glyph for U+" << std::hex
                            << static_cast<int>(c);
                        // Plain, no-break and ideographic spaces must have a glyph like other
                        // characters but yield no quad, so they add nothing to the count.
                        shown += c == ' ' || c == 0xA0 || c == 0x3000 ? 0 : 1;
                    }
                    std::vector<engine::UiVertex> quads;
                    const engine::Texture2D* atlas = nullptr;
                    label->BuildGeometry(quads, atlas);
                    EXPECT_EQ(atlas, drawn->AtlasTexture());
                    // Each visible character gives two triangles, six vertices: "Hi you" has five
                    // visible characters and so 30 vertices. A dropped character or a quad drawn
                    // for a space breaks the equality.
                    EXPECT_EQ(quads.size(), static_cast<size_t>(shown) * 6) << language << " " << key;
                }
        }
    }
}

// InLanguage() maps a base font to the one for the current language. The weight must survive the
// mapping, so regular and bold are checked apart; Russian and German get the base fonts back.
TEST_F(ShippedGlyphs, JapaneseKoreanAndChineseAreDrawnInTheirOwnFontsAndTheRestInDejaVu) {
    const engine::Font* regular = engine::Resources::Load<engine::Font>("Fonts/DejaVuSans");
    const engine::Font* bold = engine::Resources::Load<engine::Font>("Fonts/DejaVuSans-Bold");
    ASSERT_TRUE(regular && bold);
    struct Case {
        const char* language;
        const char* regular;
        const char* bold;
    };
    for (Case c : {Case{"ja", "Fonts/NotoSansCJKjp-Regular", "Fonts/NotoSansCJKjp-Bold"},
                   Case{"ko", "Fonts/NotoSansCJKkr-Regular", "Fonts/NotoSansCJKkr-Bold"},
                   Case{"zh-Hans", "Fonts/NotoSansCJKsc-Regular", "Fonts/NotoSansCJKsc-Bold"},
                   Case{"ru", "Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold"},
                   Case{"de", "Fonts/DejaVuSans", "Fonts/DejaVuSans-Bold"}}) {
        Localization::SetLanguage(c.language);
        EXPECT_EQ(engine::Font::InLanguage(regular)->Name(), c.regular) << c.language;
        EXPECT_EQ(engine::Font::InLanguage(bold)->Name(), c.bold) << c.language;
    }
    // A Han character both languages write is each one's own: the Japanese and Chinese cuts differ.
    Localization::SetLanguage("ja");
    EXPECT_TRUE(engine::Font::InLanguage(regular)->HasGlyph(U'設'));
    // The counterpart of the line above: the base font lacks this character, so the glyph found
    // there comes from the replacement font.
    EXPECT_FALSE(regular->HasGlyph(U'設'));
}

// The device names its languages as locales ("pt_BR.UTF-8") or as browsers do ("pt-BR"), in the
// player's order; the first the game has a table for wins, region and case let go.
TEST(LanguageChoice, TheFirstOfTheDevicesLanguagesWithATableWins) {
    // An empty choice means that no language on the list has a table.
    struct Case {
        std::vector<std::string> device;
        const char* chosen;
    };
    // Matching goes down the device's list in order: {"xx-YY", "de-AT", "fr"} passes over xx-YY,
    // and de-AT becomes "de" before "fr" is looked at. Regions matter for Chinese: zh-CN and zh_SG
    // lead to zh-Hans, but zh-TW does not, so {"zh-TW", "ja-JP"} gives "ja".
    for (const Case& c : {Case{{"pt-BR"}, "pt"}, Case{{"pt_BR.UTF-8"}, "pt"}, Case{{"zh-Hans-CN"}, "zh-Hans"},
                          Case{{"zh-CN"}, "zh-Hans"}, Case{{"zh_SG"}, "zh-Hans"}, Case{{"zh"}, "zh-Hans"},
                          Case{{"ZH-HANS"}, "zh-Hans"}, Case{{"zh-TW", "ja-JP"}, "ja"}, Case{{"zh-Hant-HK"}, ""},
                          Case{{"xx-YY", "de-AT", "fr"}, "de"}, Case{{"sr-Latn-RS", "ru"}, "ru"},
                          Case{{"de_DE@euro"}, "de"}, Case{{"ko-KR"}, "ko"}, Case{{"in"}, ""}, Case{{"C"}, ""},
                          Case{{"../de"}, ""}, Case{{""}, ""}, Case{{}, ""}}) {
        std::string said;
        for (const std::string& d : c.device) said += d + " ";
        EXPECT_EQ(Localization::BestMatch(c.device), c.chosen) << said;
    }
}

TEST(LanguageChoice, TheDesktopReadsLanguageThenTheFirstLocaleVariableSet) {
    // A null field stands for a variable that is not set, "" for one that is set but empty.
    struct Env {
        const char *language, *all, *messages, *lang;
        std::vector<std::string> read;
    };
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // The test changes the environment of the whole process, so the values are kept to be put back
    // at the end. A variable that was not set gets no entry, which tells it apart from an empty
    // one.
    std::map<std::string, std::string> saved;
    for (const char* n : names)
        if (const char* v = std::getenv(n)) saved[n] = v;
    // LANGUAGE is a colon-separated list and comes first, followed by one locale: LC_ALL before
    // LC_MESSAGES before LANG. "C" names no language but still counts as set, so LC_ALL "C" hides
    // LANG "de_DE" and the list is empty.
    for (const Env& e : {Env{"ja:de", nullptr, nullptr, "ru_RU.UTF-8", {"ja", "de", "ru_RU.UTF-8"}},
                         Env{nullptr, "pt_BR.UTF-8", "fr_FR", "de_DE", {"pt_BR.UTF-8"}},
                         Env{nullptr, nullptr, "fr_FR", "de_DE", {"fr_FR"}},
                         Env{"", nullptr, nullptr, "C.UTF-8", {}}, Env{nullptr, "C", nullptr, "de_DE", {}},
                         Env{nullptr, nullptr, nullptr, nullptr, {}}}) {
        const char* values[] = {e.language, e.all, e.messages, e.lang};
        for (int i = 0; i < 4; ++i) {
            // Every variable is set or cleared in each round, so nothing from the machine or the
            // previous row leaks in.
            if (values[i]) setenv(names[i], values[i], 1);
            else unsetenv(names[i]);
        }
        engine::platform::DesktopServices desktop;
        EXPECT_EQ(desktop.SystemLanguages(), e.read) << (e.lang ? e.lang : "");
    }
    // The checks above do not stop the test when they fail, so this restoring is reached after a
    // failed row too.
    for (const char* n : names) {
        if (saved.count(n)) setenv(n, saved[n].c_str(), 1);
        else unsetenv(n);
    }
    // The choice the game makes on its first text: Japanese for a Japanese-first player.
    Localization::Reset();
    // The recorder's language stands in for the device's list, separated by commas: "xx" has no
    // table, so "ja-JP" is taken, ahead of "en".
    engine::Application::recorder()->language = "xx,ja-JP,en";
    EXPECT_EQ(Localization::CurrentLanguage(), "ja");
    // The language is chosen once and then kept, so it must be dropped before a second device list
    // can count. With no match at all the game falls back to English.
    Localization::Reset();
    engine::Application::recorder()->language = "xx-XX";
    EXPECT_EQ(Localization::CurrentLanguage(), "en");
}

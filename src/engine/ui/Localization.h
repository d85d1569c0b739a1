#pragma once
// The game's texts by term key, in the player's language. Term tables are JSON objects of
// key -> text in "resources/Localization/<language>.json" ({"k_yes": "Yes", ...}), named by
// language tag ("de", "pt", "zh-Hans"). The language is the first of the device's languages, in
// the player's order, that has a table, matched without regard to case and with the region let go
// ("pt-BR" reads "pt", "zh-Hans-CN" and "zh-CN" read "zh-Hans"); English ("en") when none has one.
// A term missing from the language's table is taken from English; a term missing from both shows
// the key itself, and the first time a key is missed it is logged.
//
// Texts may hold named parameters written in braces, "Level {PARAM}", filled by the localized
// text components (LocalizedText) or by ApplyParameters.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"

namespace engine {

class Localization {
public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    /// The language in use, a table's name ("en", "zh-Hans"); chosen from the device's
    /// languages on first use.
    static const std::string& CurrentLanguage();
    /// Switches language (a tag such as "vi-VN" reads "vi"); a language without a table falls
    /// back to English. Localized texts refresh at once.
    static void SetLanguage(std::string_view language);
    /// Whether resources/Localization has a table for the language.
    static bool HasLanguage(std::string_view language);
    /// The names of the shipped tables, sorted ("de", "en", ..., "zh-Hans").
    static const std::vector<std::string>& Languages();
    /// The table that serves the first of these tags that any table serves; empty when none does.
    static std::string BestMatch(const std::vector<std::string>& tags);

    /// The text of a term in the current language; the key itself when there is none.
    static std::string GetTranslation(std::string_view term);
    static bool HasTerm(std::string_view term);
    /// Replaces every "{name}" of the given parameters; other braces are left as they are.
    static std::string ApplyParameters(std::string text, const Parameters& parameters);

    /// Raised after the language changed.
    static Event<>& OnLanguageChanged();
    /// Forgets the loaded tables, the language and the logged misses (tests, a new resources root).
    static void Reset();
};

}  // namespace engine

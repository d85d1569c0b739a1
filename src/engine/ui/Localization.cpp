/*
 * Turns term keys into text by searching the current language's table, then the English one.
 * Lookups go through Table, which reads a language's JSON files on first request and keeps the
 * result in the shared State. CurrentLanguage and SetLanguage both pick a table through BestMatch,
 * which cuts tags into parts and compares them with the names found in the Localization folder. No
 * setup call is needed: the language is chosen and the tables are loaded when first asked for, and
 * a changed resources root discards the cached tables.
 */
#include "engine/ui/Localization.h"

#include <filesystem>
#include <vector>
#include <algorithm>
#include <cctype>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace engine {
namespace {

constexpr const char* kFallback = "en";

struct State {
    std::string root;  // the resources root the tables were read from
    // Empty until CurrentLanguage or SetLanguage chooses one; Reset empties it again.
    std::string language;
    std::vector<std::string> languages;  // the main tables' names, read with the tables
    // By table name; an empty optional records that a language was looked for and gave no table.
    std::map<std::string, std::optional<std::map<std::string, std::string, std::less<>>>> tables;
    // Terms already warned about, so a label refreshed often does not flood the log.
    std::set<std::string, std::less<>> logged;
    Event<> changed;
};
State& S() { return World::Get<State>(); }

// Lets file names with capitals ("zh-Hans") match the lower-case tags that Subtags makes. The cast
// to unsigned char is needed because tolower is undefined for negative char values.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A language tag as browsers and locales write it, in lower case with "-" between its parts:
// "pt_BR.UTF-8" and "pt-BR" read "pt-br"; a locale's encoding and modifier are dropped. Chinese
// without a script gets the one its region writes: "zh-CN" reads "zh-hans-cn", "zh-TW" "zh-hant-tw".
std::vector<std::string> Subtags(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    std::string part;
    for (char c : tag) {
        if (c == '-' || c == '_') {
            parts.push_back(std::move(part));
            // A moved-from string has unspecified content, so it is cleared before the next part
            // is gathered.
            part.clear();
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            part.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        } else {
            return {};  // not a language tag
        }
    }
    parts.push_back(std::move(part));
    // Refuses an empty tag and doubled or trailing separators ("en--US", "en-"). It also
    // guarantees that parts[0] below has text.
    for (const std::string& p : parts)
        if (p.empty() || p.size() > 8) return {};
    // A second part of four characters counts as a script and is left alone. Otherwise one is
    // inserted: "zh-HK" becomes zh, hant, hk, and plain "zh" becomes zh, hans.
    if (parts[0] == "zh" && (parts.size() == 1 || parts[1].size() != 4)) {
        const bool traditional = parts.size() > 1 && (parts[1] == "tw" || parts[1] == "hk" || parts[1] == "mo");
        parts.insert(parts.begin() + 1, traditional ? "hant" : "hans");
    }
    return parts;
}

// Gives the merged terms of one language, or null when it has none. The pointer leads into the
// cache: loading other languages leaves it valid, but a changed root or Reset ends it.
const std::map<std::string, std::string, std::less<>>* Table(const std::string& language) {
    State& s = S();
    // The chosen language and the logged misses outlive a change of root; only what was read from
    // the old folder is dropped.
    if (s.root != Resources::Root()) {
        s.root = Resources::Root();
        s.tables.clear();
        s.languages.clear();
    }
    auto it = s.tables.find(language);
    if (it == s.tables.end()) {
        std::optional<std::map<std::string, std::string, std::less<>>> table;
        // A table's name is letters with "-" between the parts of its tag ("de", "zh-Hans").
        bool valid = !language.empty() && language.front() != '-' && language.back() != '-' &&
                     std::all_of(language.begin(), language.end(), [](char c) {
                         return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '-';
                     });
        // "<lang>.json" and the tables of the game's parts beside it ("<lang>.shop.json", ...),
        // read in name order; a term given twice keeps its last text.
        std::vector<std::string> names;
        // The name becomes part of a file path, so one with dots, slashes or digits never reaches
        // the disk and is cached as having no table.
        if (valid) {
            names.push_back("Localization/" + language);
            std::error_code ec;
            std::vector<std::string> parts;
            // With the error code passed, a folder that cannot be opened gives an empty loop
            // instead of an exception.
            for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(Resources::Root()) / "Localization", ec)) {
                const std::string file = f.path().filename().string();
                // The length test keeps the main table out of the parts: for "de" a name must
                // exceed 8 characters, so "de.json" (7) fails and "de.shop.json" (12) passes.
                if (file.size() > language.size() + 6 && file.rfind(language + ".", 0) == 0 &&
                    file.compare(file.size() - 5, 5, ".json") == 0)
                    parts.push_back("Localization/" + file.substr(0, file.size() - 5));
            }
            // Directory order is unspecified; sorting makes it repeatable which part wins a
            // duplicate term.
            std::sort(parts.begin(), parts.end());
            names.insert(names.end(), parts.begin(), parts.end());
        }
        for (const std::string& name : names) {
            auto text = Resources::LoadText(name);
            if (!text) continue;
            try {
                // The last two arguments make syntax errors throw, to be caught below, and allow
                // comments in the tables.
                auto doc = nlohmann::json::parse(*text, nullptr, true, true);
                if (!doc.is_object()) throw std::runtime_error("not a JSON object of term -> text");
                // Created only once a file proves to be an object, so "{}" gives a table that is
                // present but empty.
                if (!table) table.emplace();
                for (auto e = doc.begin(); e != doc.end(); ++e)
                    if (e.value().is_string())
                        (*table)[e.key()] = e.value().get<std::string>();
                    else
                        Debug::LogError(name + ": term '" + e.key() + "' is not a text");
            } catch (const std::exception& ex) {
                // A part that fails to parse loses only its own terms; those merged before it
                // stay.
                Debug::LogError(name + ": unreadable term table: " + ex.what());
            }
            if (name == names.front() && !table) break;  // no main table: the language is not shipped
        }
        // Failures are stored too, so a language without a table does not go back to the disk at
        // every lookup.
        it = s.tables.emplace(language, std::move(table)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<std::string> Lookup(std::string_view term) {
    const std::string& lang = Localization::CurrentLanguage();
    for (const std::string& l : {lang, std::string(kFallback)}) {
        if (const auto* t = Table(l)) {
            auto it = t->find(term);
            if (it != t->end()) return it->second;
        }
        // When the language is already English, a second search of the same table is skipped.
        if (lang == kFallback) break;
    }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& Localization::Languages() {
    State& s = S();
    // Called for its side effect: if the root moved, it empties the list, which is then scanned
    // anew.
    Table(kFallback);  // follows the resources root
    if (s.languages.empty()) {
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(Resources::Root()) / "Localization", ec)) {
            const std::string file = f.path().filename().string();
            // "<lang>.json": the part tables ("<lang>.shop.json") carry a second dot.
            if (file.size() > 5 && file.compare(file.size() - 5, 5, ".json") == 0 &&
                file.find('.') == file.size() - 5)
                s.languages.push_back(file.substr(0, file.size() - 5));
        }
        std::sort(s.languages.begin(), s.languages.end());
    }
    return s.languages;
}

// The order of the tags outweighs closeness: with tables "de" and "en", the tags "fr-CA", "en-GB",
// "de" give "en", since both forms of the first fail and "en-gb" shortens to "en". Names whose
// table does not load are passed over.
std::string Localization::BestMatch(const std::vector<std::string>& tags) {
    const std::vector<std::string>& shipped = Languages();
    for (const std::string& tag : tags) {
        std::vector<std::string> parts = Subtags(tag);
        // "zh-Hans-CN", then "zh-Hans", then "zh": the closest table, the region dropped first.
        for (; !parts.empty(); parts.pop_back()) {
            std::string wanted = parts[0];
            for (size_t i = 1; i < parts.size(); ++i) wanted += "-" + parts[i];
            for (const std::string& name : shipped)
                if (Lower(name) == wanted && Table(name)) return name;
        }
    }
    return {};
}

const std::string& Localization::CurrentLanguage() {
    State& s = S();
    if (s.language.empty()) {
        const std::vector<std::string> device = Application::systemLanguages();
        std::string best = BestMatch(device);
        s.language = best.empty() ? kFallback : best;
        std::string asked;
        for (const std::string& d : device) asked += (asked.empty() ? "" : ", ") + d;
        Debug::Log("Localization: the game speaks " + s.language + " (the device's languages: " +
                   (asked.empty() ? "none" : asked) + ")");
    }
    return s.language;
}

// The tag is resolved to a table name before it is compared, so going from "pt" to "pt-BR" raises
// no event when "pt" serves both.
void Localization::SetLanguage(std::string_view language) {
    std::string l = BestMatch({std::string(language)});
    if (l.empty()) l = kFallback;
    State& s = S();
    if (l == s.language) return;
    // Stored before the event is raised, so listeners that ask for texts already get the new
    // language.
    s.language = l;
    s.changed.Invoke();
}

bool Localization::HasLanguage(std::string_view language) { return !BestMatch({std::string(language)}).empty(); }

std::string Localization::GetTranslation(std::string_view term) {
    if (auto text = Lookup(term)) return *text;
    State& s = S();
    // insert reports true only for a term not yet in the set, which limits the warning to the
    // first miss.
    if (s.logged.insert(std::string(term)).second)
        Debug::LogWarning("Localization: no text for term '" + std::string(term) + "'");
    return std::string(term);
}

// Counts a term found only in English, and logs nothing on a miss.
bool Localization::HasTerm(std::string_view term) { return Lookup(term).has_value(); }

std::string Localization::ApplyParameters(std::string text, const Parameters& parameters) {
    for (const auto& [name, value] : parameters) {
        const std::string token = "{" + name + "}";
        // Values are put in after the search point, so a value that holds a token is not expanded.
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
            // With PARAM set to "12", "Level {PARAM}" has its token at 6; after the replacement
            // the search resumes at 8, just past the value.
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

Event<>& Localization::OnLanguageChanged() { return S().changed; }

// Listeners stay subscribed and are not notified; the next use chooses from the device's languages
// again, even after an explicit SetLanguage.
void Localization::Reset() {
    State& s = S();
    s.root.clear();
    s.language.clear();
    s.tables.clear();
    s.languages.clear();
    s.logged.clear();
}

}  // namespace engine

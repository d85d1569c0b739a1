/*
 * Finds the text of a term in JSON tables that are read on demand and kept in one shared State.
 * GetTranslation and HasTerm go through Lookup to Table, which loads a language at its first
 * request and remembers the outcome, even when there is no table. The current language is settled
 * on first use, and a later switch through SetLanguage raises the change event.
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
    std::string language;
    // An empty optional marks a language already found to have no table, so its files are not
    // looked for again.
    std::map<std::string, std::optional<std::map<std::string, std::string, std::less<>>>> tables;
    std::set<std::string, std::less<>> logged;
    Event<> changed;
};
State& S() { return World::Get<State>(); }

// "vi-VN", "vi_VN" and "VI" all name the "vi" table.
std::string Normalise(std::string_view tag) {
    std::string s;
    // Stopping at a dot or @ as well makes "en_US.UTF-8" read as "en". The unsigned cast is needed
    // because tolower is undefined for negative char values.
    for (char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@') break;
        s.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return s;
}

// The returned pointer leads into the stored tables: loading another language leaves it valid, but
// Reset or a changed resources root ends its life.
const std::map<std::string, std::string, std::less<>>* Table(const std::string& language) {
    State& s = S();
    if (s.root != Resources::Root()) {
        s.root = Resources::Root();
        s.tables.clear();
    }
    auto it = s.tables.find(language);
    if (it == s.tables.end()) {
        std::optional<std::map<std::string, std::string, std::less<>>> table;
        // The language becomes part of a file name, so only lower-case letters pass; an empty tag,
        // or one with a digit or slash, counts as having no table.
        bool valid = !language.empty() && std::all_of(language.begin(), language.end(), [](char c) {
            return std::islower(static_cast<unsigned char>(c)) != 0;
        });
        // "<lang>.json" and the tables of the game's parts beside it ("<lang>.shop.json", ...),
        // read in name order; a term given twice keeps its last text.
        std::vector<std::string> names;
        if (valid) {
            names.push_back("Localization/" + language);
            std::error_code ec;
            std::vector<std::string> parts;
            for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(Resources::Root()) / "Localization", ec)) {
                const std::string file = f.path().filename().string();
                // The 6 covers the dot after the language and ".json", so a part needs a name of
                // its own. For "en", "en.json" (7 characters) is passed over, being first in the
                // list already, while "en.shop.json" (12) is taken.
                if (file.size() > language.size() + 6 && file.rfind(language + ".", 0) == 0 &&
                    file.compare(file.size() - 5, 5, ".json") == 0)
                    parts.push_back("Localization/" + file.substr(0, file.size() - 5));
            }
            std::sort(parts.begin(), parts.end());
            names.insert(names.end(), parts.begin(), parts.end());
        }
        for (const std::string& name : names) {
            auto text = Resources::LoadText(name);
            if (!text) continue;
            try {
                auto doc = nlohmann::json::parse(*text, nullptr, true, true);
                if (!doc.is_object()) throw std::runtime_error("not a JSON object of term -> text");
                // Created only once a file has parsed as an object, so an empty object still
                // counts as a table and an unreadable file does not.
                if (!table) table.emplace();
                for (auto e = doc.begin(); e != doc.end(); ++e)
                    if (e.value().is_string())
                        (*table)[e.key()] = e.value().get<std::string>();
                    else
                        Debug::LogError(name + ": term '" + e.key() + "' is not a text");
            } catch (const std::exception& ex) {
                Debug::LogError(name + ": unreadable term table: " + ex.what());
            }
            if (name == names.front() && !table) break;  // no main table: the language is not shipped
        }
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
        // With the fallback as current language, a second pass would search the same table again.
        if (lang == kFallback) break;
    }
    return std::nullopt;
}

}  // namespace

const std::string& Localization::CurrentLanguage() {
    State& s = S();
    // Empty means not chosen yet. This first choice raises no change event.
    if (s.language.empty()) {
        std::string system = Normalise(Application::systemLanguage());
        s.language = Table(system) ? system : kFallback;
    }
    return s.language;
}

void Localization::SetLanguage(std::string_view language) {
    std::string l = Normalise(language);
    if (!Table(l)) l = kFallback;
    State& s = S();
    // Compares with the stored value, which is empty before first use, so an early call raises the
    // event even for the language the system would have given. The new language is stored before
    // the event, so listeners already read it.
    if (l == s.language) return;
    s.language = l;
    s.changed.Invoke();
}

bool Localization::HasLanguage(std::string_view language) { return Table(Normalise(language)) != nullptr; }

std::string Localization::GetTranslation(std::string_view term) {
    if (auto text = Lookup(term)) return *text;
    State& s = S();
    // The insert succeeds only for a term not logged before, which limits the warning to one a
    // term until Reset.
    if (s.logged.insert(std::string(term)).second)
        Debug::LogWarning("Localization: no text for term '" + std::string(term) + "'");
    return std::string(term);
}

bool Localization::HasTerm(std::string_view term) { return Lookup(term).has_value(); }

std::string Localization::ApplyParameters(std::string text, const Parameters& parameters) {
    for (const auto& [name, value] : parameters) {
        // Parameters apply in list order, each to the text the previous one left. With N = 12,
        // "Level {N}" matches at 6, and the search resumes at 8, after the value.
        const std::string token = "{" + name + "}";
        // Values are put in after the search point, so a value that holds a token is not expanded.
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

Event<>& Localization::OnLanguageChanged() { return S().changed; }

// Listeners stay subscribed and are not told; the next use picks the language from the system
// again.
void Localization::Reset() {
    State& s = S();
    s.root.clear();
    s.language.clear();
    s.tables.clear();
    s.logged.clear();
}

}  // namespace engine

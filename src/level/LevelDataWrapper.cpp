/*
 * Turns level text into lists of strings per category. FromJson parses the document and hands each
 * known key to ReadEntries, which fills one list or adds to the shared problems. Once the text has
 * parsed as an object, faults are gathered across all six keys before the record is given up, so
 * one call reports them together.
 */
#include "level/LevelDataWrapper.h"

#include <nlohmann/json.hpp>

namespace {

// Keys other than the six categories are left for other tools and ignored here.
void ReadEntries(const nlohmann::json& doc, const char* key, LevelDataWrapper::Entries& out,
                 std::vector<std::string>& problems) {
    auto it = doc.find(key);
    if (it == doc.end() || it->is_null()) return;
    if (!it->is_array()) {
        problems.push_back(std::string(key) + ": expected a list of strings");
        return;
    }
    std::vector<std::string> entries;
    entries.reserve(it->size());
    for (std::size_t i = 0; i < it->size(); ++i) {
        const auto& e = (*it)[i];
        if (!e.is_string()) {
            problems.push_back(std::string(key) + "[" + std::to_string(i) + "]: expected a string, found " +
                               e.type_name());
            // Going on reports each bad element in one pass; the shortened list is never returned,
            // since FromJson drops the record after any new problem.
            continue;
        }
        entries.push_back(e.get<std::string>());
    }
    // An empty JSON array arrives here as a present but empty list, unlike a missing key.
    out = std::move(entries);
}

}  // namespace

std::optional<LevelDataWrapper> LevelDataWrapper::FromJson(std::string_view text, std::vector<std::string>& problems) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, and numbers too large for a double
        problems.push_back(std::string("(file): not valid JSON: ") + e.what());
        return std::nullopt;
    }
    if (!doc.is_object()) {
        problems.push_back(std::string("(file): a level is a JSON object, not ") + doc.type_name());
        return std::nullopt;
    }
    // The caller's list may already hold entries, so only growth counts as failure.
    const std::size_t before = problems.size();
    LevelDataWrapper w;
    ReadEntries(doc, "segments", w.segments, problems);
    ReadEntries(doc, "obstacles", w.obstacles, problems);
    ReadEntries(doc, "cubes", w.cubes, problems);
    ReadEntries(doc, "coins", w.coins, problems);
    ReadEntries(doc, "items", w.items, problems);
    ReadEntries(doc, "decors", w.decors, problems);
    if (problems.size() != before) return std::nullopt;
    return w;
}

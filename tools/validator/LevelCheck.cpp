/*
 * Finds the numbered level files and turns the loader's log into structured faults. CheckLevel
 * empties the engine's debug log, loads one level and sorts the lines logged meanwhile by their
 * prefix into the level's own faults, its warnings and the faults of the template map. A level
 * that loads is also counted by the root tags of its obstacle templates. The log is shared by the
 * whole process, so clearing, loading and reading have to stay together in that order.
 */
#include "LevelCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string_view>

#include "core/Tag.h"
#include "engine/Blueprint.h"
#include "engine/Debug.h"
#include "level/LevelLoader.h"

namespace validator {

namespace {

using Tessaly::Pendlow::Tag;

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// A leading zero is refused so that "lvl_03" does not pass for level 3, and nine digits at most
// keep std::stoi within the range of an int.
bool IsCanonicalNumber(std::string_view s) {
    if (s.empty() || s.size() > 9 || s[0] == '0') return false;
    return std::all_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The loader writes "<where>: <why>", where is "category[index]", "category" or "(file)"; a line
// of another shape is a fault of the whole text.
Fault ParseFault(const std::string& resource, std::string_view rest) {
    // The answer for a line of an unexpected shape: every early return below hands back this fault
    // with the whole text as its reason.
    Fault f{resource, "file", std::nullopt, std::string(rest)};
    const std::size_t colon = rest.find(": ");
    if (colon == std::string_view::npos) return f;
    std::string_view where = rest.substr(0, colon);
    std::string_view category = where;
    std::optional<std::size_t> index;
    // For "obstacles[12]" the bracket is at 9 and the size is 13, so the digits are the 13 - 9 - 2
    // = 2 characters from 10 on. An empty place never reaches back(), because find fails first.
    if (const std::size_t open = where.find('['); open != std::string_view::npos && where.back() == ']') {
        const std::string_view digits = where.substr(open + 1, where.size() - open - 2);
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return f;
        index = std::stoul(std::string(digits));
        category = where.substr(0, open);
    }
    // Only letters and parentheses make a category; a colon inside an ordinary sentence leaves a
    // space before it, and the line stays whole.
    if (category.empty() || !std::all_of(category.begin(), category.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c)) || c == '(' || c == ')';
        }))
        return f;
    f.category = category == "(file)" ? "file" : std::string(category);
    f.index = index;
    f.reason = std::string(rest.substr(colon + 2));
    return f;
}

// Null stands for no template, a blueprint without roots or an untagged first root; Count skips
// all three.
const std::string* RootTag(const engine::Template* t) {
    if (!t || t->GetBlueprint().Roots().empty()) return nullptr;
    const auto& tag = t->GetBlueprint().Roots().front().tag;
    return tag ? &*tag : nullptr;
}

LevelCensus Count(const LevelData& level) {
    LevelCensus c;
    if (level.Cubes()) c.cubes = static_cast<int>(level.Cubes()->size());
    if (!level.Obstacles()) return c;
    const std::set<std::string> hazards = {Tag::TAG_DESTROY, Tag::TAG_DESTROY_HOLE, Tag::TAG_TRAP,
                                           Tag::TAG_OBSTACLE_SINGLE};
    const std::set<std::string> pieces = {Tag::TAG_GATE, Tag::TAG_CONVEYOR, Tag::TAG_CRUMBLE, Tag::TAG_DOOR,
                                          Tag::TAG_VOID, Tag::TAG_SWEEPER, Tag::TAG_ICE, Tag::TAG_GAP};
    for (const auto& o : *level.Obstacles()) {
        const std::string* tag = RootTag(o.prefab);
        if (!tag) continue;
        if (*tag == Tag::TAG_OBSTACLE)
            ++c.walls;
        else if (hazards.count(*tag))
            ++c.hazards;
        else if (pieces.count(*tag))
            ++c.pieces;
    }
    return c;
}

}  // namespace

LevelFiles FindLevelFiles(const std::string& resourcesRoot) {
    LevelFiles files;
    std::set<int> numbers;
    std::vector<std::pair<int, std::string>> numbered;
    const std::filesystem::path dir = std::filesystem::path(resourcesRoot) / "Lvl";
    std::error_code ec;
    // With the error code a missing folder gives an empty iteration instead of an exception, so
    // the count stays 0.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string file = entry.path().filename().string();
        if (!StartsWith(file, "lvl_")) continue;
        // A text resource is "<name>.json", "<name>.txt" or "<name>" itself.
        std::string name = file;
        for (const char* ext : {".json", ".txt"})
            if (name.size() > std::string_view(ext).size() && name.ends_with(ext))
                name.resize(name.size() - std::string_view(ext).size());
        const std::string number = name.substr(4);
        if (IsCanonicalNumber(number)) {
            // The set takes a number once even if it exists as both .json and .txt. Numbers 1, 2
            // and 4 give a count of 2, and the file of 4 goes to `after`.
            numbers.insert(std::stoi(number));
            numbered.emplace_back(std::stoi(number), "Lvl/" + file);
        } else {
            files.other.push_back("Lvl/" + file);
        }
    }
    while (numbers.count(files.count + 1)) ++files.count;
    // Sorting by number puts lvl_9 before lvl_10, which sorting by name would not.
    std::sort(numbered.begin(), numbered.end());
    for (const auto& [n, file] : numbered)
        if (n > files.count) files.after.push_back(file);
    std::sort(files.other.begin(), files.other.end());
    return files;
}

LevelCheck CheckLevel(int level) {
    LevelCheck check;
    check.level = level;
    check.resource = LevelLoader::PATH_PATRERN + std::to_string(level);
    engine::Debug::ClearLines();
    const std::optional<LevelData> data = LevelLoader::LoadLevel(level);
    const std::string own = "LevelLoader: " + check.resource + ": ";
    const std::string map = "LevelLoader: PrefabMapper: ";
    for (const auto& line : engine::Debug::Lines()) {
        const bool warning = line.level == engine::Debug::Level::Warning;
        if (line.level == engine::Debug::Level::Info) continue;
        if (StartsWith(line.text, own)) {
            Fault f = ParseFault(check.resource, std::string_view(line.text).substr(own.size()));
            (warning ? check.warnings : check.faults).push_back(std::move(f));
        } else if (StartsWith(line.text, map)) {
            // An empty slot is left out of the map; two templates of one name are a fault.
            Fault f = ParseFault("PrefabMapper", std::string_view(line.text).substr(map.size()));
            if (!warning) check.mapFaults.push_back(std::move(f));
        } else if (StartsWith(line.text, "LevelLoader: the template map") ||
                   StartsWith(line.text, "LevelLoader: there is no template map")) {
            // Drops the 13 characters of "LevelLoader: ".
            check.mapFaults.push_back({"PrefabMapper", "file", std::nullopt, line.text.substr(13)});
        }
    }
    if (data) {
        check.census = Count(*data);
    } else if (check.faults.empty()) {
        // A load that gave nothing and logged no fault still gets one, so a malformed level has a
        // reason to show.
        check.faults.push_back({check.resource, "file", std::nullopt, "there is no such level"});
    }
    // Map faults do not count here: main judges them once for the whole run.
    check.wellFormed = data.has_value() && check.faults.empty();
    return check;
}

}  // namespace validator

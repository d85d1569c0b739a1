/*
 * Loads a numbered level by turning its text resource into typed placement records. Load first
 * makes sure the template map exists, then has LevelDataWrapper split the text into entry strings,
 * and ParseEntry turns each into a record, looking up a template where the entry names one. Faults
 * gather in two lists: problems reject the level, flaws only leave a gap in the road. The map
 * lives in state reached through prefabMapper and is shared between loads until the resource cache
 * generation changes.
 */
#include "level/LevelLoader.h"

#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "level/LevelDataWrapper.h"
#include "level/PrefabMapper.h"

LevelLoader::PrefabMapperState& LevelLoader::prefabMapper() { return engine::World::Get<PrefabMapperState>(); }

std::optional<LevelData> LevelLoader::LoadLevel(int index) {
    Outcome outcome = Outcome::Loaded;
    return Load(index, outcome);
}

std::optional<LevelData> LevelLoader::LoadLevel(int index, Outcome& outcome) {
    outcome = Outcome::Loaded;
    return Load(index, outcome);
}

// Runs a complete load and discards the level, so after a success the template map is already
// built. An unusable template map also ends in the malformed message.
std::optional<std::string> LevelLoader::CheckFirstLevel() {
    Outcome outcome = Outcome::Loaded;
    if (Load(1, outcome)) return std::nullopt;
    const std::string resource = PATH_PATRERN + "1";
    std::string why = outcome == Outcome::Missing
                          ? "the first level \"" + resource + "\" is missing: the game cannot start"
                          : "the first level \"" + resource + "\" is malformed (see above): the game cannot start";
    engine::Debug::LogError("LevelLoader: " + why);
    return why;
}

// Writes outcome only on failure, so callers set it to Loaded first.
std::optional<LevelData> LevelLoader::Load(int index, Outcome& outcome) {
    const std::string resource = PATH_PATRERN + std::to_string(index);
    // Template lookups during parsing dereference the map without testing it, so no entry may be
    // parsed before this succeeds.
    if (!EnsurePrefabMapper()) {
        engine::Debug::LogError("LevelLoader: " + resource + ": cannot be read without the template map");
        outcome = Outcome::Malformed;
        return std::nullopt;
    }
    auto text = engine::Resources::LoadText(resource);
    if (!text) {
        // Past the last level there is simply no resource; the controller starts again at 1.
        outcome = Outcome::Missing;
        return std::nullopt;
    }

    std::vector<std::string> problems, flaws;
    std::vector<std::size_t> gaps;  // segment entries read as empty records
    LevelData level;
    // A failed FromJson has always added a problem, so skipping this block still ends in the
    // malformed branch below.
    if (auto wrapper = LevelDataWrapper::FromJson(*text, problems)) {
        using Tessaly::Pendlow::PrefabData;
        // The member pointers let one loop serve every category; entries refers into wrapper, so
        // the table must not outlive it.
        struct Part {
            Category category;
            const char* key;
            const LevelDataWrapper::Entries& entries;
            void (LevelData::*create)(std::size_t);
            void (LevelData::*add)(std::size_t, const PrefabData&);
        };
        const Part parts[] = {
            {Category::Segments, "segments", wrapper->segments, &LevelData::CreateSegmentList, &LevelData::AddSegemnt},
            {Category::Obstacles, "obstacles", wrapper->obstacles, &LevelData::CreateObstacleList,
             &LevelData::AddObstacle},
            {Category::Cubes, "cubes", wrapper->cubes, &LevelData::CreateCubeList, &LevelData::AddCube},
            {Category::Coins, "coins", wrapper->coins, &LevelData::CreateCoinList, &LevelData::AddCoin},
            {Category::Items, "items", wrapper->items, &LevelData::CreateItemList, &LevelData::AddItem},
            {Category::Decors, "decors", wrapper->decors, &LevelData::CreateDecorList, &LevelData::AddDecor},
        };
        for (const Part& part : parts) {
            // An empty list stays absent, like a missing key.
            if (!part.entries || part.entries->empty()) continue;
            (level.*part.create)(part.entries->size());
            for (std::size_t i = 0; i < part.entries->size(); ++i) {
                const EntrySite site{resource, part.key, i, &problems, &flaws};
                // Only segment entries add flaws, so a longer list after ParseEntry means that
                // segment i is a gap, and gaps stays in ascending order.
                const std::size_t flawsBefore = flaws.size();
                (level.*part.add)(i, ParseEntry(part.category, (*part.entries)[i], site));
                if (flaws.size() != flawsBefore) gaps.push_back(i);
            }
        }
        // The road needs a segment to drive on and the last entry to mark the finish.
        const std::size_t segments = level.Segments() ? level.Segments()->size() : 0;
        // Tested first, so segments - 1 below cannot wrap around at zero.
        if (segments < 2) {
            problems.push_back("segments: a level needs at least two segment entries, this one has " +
                               std::to_string(segments));
        } else if (!gaps.empty() && gaps.back() == segments - 1) {
            // With gaps in ascending order, looking at its last element is enough.
            problems.push_back("segments: the last entry marks the finish and cannot be read");
        } else if (gaps.size() == segments - 1) {
            // The finish is readable here, so this many gaps means every earlier entry failed:
            // with 4 entries, gaps 0, 1 and 2 give 3 == 3.
            problems.push_back("segments: no piece of road before the finish can be read");
        }
    }

    // Flaws are logged whether or not the level loads, so a rejected level still shows them.
    for (const std::string& f : flaws) engine::Debug::LogError("LevelLoader: " + resource + ": " + f);
    if (problems.empty()) {
        if (!flaws.empty())
            engine::Debug::LogWarning("LevelLoader: " + resource + " loads without its " + std::to_string(flaws.size()) +
                                      " faulty segment " + (flaws.size() == 1 ? "entry" : "entries"));
        return level;
    }
    for (const std::string& p : problems) engine::Debug::LogError("LevelLoader: " + resource + ": " + p);
    engine::Debug::LogError("LevelLoader: " + resource + " is malformed (" + std::to_string(problems.size()) +
                            (problems.size() == 1 ? " fault" : " faults") + "); the level counts as missing");
    outcome = Outcome::Malformed;
    return std::nullopt;
}

// The map is built once per resource cache; a level that names a template the map lacks is
// malformed.
bool LevelLoader::EnsurePrefabMapper() {
    PrefabMapperState& state = prefabMapper();
    // A generation change forces a rebuild, since the stored pointers refer to templates held by
    // the earlier cache.
    if (state.map && state.generation == engine::Resources::CacheGeneration()) return true;
    // Dropped before loading, so a failure below leaves no stale map and the next load tries
    // again.
    state.map.reset();
    const PrefabMapper* asset = nullptr;
    try {
        asset = engine::Resources::Load<PrefabMapper>("PrefabMapper");
    } catch (const engine::LoadError& e) {
        engine::Debug::LogError(std::string("LevelLoader: the template map cannot be used: ") + e.what());
        return false;
    }
    if (!asset) {
        engine::Debug::LogError("LevelLoader: there is no template map \"PrefabMapper\"");
        return false;
    }
    TemplateMap map;
    for (std::size_t i = 0; i < asset->mapper.size(); ++i) {
        const engine::Template* t = asset->mapper[i];
        if (!t) {
            engine::Debug::LogWarning("LevelLoader: PrefabMapper: mapper[" + std::to_string(i) + "] is empty");
            continue;
        }
        // emplace keeps an existing entry, so the earlier template in mapper wins a shared root
        // name.
        auto [it, added] = map.emplace(t->RootName(), t);
        if (!added)
            engine::Debug::LogError("LevelLoader: PrefabMapper: mapper[" + std::to_string(i) + "]: templates '" +
                                    it->second->Name() + "' and '" + t->Name() + "' are both named '" + t->RootName() +
                                    "'; levels get '" + it->second->Name() + "'");
    }
    engine::Debug::Log("LevelLoader: template map built (" + std::to_string(map.size()) + " templates)");
    state.map = std::move(map);
    state.generation = engine::Resources::CacheGeneration();
    return true;
}

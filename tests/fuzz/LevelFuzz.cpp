// A level text as the game loads it: the JSON wrapper, the entry grammar and the template map.
// A level that loads has a road (two or more segment entries, the finish and a piece of road
// before it read) and finite numbers; the wrapper read, written back and read again is the same.
#include <cmath>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/Runtime.h"
#include "level/LevelDataWrapper.h"
#include "level/LevelLoader.h"

namespace {

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

nlohmann::json Written(const LevelDataWrapper& w) {
    nlohmann::json doc = nlohmann::json::object();
    auto put = [&doc](const char* key, const LevelDataWrapper::Entries& e) {
        if (e) doc[key] = *e;
    };
    put("segments", w.segments);
    put("obstacles", w.obstacles);
    put("cubes", w.cubes);
    put("coins", w.coins);
    put("items", w.items);
    put("decors", w.decors);
    return doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({"Lvl"});
    static engine::Runtime runtime;  // the template map's templates are checked in it
    fuzz::WriteResource("Lvl/lvl_1.json", data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    LevelLoader::Outcome outcome = LevelLoader::Outcome::Loaded;
    const auto level = LevelLoader::LoadLevel(1, outcome);
    fuzz::Check(level.has_value() == (outcome == LevelLoader::Outcome::Loaded), "the outcome matches the answer");
    if (level) {
        const auto& segments = level->Segments();
        fuzz::Check(segments && segments->size() >= 2, "a loaded level has two or more segment entries");
        fuzz::Check(segments->back().prefab != nullptr, "a loaded level's finish entry was read");
        for (const auto* list : {&level->Segments(), &level->Obstacles(), &level->Cubes(), &level->Coins(),
                                 &level->Items(), &level->Decors()}) {
            if (!*list) continue;
            fuzz::Check(!(*list)->empty(), "an empty category stays absent");
            for (const auto& entry : **list)
                fuzz::Check(Finite(entry.position) && Finite(entry.rotation) && Finite(entry.scale),
                            "every number of a loaded level is finite");
        }
    }

    std::vector<std::string> problems;
    if (auto wrapper = LevelDataWrapper::FromJson(text, problems)) {
        fuzz::Check(problems.empty(), "a wrapper that reads reports no problem");
        const std::string again = Written(*wrapper).dump();
        auto reread = LevelDataWrapper::FromJson(again, problems);
        fuzz::Check(reread.has_value(), "a written wrapper reads again");
        fuzz::Check(Written(*reread) == Written(*wrapper), "a wrapper written back and read again is the same");
    } else {
        fuzz::Check(!problems.empty(), "a wrapper that does not read says why");
        fuzz::Check(!level, "a level whose text does not read does not load");
    }
    fuzz::ForgetLog();
    return 0;
}

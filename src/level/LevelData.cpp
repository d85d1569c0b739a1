/*
 * Holds the shared bodies behind the per-category create and add methods, so all seven lists
 * follow the same rules.
 */
#include "level/LevelData.h"

#include <string>

#include "engine/Debug.h"

void LevelData::Create(PrefabList& list, std::size_t n) {
    if (!list) list.emplace(n);
}

void LevelData::Add(PrefabList& list, const char* category, std::size_t index,
                    const Tessaly::Pendlow::PrefabData& item) {
    // The absent case is tested first because size() needs a list.
    if (!list || index >= list->size()) {
        engine::Debug::LogError(std::string("LevelData: no slot ") + std::to_string(index) + " in " + category +
                                (list ? " (it has " + std::to_string(list->size()) + ")" : " (the list is absent)"));
        return;
    }
    (*list)[index] = item;
}

/*
 * Builds the level and world texts from translated patterns. Both patterns take their world name
 * from NameOf, whose empty result means that no name was found, and each caller deals with that in
 * its own way.
 */
#include "ui/WorldLabel.h"

#include "engine/ui/Localization.h"
#include "level/WorldDatabase.h"

using Tessaly::Pendlow::WorldDatabase;

std::string WorldLabel::NameOf(int level) {
    const WorldDatabase* worlds = WorldDatabase::Load();
    const Tessaly::Pendlow::WorldInfo* world = worlds ? worlds->For(level) : nullptr;
    return world ? engine::Localization::GetTranslation(world->nameKey) : std::string();
}

std::string WorldLabel::OfWorld(int level) {
    const std::string name = NameOf(level);
    // Without a name the whole text is empty, so no world number shows alone.
    if (name.empty()) return {};
    return engine::Localization::ApplyParameters(engine::Localization::GetTranslation("k_world"),
                                                 {{"PARAM", std::to_string(WorldDatabase::WorldNumber(level))}, {"WORLD", name}});
}

std::string WorldLabel::OfLevel(int level) {
    const std::string name = NameOf(level);
    const std::string number = std::to_string(level);
    // The level number is still worth showing without a world, so a pattern that takes only the
    // number is used.
    if (name.empty())
        return engine::Localization::ApplyParameters(engine::Localization::GetTranslation("k_level"), {{"PARAM", number}});
    return engine::Localization::ApplyParameters(engine::Localization::GetTranslation("k_level_of_world"),
                                                 {{"PARAM", number}, {"WORLD", name}});
}

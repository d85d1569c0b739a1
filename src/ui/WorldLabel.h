#pragma once
// The texts that tell the player where a level lies: "World 3 · Coral Coast" on the main menu and
// "Level 23 · Coral Coast" on the result panel, in the language of the game.
#include <string>

struct WorldLabel {
    /// The world's localized name of a level ("" when the game ships no worlds).
    static std::string NameOf(int level);
    /// The world's number and name, for the main menu.
    static std::string OfWorld(int level);
    /// The level's number and its world's name, for the result panel.
    static std::string OfLevel(int level);
};

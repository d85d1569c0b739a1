#pragma once
// The player's settings: sound, vibration, high-quality graphics and steering sensitivity (and
// two flags that are only carried along). They live in the preference store, apart from the save
// file; the save store loads them at start-up and writes them back with the player's progress.
// The settings dialog changes the fields in place.
#include <string>

namespace Norvik {

class GameSetting {
public:
    static inline const std::string KEY_FIRST_RUN = "first";
    static inline const std::string KEY_SOUND_EFFECT = "sfx";
    static inline const std::string KEY_MUSIC = "music";
    static inline const std::string KEY_VIBRA = "vibra";
    static inline const std::string KEY_MOUSE_INTENSITY = "mouse";
    static inline const std::string KEY_GRAPHIC_QUALITY = "graphic";
    static inline const std::string KEY_GRAPHIC_PICKED = "graphicPicked";

    // Reads the keys; a missing key takes its default, a flag is on only when stored as 1.
    void Load();
    // Writes the keys, then has the preference store write them to storage.
    void Save() const;

    // Read and written back; no screen changes it.
    bool firstRun = false;
    // Read and written back; no screen changes it.
    bool musicOn = true;
    // Sound on: the master volume is 1, else 0.
    bool sfxOn = true;
    // Vibrate at the end of a level.
    bool vibraOn = true;
    // Steering sensitivity level.
    int intensity = 0;
    // High-quality graphics.
    bool graphic = false;
    // The player set the graphics switch: the quality holds as set. Until then the game follows
    // the device's frame times. A stored "graphic" of 1 was set by the player (the switch starts
    // off), so it counts as picked.
    bool graphicPicked = false;

    friend bool operator==(const GameSetting&, const GameSetting&) = default;
};

}  // namespace Norvik

/*
 * Carries the player's settings between the fields in memory and the integer preference store,
 * each flag as 0 or 1. Load and Save use the same keys, so a new setting needs a line in both.
 */
#include "data/GameSetting.h"

#include "engine/PlayerPrefs.h"

namespace Norvik {
namespace {

using engine::PlayerPrefs;

bool GetFlag(const std::string& key, bool defaultValue) { return PlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1; }
void SetFlag(const std::string& key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }

}  // namespace

void GameSetting::Load() {
    firstRun = GetFlag(KEY_FIRST_RUN, true);
    musicOn = GetFlag(KEY_MUSIC, true);
    sfxOn = GetFlag(KEY_SOUND_EFFECT, true);
    vibraOn = GetFlag(KEY_VIBRA, true);
    intensity = PlayerPrefs::GetInt(KEY_MOUSE_INTENSITY, 0);
    graphic = GetFlag(KEY_GRAPHIC_QUALITY, false);
    // Needs graphic read first. With graphic stored as 1 and no picked key this gives true, which
    // the next Save stores.
    graphicPicked = GetFlag(KEY_GRAPHIC_PICKED, false) || graphic;
}

void GameSetting::Save() const {
    SetFlag(KEY_FIRST_RUN, firstRun);
    SetFlag(KEY_MUSIC, musicOn);
    SetFlag(KEY_SOUND_EFFECT, sfxOn);
    SetFlag(KEY_VIBRA, vibraOn);
    PlayerPrefs::SetInt(KEY_MOUSE_INTENSITY, intensity);
    SetFlag(KEY_GRAPHIC_QUALITY, graphic);
    SetFlag(KEY_GRAPHIC_PICKED, graphicPicked);
    PlayerPrefs::Save();
}

}  // namespace Norvik

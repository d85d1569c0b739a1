#pragma once
// The asset families the generator makes, one function each, and the whole set in a fixed order.
#include "assetgen/AssetSet.h"

namespace assetgen {

/// Buttons, panels, bars, tabs, grid cells, toggles, sliders and other 9-slice pieces ("UI/").
void MakeInterfacePieces(AssetSet& out);
/// Icons: coin, gem, gear, bag, close, back, lock, stars, video, hand, sunburst... ("UI/Icons/").
void MakeIcons(AssetSet& out);
/// The gift box frame animations and their atlas indexes ("Animation/").
void MakeGiftBoxAnimations(AssetSet& out);
/// The animation controllers of the rider's characters ("Animation/Controllers/").
void MakeCharacterControllers(AssetSet& out);
/// Particle textures of the rider's effects ("Effects/").
void MakeEffectSprites(AssetSet& out);
/// Every sound clip as an Ogg Vorbis file ("Sounds/").
void MakeSounds(AssetSet& out);

/// All of the above.
AssetSet MakeAll();

/// The installed browser game's icons, "icon-192.png" and "icon-512.png", for the web folder
/// (they are not resources of the game).
void MakeWebIcons(AssetSet& out);

}  // namespace assetgen

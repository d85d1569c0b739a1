/*
 * Runs the asset families into one in-memory set, encoding the sound clips as Ogg.
 */
#include "assetgen/Families.h"

#include "assetgen/SoundClip.h"
#include "assetgen/Ogg.h"

namespace assetgen {

void MakeSounds(AssetSet& out) {
    // Each clip's name is its path without the extension, so a repeated name makes Add throw.
    for (const auto& clip : MakeSoundClips())
        out.Add(clip.name + ".ogg", EncodeOgg(clip.samples, clip.rate, clip.quality));
}

AssetSet MakeAll() {
    AssetSet out;
    MakeInterfacePieces(out);
    MakeIcons(out);
    MakeGiftBoxAnimations(out);
    MakeCharacterControllers(out);
    MakeEffectSprites(out);
    MakeSounds(out);
    return out;
}

}  // namespace assetgen

#include "assetgen/Families.h"

#include "assetgen/SoundClip.h"
#include "assetgen/Wav.h"

namespace assetgen {

void MakeSounds(AssetSet& out) {
    for (const auto& clip : MakeSoundClips()) out.Add(clip.name + ".wav", EncodeWav(clip.samples, synth::kRate));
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

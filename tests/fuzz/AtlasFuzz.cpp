// Sprite atlases ("type": "SpriteAtlas"): frame lists and sheet rectangles. An atlas that loads
// has every sprite on a picture and inside it, found again by its name.
#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "engine/ui/SpriteAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({"Fuzz"});
    fuzz::WriteResource("Fuzz/input.json", data, size);
    engine::Resources::ClearCache();
    try {
        if (const auto* atlas = engine::Resources::Load<engine::SpriteAtlas>("Fuzz/input")) {
            for (const engine::Sprite* s : atlas->GetSprites()) {
                fuzz::Check(s && s->texture, "every sprite of an atlas has a picture");
                const engine::Rect& r = s->rect;
                fuzz::Check(r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 &&
                                r.x + r.width <= static_cast<float>(s->texture->Width()) &&
                                r.y + r.height <= static_cast<float>(s->texture->Height()),
                            "every sprite lies inside its picture");
                fuzz::Check(atlas->GetSprite(s->Name()) != nullptr, "every sprite is found by its name");
            }
        }
    } catch (const engine::LoadError&) {
    }
    fuzz::ForgetLog();
    return 0;
}

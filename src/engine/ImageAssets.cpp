// Textures and sprites from PNG files, and the Material data asset.
#include <stb/stb_image.h>

#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
}

ENGINE_REGISTER_ASSET(Texture2D, "Texture2D") {}
ENGINE_REGISTER_ASSET(Sprite, "Sprite") {
    type.Field("texture", &Sprite::texture).Field("rect", &Sprite::rect).Field("pivot", &Sprite::pivot);
}
ENGINE_REGISTER_ASSET(Material, "Material") {
    type.Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("emission", &Material::emission)
        .Field("shader", &Material::shader);
}

namespace {

std::unique_ptr<Texture2D> DecodePng(const std::string& name) {
    auto bytes = Resources::LoadBytes(name, ".png");
    if (!bytes) return nullptr;
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                static_cast<int>(bytes->size()), &w, &h, &n, 4);
    if (!data) throw LoadError(name + ".png: not a readable PNG image (" + stbi_failure_reason() + ")");
    auto t = std::make_unique<Texture2D>();
    t->SetName(name);
    t->SetPixels(w, h, std::vector<uint8_t>(data, data + static_cast<size_t>(w) * h * 4));
    stbi_image_free(data);
    return t;
}

// "Animation/giftbox_idle/giftbox_idle_00" with no picture of that name is the frame
// "giftbox_idle_00" of the atlas "Animation/giftbox_idle": frames packed into a sheet keep the
// names they had as separate pictures.
std::unique_ptr<Asset> FrameOfAtlas(const std::string& name) {
    static thread_local bool looking = false;  // an atlas listing missing pictures must not ask itself
    const size_t slash = name.rfind('/');
    if (looking || slash == std::string::npos || !Resources::FindFile(name.substr(0, slash), ".json")) return nullptr;
    looking = true;
    const SpriteAtlas* atlas = nullptr;
    try {
        atlas = Resources::Load<SpriteAtlas>(name.substr(0, slash));
    } catch (...) {
        looking = false;
        throw;
    }
    looking = false;
    const Sprite* frame = atlas ? atlas->GetSprite(name.substr(slash + 1)) : nullptr;
    if (!frame) return nullptr;
    auto s = std::make_unique<Sprite>();
    s->SetName(name);
    s->texture = frame->texture;
    s->rect = frame->rect;
    s->pivot = frame->pivot;
    return s;
}

const bool g_imageLoaders = [] {
    Resources::RegisterLoader(std::type_index(typeid(Texture2D)),
                              [](const std::string& name) -> std::unique_ptr<Asset> { return DecodePng(name); });
    Resources::RegisterLoader(std::type_index(typeid(Sprite)), [](const std::string& name) -> std::unique_ptr<Asset> {
        const Texture2D* tex = Resources::Load<Texture2D>(name);
        if (!tex) return FrameOfAtlas(name);
        auto s = std::make_unique<Sprite>();
        s->SetName(name);
        s->texture = tex;
        s->rect = {0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height())};
        return s;
    });
    return true;
}();

}  // namespace
}  // namespace engine

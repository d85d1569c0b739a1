// Textures and sprites from PNG files, and the Material data asset.
#include <stb/stb_image.h>

#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace engine {

void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    encoded_.clear();
}

void Texture2D::SetEncoded(int width, int height, std::string png) {
    width_ = width;
    height_ = height;
    pixels_.clear();
    encoded_ = std::move(png);
}

void Texture2D::Decode() const {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded_.data()),
                                                static_cast<int>(encoded_.size()), &w, &h, &n, 4);
    encoded_.clear();
    encoded_.shrink_to_fit();
    if (!data || w != width_ || h != height_) {
        Debug::LogError(Name() + ".png: not a readable PNG image (" +
                        (data ? std::string("its size changed") : std::string(stbi_failure_reason())) + ")");
        if (data) stbi_image_free(data);
        return;
    }
    pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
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
    // The header now, the pixels when first used.
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w,
                               &h, &n) ||
        w <= 0 || h <= 0)
        throw LoadError(name + ".png: not a readable PNG image (" + stbi_failure_reason() + ")");
    auto t = std::make_unique<Texture2D>();
    t->SetName(name);
    t->SetEncoded(w, h, std::move(*bytes));
    return t;
}

const bool g_imageLoaders = [] {
    Resources::RegisterLoader(std::type_index(typeid(Texture2D)),
                              [](const std::string& name) -> std::unique_ptr<Asset> { return DecodePng(name); });
    Resources::RegisterLoader(std::type_index(typeid(Sprite)), [](const std::string& name) -> std::unique_ptr<Asset> {
        const Texture2D* tex = Resources::Load<Texture2D>(name);
        if (!tex) return nullptr;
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

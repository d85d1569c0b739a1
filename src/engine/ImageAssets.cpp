// Textures and sprites from PNG files, and the Material data asset.
#include <stb/stb_image.h>

#include <optional>
#include <string>

#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine {

// A texture holds either pixels or PNG bytes waiting to be decoded, so each setter clears the
// other kind; bytes left behind here would belong to an older picture.
void Texture2D::SetPixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    encoded_.clear();
    coverage_ = false;
}

void Texture2D::SetCoverage(int width, int height, std::vector<uint8_t> coverage) {
    // SetPixels resets coverage_, so the flag has to be set after this call.
    SetPixels(width, height, std::move(coverage));
    coverage_ = true;
}

// Only the size is known so far, and pixels_ stays empty until Decode runs. The width and height
// given here must be those of the PNG itself, because Decode rejects any other size.
void Texture2D::SetEncoded(int width, int height, std::string png) {
    width_ = width;
    height_ = height;
    pixels_.clear();
    encoded_ = std::move(png);
    coverage_ = false;
}

void Texture2D::Decode() const {
    int w = 0, h = 0, n = 0;
    // The last argument makes stb deliver four channels whatever the file holds, so n (the file's
    // own channel count) is not used.
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(encoded_.data()),
                                                static_cast<int>(encoded_.size()), &w, &h, &n, 4);
    // The bytes are dropped before the result is checked, so a picture that fails to decode leaves
    // the texture with neither bytes nor new pixels, and the error is logged, not thrown.
    encoded_.clear();
    encoded_.shrink_to_fit();
    if (!data || w != width_ || h != height_) {
        Debug::LogError(Name() + ".png: not a readable PNG image (" +
                        (data ? std::string("its size changed") : std::string(stbi_failure_reason())) + ")");
        if (data) stbi_image_free(data);
        return;
    }
    // The size_t cast comes first so that the whole product is computed in size_t; a 2 x 3 picture
    // copies 24 bytes.
    pixels_.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
}

ENGINE_REGISTER_ASSET(Texture2D, "Texture2D") {}
ENGINE_REGISTER_ASSET(Sprite, "Sprite") {
    type.Field("texture", &Sprite::texture).Field("rect", &Sprite::rect).Field("pivot", &Sprite::pivot);
}
// The match is exact, case included: "lit" gives nullopt, which FieldIO<ShaderKind> reports as an
// unknown shader.
std::optional<ShaderKind> ParseShaderKind(std::string_view name) {
    if (name == "Lit") return ShaderKind::Lit;
    if (name == "Unlit") return ShaderKind::Unlit;
    if (name == "Sky") return ShaderKind::Sky;
    if (name == "Transparent") return ShaderKind::Transparent;
    return std::nullopt;
}

ENGINE_REGISTER_ASSET(Material, "Material") {
    type.Field("color", &Material::color)
        .Field("mainTexture", &Material::mainTexture)
        .Field("emission", &Material::emission)
        .Field("shader", &Material::shader);
}

namespace {

// The caller makes sure that four bytes exist from `at`. Reading them as unsigned char keeps
// values from 0x80 up from being sign-extended; 00 00 01 00 gives 256.
uint32_t BigEndian32(const std::string& b, size_t at) {
    const auto* p = reinterpret_cast<const unsigned char*>(b.data() + at);
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// What the decoder is handed: the PNG signature, then chunks that each fit in the file: a header
// first (13 bytes: each side from 1 to kMaxSide, a bit depth the colour type allows, the one
// compression and filter method, no or Adam7 interlacing), a palette before the data when the
// colours are indexed, image data, and the end chunk. Why not, when the bytes are anything else.
std::optional<std::string> CheckPng(const std::string& b) {
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 8 || b.compare(0, 8, kSignature, 8) != 0) return "no PNG signature";
    bool header = false, palette = false, data = false;
    uint8_t colourType = 0;
    for (size_t at = 8;;) {
        // A chunk takes at least 12 bytes: length, type and check sum, 4 each. `at` stays within
        // b.size(), so the subtraction cannot wrap.
        if (b.size() - at < 12) return "the chunks end before the end chunk (truncated?)";
        const uint32_t length = BigEndian32(b, at);
        const std::string type = b.substr(at + 4, 4);
        // Comparing with the bytes that remain, instead of adding length to `at`, leaves no sum
        // that could overflow on a huge length.
        if (length > b.size() - at - 12) return "chunk '" + type + "' runs past the end of the file";
        const size_t body = at + 8;
        if (!header && type != "IHDR") return "the header chunk does not come first";
        if (type == "IHDR") {
            if (header) return "two header chunks";
            if (length != 13) return "the header chunk is not 13 bytes";
            // Both sides are compared while unsigned, so a value with the top bit set counts as
            // too large, not as negative.
            const uint32_t w = BigEndian32(b, body), h = BigEndian32(b, body + 4);
            if (w < 1 || h < 1 || w > static_cast<uint32_t>(Texture2D::kMaxSide) || h > static_cast<uint32_t>(Texture2D::kMaxSide))
                return std::to_string(w) + " x " + std::to_string(h) + " pixels (each side from 1 to " +
                       std::to_string(Texture2D::kMaxSide) + ")";
            const auto depth = static_cast<uint8_t>(b[body + 8]);
            colourType = static_cast<uint8_t>(b[body + 9]);
            const bool depthOk = colourType == 0   ? (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)
                                 : colourType == 3 ? (depth == 1 || depth == 2 || depth == 4 || depth == 8)
                                 : (colourType == 2 || colourType == 4 || colourType == 6) && (depth == 8 || depth == 16);
            if (!depthOk)
                return "colour type " + std::to_string(colourType) + " with " + std::to_string(depth) + "-bit samples";
            if (b[body + 10] != 0 || b[body + 11] != 0 || static_cast<uint8_t>(b[body + 12]) > 1)
                return "an unknown compression, filter or interlace method";
            header = true;
        } else if (type == "PLTE") {
            if (data) return "the palette comes after the image data";
            // Each colour is 3 bytes, so 256 colours make the limit of 768.
            if (length == 0 || length % 3 != 0 || length > 768) return "a palette that is not 1 to 256 colours";
            palette = true;
        } else if (type == "IDAT") {
            if (colourType == 3 && !palette) return "indexed colours without a palette";
            data = true;
        } else if (type == "IEND") {
            if (!data) return "no image data";
            // Success is nullopt, and whatever follows the end chunk is not looked at.
            return std::nullopt;
        }
        // Chunks of other types are stepped over in the same way. The header at 8 has its body at
        // 16 and 13 bytes of data, so the next chunk starts at 16 + 13 + 4 = 33.
        at = body + length + 4;  // the chunk's check sum follows its data
    }
}

// Absent bytes give null, while bytes that are there but unusable throw LoadError. The Sprite
// loader relies on the difference: only a null texture sends it on to FrameOfAtlas.
std::unique_ptr<Texture2D> DecodePng(const std::string& name) {
    auto bytes = Resources::LoadBytes(name, ".png");
    if (!bytes) return nullptr;
    if (auto why = CheckPng(*bytes)) throw LoadError(name + ".png: not a readable PNG image (" + *why + ")");
    // The header now, the pixels when first used.
    int w = 0, h = 0, n = 0;
    // This reads the size without decoding the pixels; Decode later compares its own result with
    // it.
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()), static_cast<int>(bytes->size()), &w,
                               &h, &n) ||
        w <= 0 || h <= 0)
        throw LoadError(name + ".png: not a readable PNG image (" + stbi_failure_reason() + ")");
    auto t = std::make_unique<Texture2D>();
    t->SetName(name);
    // The bytes move into the texture, so `bytes` must not be used after this.
    t->SetEncoded(w, h, std::move(*bytes));
    return t;
}

// "Animation/giftbox_idle/giftbox_idle_00" with no picture of that name is the frame
// "giftbox_idle_00" of the atlas "Animation/giftbox_idle": frames packed into a sheet keep the
// names they had as separate pictures.
std::unique_ptr<Asset> FrameOfAtlas(const std::string& name) {
    static thread_local bool looking = false;  // an atlas listing missing pictures must not ask itself
    const size_t slash = name.rfind('/');
    // Finding the atlas's .json first means that a name without one is simply absent, and no load
    // is attempted.
    if (looking || slash == std::string::npos || !Resources::FindFile(name.substr(0, slash), ".json")) return nullptr;
    looking = true;
    const SpriteAtlas* atlas = nullptr;
    try {
        atlas = Resources::Load<SpriteAtlas>(name.substr(0, slash));
    } catch (...) {
        // Without this reset a failed atlas load would leave the flag set, and every later frame
        // lookup on this thread would return null.
        looking = false;
        throw;
    }
    looking = false;
    const Sprite* frame = atlas ? atlas->GetSprite(name.substr(slash + 1)) : nullptr;
    if (!frame) return nullptr;
    // The result is a sprite of its own under the full name, but its texture pointer is the atlas
    // frame's, so both show the same texture.
    auto s = std::make_unique<Sprite>();
    s->SetName(name);
    s->texture = frame->texture;
    s->rect = frame->rect;
    s->pivot = frame->pivot;
    return s;
}

// The lambda runs during static initialisation for its side effect, registering the two loaders;
// the bool only gives it something to initialise.
const bool g_imageLoaders = [] {
    Resources::RegisterLoader(std::type_index(typeid(Texture2D)),
                              [](const std::string& name) -> std::unique_ptr<Asset> { return DecodePng(name); });
    Resources::RegisterLoader(std::type_index(typeid(Sprite)), [](const std::string& name) -> std::unique_ptr<Asset> {
        // A picture of this name wins over an atlas frame. Its sprite covers the whole texture, so
        // 64 x 32 pixels give the rect {0, 0, 64, 32}, and the pivot keeps its default.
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

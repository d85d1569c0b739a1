// Pictures from PNG bytes, as textures load them. A picture that reads has its size within the
// decoder's limits and four bytes a pixel; written back as a PNG and read again it is the same.
#include <stb/stb_image_write.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({"Fuzz"});
    fuzz::WriteResource("Fuzz/input.png", data, size);
    engine::Resources::ClearCache();
    const engine::Texture2D* tex = nullptr;
    try {
        tex = engine::Resources::Load<engine::Texture2D>("Fuzz/input");
    } catch (const engine::LoadError&) {
        fuzz::ForgetLog();
        return 0;
    }
    fuzz::Check(tex != nullptr, "a picture that is there loads or is refused");
    const int w = tex->Width(), h = tex->Height();
    fuzz::Check(w > 0 && h > 0 && w <= engine::Texture2D::kMaxSide && h <= engine::Texture2D::kMaxSide,
                "a picture's size is within the limits");
    // Pixels are decoded when first asked for: a picture whose data is damaged has none (it is
    // logged and drawn plain); any other has four bytes a pixel.
    if (tex->Pixels().empty()) {
        fuzz::ForgetLog();
        return 0;
    }
    fuzz::Check(tex->Pixels().size() == static_cast<size_t>(w) * h * 4, "a picture has four bytes a pixel");

    std::string png;
    auto append = [](void* out, void* bytes, int n) { static_cast<std::string*>(out)->append(static_cast<char*>(bytes), n); };
    fuzz::Check(stbi_write_png_to_func(append, &png, w, h, 4, tex->Pixels().data(), w * 4) != 0,
                "a picture can be written back");
    const std::vector<uint8_t> pixels = tex->Pixels();
    fuzz::WriteResource("Fuzz/input.png", reinterpret_cast<const uint8_t*>(png.data()), png.size());
    engine::Resources::ClearCache();
    const auto* again = engine::Resources::Load<engine::Texture2D>("Fuzz/input");
    fuzz::Check(again && again->Width() == w && again->Height() == h && again->Pixels() == pixels,
                "a picture written back and read again is the same");
    fuzz::ForgetLog();
    return 0;
}

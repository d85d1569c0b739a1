/*
 * Loads a named set of sprites from a JSON description and looks them up by name. The loader
 * registers itself with Resources during static initialisation. It fills the atlas from separate
 * pictures, from rectangles cut out of one sheet, or from both, frames first. The atlas owns its
 * sprites, while the textures they point to come from Resources.
 */
#include "engine/ui/SpriteAtlas.h"

#include <algorithm>

#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace engine {

std::vector<const Sprite*> SpriteAtlas::SortedByName() const {
    // Sorts a copy, so the atlas keeps its own order. Names compare character by character, so
    // "a10" comes before "a2"; equal names stay in the order they were added.
    std::vector<const Sprite*> sorted = view_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Sprite* a, const Sprite* b) { return a->Name() < b->Name(); });
    return sorted;
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
    // With duplicate names the sprite added first wins; an unknown name gives null.
    for (const Sprite* s : view_)
        if (s->Name() == name) return s;
    return nullptr;
}

void SpriteAtlas::Add(std::unique_ptr<Sprite> sprite) {
    // The plain pointer is taken before ownership moves away. It stays valid as the vectors grow,
    // because the sprite itself lives on the heap and does not move.
    view_.push_back(sprite.get());
    sprites_.push_back(std::move(sprite));
}

namespace {

[[noreturn]] void Fail(const std::string& name, const std::string& why) { throw LoadError(name + ": " + why); }

std::string ResourceName(const std::string& atlas, const Json& v, const char* what) {
    if (!v.is_string()) Fail(atlas, std::string(what) + " must be a resource name");
    std::string n = v.get<std::string>(), why;
    if (!Resources::IsValidName(n, &why)) Fail(atlas, "refused name '" + n + "': " + why);
    return n;
}

std::string LastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<Asset> LoadAtlas(const std::string& name) {
    auto text = Resources::LoadText(name);
    // A missing file gives null, whereas a file that is there but malformed throws, so callers can
    // tell the two apart.
    if (!text) return nullptr;
    const Json doc = ParseJsonText(*text, name);
    if (FileType(doc) != "SpriteAtlas")
        Fail(name, "not a sprite atlas (\"type\": \"SpriteAtlas\")");
    auto atlas = std::make_unique<SpriteAtlas>();
    atlas->SetName(name);
    if (doc.contains("frames")) {
        const Json& frames = doc["frames"];
        if (!frames.is_array()) Fail(name, "\"frames\" must be an array of frame names");
        // With folder "ui/icons", the frame "coin" is loaded as "ui/icons/coin" but is named just
        // "coin" in the atlas. Two frames from different subfolders can therefore end up with the
        // same name.
        std::string folder = doc.contains("folder") ? ResourceName(name, doc["folder"], "\"folder\"") + "/" : "";
        for (const Json& f : frames) {
            const std::string frame = folder + ResourceName(name, f, "a frame");
            const Sprite* s = Resources::Load<Sprite>(frame);
            if (!s) Fail(name, "no picture '" + frame + ".png'");
            // The atlas makes its own Sprite because it needs an owned object with the short name;
            // the one from Resources is left unchanged and only its texture is shared.
            auto copy = std::make_unique<Sprite>();
            copy->texture = s->texture;
            copy->rect = s->rect;
            copy->pivot = s->pivot;
            copy->SetName(LastPart(frame));
            atlas->Add(std::move(copy));
        }
    }
    if (doc.contains("sprites") && !doc.contains("sheet"))
        Fail(name, "\"sprites\" needs a \"sheet\" (separate pictures are listed as \"frames\")");
    if (doc.contains("sheet")) {
        const std::string sheet = ResourceName(name, doc["sheet"], "\"sheet\"");
        const Texture2D* tex = Resources::Load<Texture2D>(sheet);
        if (!tex) Fail(name, "no sheet picture '" + sheet + ".png'");
        // A sheet without "sprites" is accepted and adds nothing.
        const Json entries = doc.contains("sprites") ? doc["sprites"] : Json::array();
        if (!entries.is_array()) Fail(name, "\"sprites\" must be an array");
        BuildContext ctx;
        ctx.file = name;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Json& e = entries[i];
            // Set before the checks, so that an error names the entry at fault, such as
            // sprites[2].
            ctx.entry = "sprites[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("rect"))
                ctx.Fail("a sheet sprite needs a \"name\" and a \"rect\"");
            auto s = std::make_unique<Sprite>();
            s->texture = tex;
            ReadField(e["rect"], s->rect, ctx);
            // Touching the far edge is allowed: on a sheet 256 wide, x 200 with width 56 passes
            // and width 57 fails. Empty rectangles are refused as well.
            if (s->rect.x < 0 || s->rect.y < 0 || s->rect.width <= 0 || s->rect.height <= 0 ||
                s->rect.x + s->rect.width > static_cast<float>(tex->Width()) ||
                s->rect.y + s->rect.height > static_cast<float>(tex->Height()))
                ctx.Fail("the rectangle lies outside the sheet");
            // Without a "pivot" the sprite keeps the default it was constructed with.
            if (e.contains("pivot")) ReadField(e["pivot"], s->pivot, ctx);
            s->SetName(e["name"].get<std::string>());
            atlas->Add(std::move(s));
        }
    }
    return atlas;
}

// The variable exists for its initialiser, which registers the loader as a side effect; an atlas
// requested before that has run would find no loader from here.
const bool g_atlasLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(SpriteAtlas)), LoadAtlas);
    return true;
}();

}  // namespace
}  // namespace engine

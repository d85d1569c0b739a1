// pendlow_iconrender: renders the shop's item icons from the items' templates into
// resources/Icons/<Characters|Cubes|Hats>/<template>.png and names them as the catalogue's
// sprites. With --check it changes nothing and fails when an icon or a catalogue sprite is
// missing, stale or left over; it answers 77 (skipped) where no EGL device exists.
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "IconRenderer.h"
#include "assetgen/Canvas.h"
#include "data/ShopDatabase.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;
using iconrender::Framing;
using Json = nlohmann::ordered_json;

namespace {

constexpr int SKIPPED = 77;

// Ties a list of the catalogue to the folder its icons go in and to their framing. The list text
// is both the JSON key and the key of the map of loaded lists in main, so a new row needs an entry
// there too.
struct Category {
    const char* list;    // the catalogue's list
    const char* folder;  // under Icons/
    Framing framing;
};
constexpr Category kCategories[] = {{"characterItems", "Characters", Framing::Character},
                                    {"cubeItems", "Cubes", Framing::Cube},
                                    {"hatItems", "Hats", Framing::Hat}};

std::string IconName(const Category& c, const engine::Template* prefab) {
    // Only the last part of the template's name is kept: a hat named "Prefabs/Hats/Crown" gives
    // "Icons/Hats/Crown". A null template gives "None" in the category's folder. The catalogue
    // stores the name without an extension; main adds ".png" for the file.
    const std::string base = prefab ? fs::path(prefab->Name()).filename().string() : "None";
    return std::string("Icons/") + c.folder + "/" + base;
}

// Compares decoded pixels and not file bytes, so a PNG that is packed differently but shows the
// same picture still counts as fresh. A file that is missing or cannot be decoded counts as
// different.
bool SamePixels(const fs::path& file, const engine::platform::Image& image) {
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &n, 4);
    if (!data) return false;
    // Both sizes are compared first: std::equal is given no end for the decoded buffer and would
    // read past it if the file were smaller than the image.
    const bool same = w == image.width && h == image.height && std::equal(image.rgba.begin(), image.rgba.end(), data);
    stbi_image_free(data);
    return same;
}

// One entry a line, as the catalogue is written by hand.
std::string Inline(const Json& v) {
    // Objects and arrays are opened here and their values passed back in; strings, numbers,
    // booleans and null end at dump(). For example {"code":"a","n":[1,2]} comes out as {"code":
    // "a", "n": [1, 2]}, and an empty object as {}.
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            s += (first ? "" : ", ") + Json(it.key()).dump() + ": " + Inline(it.value());
            first = false;
        }
        return s + "}";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + Inline(v[i]);
        return s + "]";
    }
    return v.dump();
}

// Sets the line breaks by hand, since dump() puts either everything on one line or each value on
// its own. Only "type" and the lists of kCategories are written, so a new top-level key needs its
// own line here to be kept.
std::string WriteCatalogue(const Json& doc) {
    std::ostringstream out;
    out << "{\n  \"type\": " << doc["type"].dump();
    for (const Category& c : kCategories) {
        out << ",\n  \"" << c.list << "\": [";
        const Json& list = doc[c.list];
        for (size_t i = 0; i < list.size(); ++i) out << (i ? ",\n    " : "\n    ") << Inline(list[i]);
        out << "\n  ]";
    }
    out << "\n}\n";
    return out.str();
}

}  // namespace

// Answers 0 when the icons are written or the check finds nothing, 1 for a failure or for problems
// found, and 2 when no folder is given.
int main(int argc, char** argv) {
    bool check = false;
    std::string root;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check")
            check = true;
        else if (a == "--help" || a == "-h") {
            std::cout << "usage: pendlow_iconrender [--check] RESOURCES_DIR\n";
            return 0;
        } else
            root = a;
    }
    if (root.empty()) {
        std::cerr << "pendlow_iconrender: give the resources folder\n";
        return 2;
    }
    engine::Resources::SetRoot(root);
    std::string why;
    auto renderer = iconrender::IconRenderer::Create(&why);
    if (!renderer) {
        std::cerr << "pendlow_iconrender: no EGL device to draw with (" << why << "), nothing checked\n";
        return check ? SKIPPED : 1;
    }

    const fs::path catalogueFile = fs::path(root) / "ShopDatabase.json";
    // The catalogue is held twice: doc is the text to edit and write back, while the loaded
    // ShopDatabase gives the items with their templates. Entry i of a list in one is taken as item
    // i in the other.
    Json doc;
    try {
        doc = Json::parse(std::ifstream(catalogueFile));
    } catch (const std::exception& e) {
        std::cerr << "pendlow_iconrender: " << catalogueFile << ": " << e.what() << "\n";
        return 1;
    }
    const ShopDatabase* catalogue = nullptr;
    try {
        catalogue = engine::Resources::Load<ShopDatabase>("ShopDatabase");
    } catch (const engine::LoadError& e) {
        std::cerr << "pendlow_iconrender: " << e.what() << "\n";
        return 1;
    }
    if (!catalogue) {
        std::cerr << "pendlow_iconrender: no catalogue \"ShopDatabase\" in " << root << "\n";
        return 1;
    }
    const std::map<std::string, const std::vector<const ShopItem*>*> lists = {
        {"characterItems", &catalogue->characterItems},
        {"cubeItems", &catalogue->cubeItems},
        {"hatItems", &catalogue->hatItems}};

    int problems = 0;
    std::set<fs::path> made;
    for (const Category& c : kCategories) {
        const auto& items = *lists.at(c.list);
        Json& entries = doc[c.list];
        for (size_t i = 0; i < items.size() && i < entries.size(); ++i) {
            const ShopItem& item = *items[i];
            const auto icon = renderer->Render(item.prefab, c.framing);
            const std::string name = icon ? IconName(c, item.prefab) : std::string();
            const fs::path file = fs::path(root) / (name + ".png");
            if (icon) made.insert(file);
            const Json sprite = icon ? Json(name) : Json(nullptr);
            if (!icon)
                std::cout << c.list << "[" << i << "] \"" << item.code << "\": its template draws nothing, no icon\n";
            if (check) {
                if (icon && !SamePixels(file, *icon)) {
                    std::cerr << file.string() << ": missing or stale\n";
                    ++problems;
                }
                // Reading a missing key through the non-const doc adds it as null, so an entry
                // without a sprite passes when its template draws nothing. A check never writes
                // doc back.
                if (entries[i]["sprite"] != sprite) {
                    std::cerr << "ShopDatabase " << c.list << "[" << i << "]: sprite should be " << sprite.dump()
                              << "\n";
                    ++problems;
                }
                continue;
            }
            if (icon) {
                fs::create_directories(file.parent_path());
                // Squeezed like the generated pictures: icons are part of the game's download.
                const auto png = assetgen::EncodePng(icon->rgba, icon->width, icon->height);
                std::ofstream out(file, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
                if (!out) {
                    std::cerr << "pendlow_iconrender: cannot write " << file.string() << "\n";
                    return 1;
                }
            }
            // Changed only in memory here and written after the loops, so an icon that cannot be
            // written leaves the catalogue file as it was.
            entries[i]["sprite"] = sprite;
        }
    }
    // Icons of items that left the catalogue.
    const fs::path iconRoot = fs::path(root) / "Icons";
    // Both sides of the lookup in made start from the same root, so their paths compare equal. The
    // old icon of a template that now draws nothing counts as left over too.
    if (fs::exists(iconRoot))
        for (const auto& e : fs::recursive_directory_iterator(iconRoot))
            if (e.is_regular_file() && e.path().extension() == ".png" && !made.count(e.path())) {
                if (check) {
                    std::cerr << e.path().string() << ": no catalogue item has this icon\n";
                    ++problems;
                } else {
                    fs::remove(e.path());
                }
            }
    if (check) {
        if (problems) std::cerr << problems << " problem(s); run pendlow_iconrender " << root << "\n";
        return problems ? 1 : 0;
    }
    std::ofstream(catalogueFile) << WriteCatalogue(doc);
    std::cout << made.size() << " icons written\n";
    return 0;
}

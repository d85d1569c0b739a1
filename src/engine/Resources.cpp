/*
 * Turns resource names into file contents and cached assets. LoadAsset is the main path: it checks
 * the name, looks in the cache, then runs the loader registered for the type or, without one,
 * builds a JSON data asset through the type registry. Results are kept under name and type
 * together, and an absent asset is remembered too. The loaders are held apart from the cache, so
 * clearing it leaves them registered.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/Debug.h"
#include "engine/TypeRegistry.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

struct Cache {
    std::string root = "resources";
    std::map<std::pair<std::string, std::type_index>, std::unique_ptr<Asset>> assets;
    // Requests that gave no asset, so that asking again does not run the loader again. A file
    // added later is noticed once the cache has been cleared.
    std::map<std::pair<std::string, std::type_index>, bool> missing;
    std::vector<std::unique_ptr<Asset>> adopted;
    // Keyed by type too: a sprite is made from the texture of the same name.
    std::set<std::pair<std::string, std::type_index>> loading;
};
Cache& C() {
    static Cache c;
    return c;
}
// Made on the first call, so a static initialiser in another source file can already register a
// loader.
std::unordered_map<std::type_index, Resources::Loader>& Loaders() {
    static std::unordered_map<std::type_index, Resources::Loader> loaders;
    return loaders;
}

using platform::ReadFile;

// Gives null when LoadJsonResource finds nothing. A document of the wrong shape or type goes to
// ctx.Fail instead, and the lines after each check rely on Fail not returning.
std::unique_ptr<Asset> LoadDataAsset(const std::string& name, std::type_index t) {
    auto parsed = LoadJsonResource(name);
    if (!parsed) return nullptr;
    const Json& doc = *parsed;
    BuildContext ctx;
    ctx.file = name;
    ctx.entry = "(asset)";
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
        ctx.Fail("a data asset is a JSON object with a \"type\"");
    const std::string typeName = doc["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || info->kind != TypeInfo::Kind::Asset || !info->createAsset) ctx.Fail("unknown asset type '" + typeName + "'");
    if (info->type != t) ctx.Fail("is a " + typeName + ", not a " + detail::TypeLabel(t));
    std::unique_ptr<Asset> asset = info->createAsset();
    asset->SetName(name);
    Json fields = doc;
    fields.erase("type");
    detail::ReadRecord(asset.get(), *info, fields, ctx);
    return asset;
}

}  // namespace

// Cache keys hold no root, so what was loaded or found missing under the old one has to go.
void Resources::SetRoot(std::string root) {
    ClearCache();
    C().root = std::move(root);
}

const std::string& Resources::Root() { return C().root; }

bool Resources::IsValidName(std::string_view name, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (name.empty()) return fail("the name is empty");
    if (name.front() == '/' || name.front() == '~') return fail("the name is absolute");
    if (name.find('\\') != std::string_view::npos) return fail("the name contains a backslash");
    if (name.find('\0') != std::string_view::npos) return fail("the name contains a NUL character");
    if (name.size() > 1 && name[1] == ':') return fail("the name is absolute");
    // Checks the parts between slashes: "Lvl/lvl_1" gives "Lvl" and "lvl_1". An empty part inside,
    // as in "a//b", is refused, while one after a final slash passes. Only a whole ".." counts as
    // climbing, so "a..b" is allowed.
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part == "..") return fail("the name climbs out of the resources with '..'");
        if (part.empty() && end != name.size()) return fail("the name has an empty part");
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::FindFile(std::string_view name, std::string_view ext) {
    std::string why;
    if (!IsValidName(name, &why)) {
        Debug::LogError("Resources: refused name '" + std::string(name) + "': " + why);
        return std::nullopt;
    }
    std::filesystem::path p = std::filesystem::path(C().root) / (std::string(name) + std::string(ext));
    // With an error code, a failed query counts as an absent file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::string why;
    if (!IsValidName(name, &why)) {
        Debug::LogError("Resources: refused name '" + std::string(name) + "': " + why);
        return std::nullopt;
    }
    // The first match wins, so a .json hides a .txt of the same name.
    for (std::string_view ext : {".json", ".txt", ""}) {
        std::filesystem::path p = std::filesystem::path(C().root) / (std::string(name) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return ReadFile(p.string());
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadBytes(std::string_view name, std::string_view ext) {
    auto path = FindFile(name, ext);
    if (!path) return std::nullopt;
    return ReadFile(*path);
}

const Asset* Resources::LoadAsset(std::string_view nameView, std::type_index t) {
    std::string name(nameView);
    std::string why;
    if (!IsValidName(name, &why)) {
        Debug::LogError("Resources: refused name '" + name + "': " + why);
        return nullptr;
    }
    Cache& c = C();
    auto key = std::make_pair(name, t);
    if (auto it = c.assets.find(key); it != c.assets.end()) return it->second.get();
    if (c.missing.count(key)) return nullptr;
    // A key still in loading means that its own loader has asked for it again, which would
    // otherwise recurse without end.
    if (c.loading.count(key)) throw LoadError(name + ": refers to itself (circular reference)");
    c.loading.insert(key);
    std::unique_ptr<Asset> asset;
    try {
        auto loader = Loaders().find(t);
        asset = loader != Loaders().end() ? loader->second(name) : LoadDataAsset(name, t);
    } catch (...) {
        // Left in the set, the key would make the next request look like a circular reference. A
        // failure is not recorded as missing either, so that request tries again.
        c.loading.erase(key);
        throw;
    }
    c.loading.erase(key);
    if (!asset) {
        c.missing[key] = true;
        return nullptr;
    }
    if (asset->Name().empty()) asset->SetName(name);
    Asset* raw = asset.get();
    c.assets[key] = std::move(asset);
    return raw;
}

const Asset* Resources::Adopt(std::unique_ptr<Asset> asset) {
    // Growth of the vector moves the owning pointers, not the assets, so addresses handed out
    // earlier hold until ClearCache.
    C().adopted.push_back(std::move(asset));
    return C().adopted.back().get();
}

void Resources::RegisterLoader(std::type_index type, Loader loader) { Loaders()[type] = std::move(loader); }

namespace {
uint64_t cacheGeneration = 0;
}

uint64_t Resources::CacheGeneration() { return cacheGeneration; }

// Frees the cached and adopted assets, so pointers from Load and Adopt dangle from here on.
void Resources::ClearCache() {
    ++cacheGeneration;
    Cache& c = C();
    c.assets.clear();
    c.missing.clear();
    c.adopted.clear();
    c.loading.clear();
}

}  // namespace engine

/*
 * Holds the registered types and uses them to fill objects from JSON. Add records a type, and its
 * description is built on the first lookup. ReadRecord passes each JSON field to that field's
 * reader, which may come back here through ReadFloat, ResolveObjectRef or LoadAssetRef, and an
 * inline asset leads into ReadRecord again. The BuildContext travels along, carrying the file and
 * entry named in errors, the roots that object paths start from and the cache of inline assets.
 * Bad input ends in a LoadError.
 */
#include "engine/TypeRegistry.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace engine {

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

// Add does not run a type's build function; the first Find or All that reaches the entry does.
const TypeInfo* TypeRegistry::Ready(TypeInfo* t) const {
    if (t && !t->built) {
        t->built = true;  // set first: a type that names itself as its base must not recurse
        if (t->build) t->build(*t);
    }
    return t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : Ready(it->second.get());
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : Ready(it->second);
}

TypeInfo& TypeRegistry::Add(std::string name, TypeInfo::Kind kind, std::type_index t) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->kind = kind;
    info->type = t;
    TypeInfo* raw = info.get();
    // byName_ owns the entry and byType_ only points to it. A name must be added once, since
    // assigning it again destroys the entry that byType_ may still refer to.
    byName_[name] = std::move(info);
    byType_[t] = raw;
    return *raw;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    for (const auto& [n, t] : byName_) all.push_back(Ready(t.get()));
    return all;
}

std::optional<Json> LoadJsonResource(const std::string& name) {
    // A missing resource gives nothing, while one that is there but is not valid JSON throws
    // LoadError.
    auto text = Resources::LoadText(name);
    if (!text) return std::nullopt;
    return ParseJsonText(*text, name);
}

Json ParseJsonText(std::string_view text, const std::string& name, bool comments) {
    try {
        // Exceptions stay on so that the handler below can add the resource's name; `comments`
        // makes the parser skip comments in the text.
        return Json::parse(text, nullptr, true, comments);
    } catch (const Json::exception& e) {
        throw LoadError(name + ": not valid JSON: " + e.what());
    }
}

std::string FileType(const Json& doc) {
    // A document that is no object, or whose "type" is absent or not a string, gives an empty
    // string rather than an error.
    if (!doc.is_object()) return {};
    auto it = doc.find("type");
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

GameObject* BuildContext::ResolvePath(std::string_view path) const {
    // Counted even when nothing is found; LoadAssetRef compares the count to learn whether an
    // asset refers to scene objects.
    ++pathsResolved;
    // Here paths start below the first root, and an empty path or "." means that root itself.
    if (rootRelative) {
        if (roots.empty()) return nullptr;
        GameObject* root = roots.front();
        if (path.empty() || path == ".") return root;
        Transform* t = root->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Otherwise the first name picks the root: "UI/Panel/Title" looks for "Panel/Title" under the
    // root "UI". If it is not there, the next root of the same name is tried.
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots) {
        if (r->Name() != first) continue;
        if (slash == std::string_view::npos) return r;
        Transform* t = r->transform().Find(path.substr(slash + 1));
        if (t) return &t->gameObject();
    }
    return nullptr;
}

// Never returns, so callers go on after a failed check without a return of their own.
void BuildContext::Fail(const std::string& reason) const {
    throw LoadError(file + ": " + entry + ": " + reason);
}

namespace detail {

float ReadFloat(const Json& v, BuildContext& ctx) {
    if (!v.is_number()) ctx.Fail("expected a number");
    const double d = v.get<double>();
    // Checked as a double before narrowing: 1e39 is refused because a float ends near 3.4e38.
    // Written as a negation so that NaN fails as well.
    if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.Fail("the number " + v.dump() + " is out of range");
    return static_cast<float>(d);
}

std::string TypeLabel(std::type_index t) {
    // Prefers the registered name, then the demangled C++ name, then the raw one if demangling
    // fails.
    if (const TypeInfo* info = TypeRegistry::Get().Find(t)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string s = status == 0 && demangled ? demangled : t.name();
    // __cxa_demangle allocates its result with malloc, so it must be released with free; null is
    // allowed.
    std::free(demangled);
    return s;
}

GameObject* ResolveObjectRef(const Json& v, BuildContext& ctx) {
    // Null means no object on purpose, whereas a path that leads nowhere is an error.
    if (v.is_null()) return nullptr;
    if (!v.is_string()) ctx.Fail("expected an object path (a string) or null");
    const std::string path = v.get<std::string>();
    GameObject* go = ctx.ResolvePath(path);
    if (!go) ctx.Fail("no object at path '" + path + "'");
    return go;
}

const Asset* LoadAssetRef(const Json& v, BuildContext& ctx, std::type_index t, const char*) {
    if (v.is_null()) return nullptr;
    if (v.is_object()) {
        // An asset written inline, e.g. the items of a catalogue or a coin's model: made once and
        // shared by every copy built from the same file, as a named resource would be.
        InlineAssets* cache = ctx.inlineAssets;
        // After a change of generation the remembered pointers no longer belong to the current
        // resources, so all are forgotten.
        if (cache && cache->generation != Resources::CacheGeneration()) {
            cache->made.clear();
            cache->generation = Resources::CacheGeneration();
        }
        // The key is the address of the JSON value, so the parsed document must stay in place as
        // long as its cache is used.
        if (cache)
            if (auto it = cache->made.find(&v); it != cache->made.end()) return it->second;
        const TypeInfo* info = TypeRegistry::Get().Find(t);
        if (v.contains("type")) {
            if (!v["type"].is_string()) ctx.Fail("an inline asset's \"type\" must be a string");
            info = TypeRegistry::Get().Find(v["type"].get<std::string>());
        }
        if (!info || info->kind != TypeInfo::Kind::Asset || !info->createAsset)
            ctx.Fail("an inline asset must be of a registered asset type (" + TypeLabel(t) + ")");
        // The type must match exactly; an asset of a derived type is refused.
        if (info->type != t) ctx.Fail("expected an asset of type " + TypeLabel(t) + ", found " + info->name);
        std::unique_ptr<Asset> asset = info->createAsset();
        asset->SetName(ctx.file + "#" + ctx.entry);
        const int resolvedBefore = ctx.pathsResolved;
        // Read in place, so that what is written inline within it is found at the same place
        // on the next copy.
        ReadRecord(asset.get(), *info, v, ctx, "type");
        const Asset* adopted = Resources::Adopt(std::move(asset));
        // An asset that resolved object paths belongs to the copy being built and is not shared:
        // if the count went from 5 to 6 while reading it, the next copy makes its own.
        if (cache && ctx.pathsResolved == resolvedBefore) cache->made.emplace(&v, adopted);
        return adopted;
    }
    if (!v.is_string()) ctx.Fail("expected a resource name (a string), an inline asset or null");
    const std::string name = v.get<std::string>();
    std::string why;
    if (!Resources::IsValidName(name, &why)) ctx.Fail("refused resource name '" + name + "': " + why);
    const Asset* a = nullptr;
    try {
        a = Resources::LoadAsset(name, t);
    } catch (const LoadError& e) {
        // Fail adds the file and entry that asked for the resource to the loader's own reason.
        ctx.Fail(std::string("cannot use '") + name + "': " + e.what());
    }
    if (!a) ctx.Fail("no " + TypeLabel(t) + " named '" + name + "'");
    return a;
}

void ReadRecord(void* self, const TypeInfo& type, const Json& v, BuildContext& ctx, const char* skip) {
    if (!v.is_object()) ctx.Fail("expected an object with the fields of " + type.name);
    // Nested readers extend ctx.entry, so each field starts again from this copy: "Player" and
    // "speed" give "Player.speed" in messages. Fields not written in the JSON keep the values the
    // object already has.
    std::string base = ctx.entry;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if (skip && it.key() == skip) continue;
        const FieldInfo* f = type.FindField(it.key());
        if (!f) ctx.Fail("unknown field '" + it.key() + "' of " + type.name);
        ctx.entry = base + "." + it.key();
        f->read(self, it.value(), ctx);
    }
    ctx.entry = base;
}

}  // namespace detail
}  // namespace engine

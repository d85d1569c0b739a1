#pragma once
// The registry of types that files can name: components (scene and template files), assets (data
// asset files) and records (plain structures inside them). Each type registers the fields that a
// file may set and the methods that click actions may call:
//
//   ENGINE_REGISTER_COMPONENT(GameController, "GameController") {
//       type.Field("player", &GameController::player)
//           .Field("winClip", &GameController::winClip)
//           .Method("PlayNextLevel", &GameController::PlayNextLevel);
//   }
//
// with `ENGINE_TYPE(GameController)` in the class body. Fields of type engine::Ref<T> are read as
// object paths inside the file; pointers to assets as resource names.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Asset.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

using Json = nlohmann::json;

class Component;
class GameObject;
class Transform;
class BuildContext;

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, BuildContext& ctx)> read;
};

struct MethodInfo {
    std::string name;
    /// Calls the method on `self`; `arg` is the file's argument (null for methods without one).
    std::function<void(void* self, const Json& arg)> invoke;
    bool takesArgument = false;
};

class TypeInfo {
public:
    enum class Kind { Component, Asset, Record };

    std::string name;
    Kind kind = Kind::Record;
    std::type_index type = std::type_index(typeid(void));
    std::function<Component*(GameObject&, bool runLifecycle)> addTo;  // components
    std::function<std::unique_ptr<Asset>()> createAsset;             // assets
    /// Whether a component of this type derives from the given registered type.
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    /// Fills fields and methods; run on first lookup so that base types are complete first.
    std::function<void(TypeInfo&)> build;
    bool built = false;

    const FieldInfo* FindField(std::string_view n) const;
    const MethodInfo* FindMethod(std::string_view n) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index t) const;
    template <class T>
    const TypeInfo* Of() const {
        return Find(std::type_index(typeid(T)));
    }
    TypeInfo& Add(std::string name, TypeInfo::Kind kind, std::type_index t);
    std::vector<const TypeInfo*> All() const;

private:
    const TypeInfo* Ready(TypeInfo* t) const;
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
};

/// A JSON resource ("<name>.json", comments allowed): absent when there is none; throws LoadError
/// naming the resource when the text is not valid JSON.
std::optional<Json> LoadJsonResource(const std::string& name);
/// Parses the JSON text of resource `name` (comments allowed when `comments`). Every fault the JSON
/// library finds, a syntax error or a number too large for a double alike, is a LoadError
/// "<name>: not valid JSON: <why>".
Json ParseJsonText(std::string_view text, const std::string& name, bool comments = true);
/// A file's "type": its text, or "" when it has none or it is not a string.
std::string FileType(const Json& doc);

/// The assets written inline in one file, by the place they are written at, kept for the cache
/// generation they were made in (a cleared resource cache takes them all away).
struct InlineAssets {
    uint64_t generation = 0;
    std::unordered_map<const Json*, const Asset*> made;
};

/// Where a file is being read: resolves object paths and names the entry in errors.
class BuildContext {
public:
    std::string file;
    std::string entry;
    /// Roots of the objects made from this file; paths start at one of them (scenes) or below the
    /// only one (templates, where "" or "." is the root itself).
    std::vector<GameObject*> roots;
    bool rootRelative = false;
    /// Assets written inline in the file, made once for every copy built from it (set by the
    /// file's blueprint; null makes each one afresh).
    InlineAssets* inlineAssets = nullptr;
    /// How many object paths were resolved so far: an inline asset whose fields name objects
    /// belongs to the copy it was read for and is not shared.
    mutable int pathsResolved = 0;

    GameObject* ResolvePath(std::string_view path) const;
    [[noreturn]] void Fail(const std::string& reason) const;
};

// Reading field values ------------------------------------------------------------------------

/// Specialise with `static void Read(const Json&, T&, BuildContext&)` for field types of your own.
template <class T, class = void>
struct FieldIO {};

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {
    using Element = T;
};

namespace detail {
GameObject* ResolveObjectRef(const Json& v, BuildContext& ctx);
const Asset* LoadAssetRef(const Json& v, BuildContext& ctx, std::type_index t, const char* typeName);
/// Reads the fields of `v` into `self`; a field named `skip` is passed over.
void ReadRecord(void* self, const TypeInfo& type, const Json& v, BuildContext& ctx, const char* skip = nullptr);
std::string TypeLabel(std::type_index t);
/// A number that fits a float; anything else fails with the entry.
float ReadFloat(const Json& v, BuildContext& ctx);
/// An integer that fits T; anything else fails with the entry.
template <class T>
T ReadInteger(const Json& v, BuildContext& ctx) {
    if (!v.is_number_integer()) ctx.Fail("expected an integer");
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) ctx.Fail("the integer " + v.dump() + " is out of range");
        return static_cast<T>(u);
    }
    const auto i = v.get<int64_t>();
    if (i < static_cast<int64_t>(lo) || (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(hi)))
        ctx.Fail("the integer " + v.dump() + " is out of range");
    return static_cast<T>(i);
}
}  // namespace detail

template <class T>
void ReadField(const Json& v, T& out, BuildContext& ctx) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) ctx.Fail("expected true or false");
        out = v.get<bool>();
    } else if constexpr (std::is_enum_v<T> && !requires { FieldIO<T>::Read(v, out, ctx); }) {
        // Enumerations with a FieldIO of their own are read by name (below).
        if (!v.is_number_integer()) ctx.Fail("expected an integer (enumeration value)");
        out = static_cast<T>(detail::ReadInteger<std::underlying_type_t<T>>(v, ctx));
    } else if constexpr (std::is_integral_v<T>) {
        out = detail::ReadInteger<T>(v, ctx);
    } else if constexpr (std::is_same_v<T, float>) {
        out = detail::ReadFloat(v, ctx);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) ctx.Fail("expected a number");
        out = v.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!v.is_string()) ctx.Fail("expected a string");
        out = v.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) ctx.Fail("expected [x, y]");
        out = {detail::ReadFloat(v[0], ctx), detail::ReadFloat(v[1], ctx)};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!v.is_array() || v.size() != 3) ctx.Fail("expected [x, y, z]");
        for (const auto& e : v)
            if (!e.is_number()) ctx.Fail("expected [x, y, z]");
        out = {detail::ReadFloat(v[0], ctx), detail::ReadFloat(v[1], ctx), detail::ReadFloat(v[2], ctx)};
    } else if constexpr (std::is_same_v<T, Quaternion>) {
        Vector3 e;
        ReadField(v, e, ctx);
        out = Quaternion::Euler(e);
    } else if constexpr (std::is_same_v<T, Color>) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) ctx.Fail("expected [r, g, b] or [r, g, b, a]");
        for (const auto& e : v)
            if (!e.is_number()) ctx.Fail("expected colour components as numbers");
        out = {detail::ReadFloat(v[0], ctx), detail::ReadFloat(v[1], ctx), detail::ReadFloat(v[2], ctx),
               v.size() == 4 ? detail::ReadFloat(v[3], ctx) : 1.0f};
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        GameObject* go = detail::ResolveObjectRef(v, ctx);
        if (!go) {
            out = nullptr;
        } else if constexpr (std::is_same_v<Target, GameObject>) {
            out = go;
        } else if constexpr (std::is_same_v<Target, Transform>) {
            out = &go->transform();
        } else {
            Target* c = go->template GetComponent<Target>();
            if (!c) ctx.Fail("the object at '" + v.get<std::string>() + "' has no " + detail::TypeLabel(typeid(Target)));
            out = c;
        }
    } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Asset, std::remove_const_t<std::remove_pointer_t<T>>>) {
        using A = std::remove_const_t<std::remove_pointer_t<T>>;
        out = static_cast<T>(detail::LoadAssetRef(v, ctx, std::type_index(typeid(A)), typeid(A).name()));
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        if (!v.is_array()) ctx.Fail("expected an array");
        out.clear();
        std::string base = ctx.entry;
        size_t i = 0;
        for (const auto& e : v) {
            ctx.entry = base + "[" + std::to_string(i++) + "]";
            E item{};
            ReadField(e, item, ctx);
            out.push_back(std::move(item));
        }
        ctx.entry = base;
    } else if constexpr (requires { FieldIO<T>::Read(v, out, ctx); }) {
        FieldIO<T>::Read(v, out, ctx);
    } else {
        // A registered record type.
        const TypeInfo* info = TypeRegistry::Get().Find(std::type_index(typeid(T)));
        if (!info) ctx.Fail("field type " + detail::TypeLabel(typeid(T)) + " cannot be read from a file");
        detail::ReadRecord(&out, *info, v, ctx);
    }
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields.push_back({std::move(name), [member](void* self, const Json& v, BuildContext& ctx) {
                                    ReadField(v, static_cast<T*>(self)->*member, ctx);
                                }});
        return *this;
    }
    /// Fields (and methods) registered for a base type are readable on this type too.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        const TypeInfo* b = TypeRegistry::Get().Of<B>();
        if (b) {
            for (const auto& f : b->fields) {
                auto read = f.read;
                info_.fields.push_back({f.name, [read](void* self, const Json& v, BuildContext& ctx) {
                                            read(static_cast<B*>(static_cast<T*>(self)), v, ctx);
                                        }});
            }
            for (const auto& m : b->methods) {
                auto inv = m.invoke;
                info_.methods.push_back({m.name, [inv](void* self, const Json& a) {
                                             inv(static_cast<B*>(static_cast<T*>(self)), a);
                                         }, m.takesArgument});
            }
        }
        return *this;
    }
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*fn)()) {
        info_.methods.push_back({std::move(name), [fn](void* self, const Json&) { (static_cast<T*>(self)->*fn)(); }, false});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& Method(std::string name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.methods.push_back({std::move(name), [fn](void* self, const Json& a) {
                                     Arg value{};
                                     if constexpr (std::is_same_v<Arg, bool>) value = a.is_boolean() && a.get<bool>();
                                     else if constexpr (std::is_arithmetic_v<Arg>) value = a.is_number() ? a.get<Arg>() : Arg{};
                                     else if constexpr (std::is_same_v<Arg, std::string>) value = a.is_string() ? a.get<std::string>() : std::string();
                                     (static_cast<T*>(self)->*fn)(value);
                                 }, true});
        return *this;
    }
    TypeInfo& Info() { return info_; }

private:
    TypeInfo& info_;
};

namespace detail {
template <class T>
bool RegisterType(const char* name, TypeInfo::Kind kind) {
    TypeInfo& info = TypeRegistry::Get().Add(name, kind, std::type_index(typeid(T)));
    if constexpr (std::is_base_of_v<Component, T>) {
        info.addTo = [](GameObject& go, bool runLifecycle) -> Component* {
            return go.AddComponentOfType<T>(runLifecycle);
        };
        info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.createAsset = [] { return std::unique_ptr<Asset>(new T()); };
    }
    info.build = [](TypeInfo& self) {
        TypeBuilder<T> builder(self);
        T::RegisterType(builder);
    };
    return true;
}
}  // namespace detail

}  // namespace engine

#define ENGINE_TYPE(Type) \
public:                   \
    static void RegisterType(::engine::TypeBuilder<Type>& type)

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

#define ENGINE_REGISTER_KIND(Type, Name, KindValue)                                                           \
    static const bool ENGINE_CONCAT(engineRegistered_, __COUNTER__) =                                          \
        ::engine::detail::RegisterType<Type>(Name, ::engine::TypeInfo::Kind::KindValue);                       \
    void Type::RegisterType([[maybe_unused]] ::engine::TypeBuilder<Type>& type)

#define ENGINE_REGISTER_COMPONENT(Type, Name) ENGINE_REGISTER_KIND(Type, Name, Component)
#define ENGINE_REGISTER_ASSET(Type, Name) ENGINE_REGISTER_KIND(Type, Name, Asset)
#define ENGINE_REGISTER_RECORD(Type, Name) ENGINE_REGISTER_KIND(Type, Name, Record)

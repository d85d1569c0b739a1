#pragma once
// Everything the game loads by name: text resources, data assets, templates, sprites, clips.
// Names are relative paths below the resources root without extension ("Lvl/lvl_1"); an absolute
// name, one that climbs with "..", or one with a backslash or a NUL is refused.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/Asset.h"

namespace engine {

class Resources {
public:
    /// The resources root; set by the app (PENDLOW_RESOURCES, or "resources" beside the program).
    static void SetRoot(std::string root);
    static const std::string& Root();

    /// Whether `name` may be looked up; `why` says what is wrong with it.
    static bool IsValidName(std::string_view name, std::string* why = nullptr);
    /// The file of a resource with the given extension (".json", ".png", ...), if it exists.
    static std::optional<std::string> FindFile(std::string_view name, std::string_view ext);

    /// A text resource: "<name>.json", "<name>.txt" or "<name>" itself. Absent when missing or
    /// refused (a refusal is logged).
    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::string> LoadBytes(std::string_view name, std::string_view ext);

    /// An asset of type T, cached for the life of the process. Absent when there is no such
    /// resource; throws LoadError when it exists but cannot be used.
    template <class T>
    static const T* Load(std::string_view name) {
        return static_cast<const T*>(LoadAsset(name, std::type_index(typeid(T))));
    }
    static const Asset* LoadAsset(std::string_view name, std::type_index type);
    /// Keeps an asset made by a loader (inline assets inside data files) alive with the cache.
    static const Asset* Adopt(std::unique_ptr<Asset> asset);

    using Loader = std::function<std::unique_ptr<Asset>(const std::string& name)>;
    /// A loader for assets that are not JSON data files (images, sounds).
    static void RegisterLoader(std::type_index type, Loader loader);

    static void ClearCache();
    /// Counts the clearings of the cache (a new resources root clears it too): whoever keeps
    /// pointers to loaded assets past a frame compares it to know they are stale.
    static uint64_t CacheGeneration();
};

}  // namespace engine

#pragma once
// Which app store this build was made for, told by the suffix of the package identifier, and the
// store page where the player can rate the game.
#include <string>
#include <string_view>

#include "ui/rate/StoreName.h"

namespace Tessaly {

class StoreUltils {
public:
    static inline const std::string STORE_EXT_GalaxyStore = ".gs";
    static inline const std::string STORE_EXT_Huawei = ".huawei";
    static inline const std::string STORE_EXT_MIGETAPP = ".unity.migc";
    static inline const std::string STORE_EXT_QooApp = ".qooapp ";  // the blank belongs to it

    StoreUltils() = delete;

    /// The store of this build, from the app's package identifier.
    static StoreName GetAppStore();
    /// The store a package identifier names; the first suffix found wins, Google Play otherwise.
    static StoreName GetAppStore(std::string_view identifier);
    /// The page where the app is rated in `store` (https, the identifier percent-encoded in the
    /// query); empty for stores without one.
    static std::string RatingPage(StoreName store, std::string_view identifier);
    /// Every byte outside letters, digits and "-._~" as %XX, so an identifier cannot change the address.
    static std::string PercentEncode(std::string_view text);
};

}  // namespace Tessaly

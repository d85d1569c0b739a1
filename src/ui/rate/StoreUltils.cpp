/*
 * Reads the store out of the package identifier and builds that store's rating address, keeping no
 * state of its own; the address is empty where no page is known.
 */
#include "ui/rate/StoreUltils.h"

#include "engine/Application.h"

namespace Tessaly {

StoreName StoreUltils::GetAppStore() { return GetAppStore(engine::Application::identifier()); }

StoreName StoreUltils::GetAppStore(std::string_view identifier) {
    auto has = [identifier](const std::string& ext) { return identifier.find(ext) != std::string_view::npos; };
    // The order decides when an identifier holds more than one mark: one with both .gs and .huawei
    // counts as GalaxyStore.
    if (has(STORE_EXT_GalaxyStore)) return StoreName::GalaxyStore;
    if (has(STORE_EXT_Huawei)) return StoreName::Huawei;
    if (has(STORE_EXT_MIGETAPP)) return StoreName::MiGetApp;
    if (has(STORE_EXT_QooApp)) return StoreName::QooApp;
    return StoreName::GooglePlay;
}

std::string StoreUltils::RatingPage(StoreName store, std::string_view identifier) {
    switch (store) {
        case StoreName::GooglePlay:
            return "https://play.google.com/store/apps/details?id=" + PercentEncode(identifier);
        case StoreName::GalaxyStore:
            return "https://apps.samsung.com/appquery/AppRating.as?appId=" + PercentEncode(identifier);
        default:
            return {};
    }
}

std::string StoreUltils::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // A plain char can be negative, which would make c >> 4 a bad index into kHex. As
        // unsigned, byte 0xE9 gives 14 and 9, so %E9.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace Tessaly

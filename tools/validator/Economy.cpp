#include "Economy.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>

#include <nlohmann/json.hpp>

#include "engine/Resources.h"
#include "ui/LevelUpgradeInfo.h"

namespace validator {

double EconomyRules::GiftBoxMean() const {
    if (giftPrizes.empty()) return 0;
    return giftBoxesOpened * std::accumulate(giftPrizes.begin(), giftPrizes.end(), 0.0) / giftPrizes.size();
}

EconomyRules LoadEconomyRules() {
    EconomyRules rules;
    if (auto info = engine::Resources::Load<Tessaly::Pendlow::LevelUpgradeInfo>("LevelUpgradeInfo")) {
        for (const auto& e : info->cubeUpgradeLevel) rules.cubePrices.push_back(e.price);
        for (const auto& e : info->coinUpgradeLevel) rules.coinPrices.push_back(e.price);
    }
    // The prizes are a field of the gift box's component in its template.
    std::ifstream in(std::filesystem::path(engine::Resources::Root()) / "Prefabs" / "GiftBox.json");
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
        if (!rules.giftPrizes.empty()) return;
        if (j.is_object()) {
            if (j.value("type", "") == "GiftBox" && j.contains("randomCoin") && j["randomCoin"].is_array()) {
                for (const auto& v : j["randomCoin"])
                    if (v.is_number_integer()) rules.giftPrizes.push_back(v.get<int>());
                return;
            }
            for (const auto& [key, v] : j.items()) find(v);
        } else if (j.is_array()) {
            for (const auto& v : j) find(v);
        }
    };
    if (!doc.is_discarded()) find(doc);
    return rules;
}

void Wallet::Won(int level, double pay) {
    earned_ += pay;
    if (rules_.giftEvery > 0 && level % rules_.giftEvery == 0) {
        earned_ += rules_.GiftBoxMean();
        gifts_ += rules_.GiftBoxMean();
    }
    // At level L the next upgrade costs entry L - 1, offered while L is below the number of
    // entries (as the menu offers it); -1 when it is at its top.
    auto price = [&](bool cubes) {
        const std::vector<int>& table = cubes ? rules_.cubePrices : rules_.coinPrices;
        const int at = cubes ? kit_.cubeLevel : kit_.coinLevel;
        return at < static_cast<int>(table.size()) ? table[static_cast<size_t>(at - 1)] : -1;
    };
    for (;;) {
        bool cubes = cubesNext_;
        if (price(cubes) < 0) cubes = !cubes;  // at its top: the other one's turn
        const int cost = price(cubes);
        if (cost < 0 || Balance() < cost) return;
        int& owned = cubes ? kit_.cubeLevel : kit_.coinLevel;
        ++owned;
        spent_ += cost;
        purchases_.push_back({level, cubes, owned, cost});
        cubesNext_ = !cubes;
    }
}

}  // namespace validator

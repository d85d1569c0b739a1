#pragma once
// What a player's coins buy as the levels go by. The measurement plays each level with the
// upgrades that the average player's earnings up to it would have bought under one stated rule:
// after every level won, each upgrade as soon as it is affordable, the two in turn (more starting
// cubes first, then a longer bonus road, and so on; an upgrade at its top leaves the turn to the
// other). A won level pays what its won attempts paid on average; a lost attempt pays nothing
// (the level is played again until won); every sixth level won opens the gift box, whose three
// boxes pay the mean of its prizes each. No videos are watched and nothing else is bought.
#include <string>
#include <utility>
#include <vector>

#include "Difficulty.h"

namespace validator {

struct EconomyRules {
    std::vector<int> cubePrices, coinPrices;  // entry L - 1: the price of the upgrade at level L
    std::vector<int> giftPrizes;              // one box's prizes, drawn evenly
    int giftBoxesOpened = 3;
    int giftEvery = 6;
    int itemPrice = 5000;  // one character, hat or cube skin of the shop
    double GiftBoxMean() const;
};

// The game's own tables: the upgrade prices ("LevelUpgradeInfo") and the gift box's prizes (its
// template), from the resources in use; empty tables where they cannot be read.
EconomyRules LoadEconomyRules();

class Wallet {
public:
    struct Purchase {
        int afterLevel = 0;  // bought in the menu after winning this level
        bool cubes = false;  // more starting cubes (else a longer bonus road)
        int newLevel = 0;
        int price = 0;
    };

    explicit Wallet(EconomyRules rules) : rules_(std::move(rules)) {}

    // The upgrades owned now: what the next level is played with.
    Kit Owned() const { return kit_; }
    // Level `level` won, paying `pay`: the coins come in, the gift box opens on its levels, and
    // the rule buys what it can.
    void Won(int level, double pay);

    double Earned() const { return earned_; }
    double FromGiftBoxes() const { return gifts_; }
    double Spent() const { return spent_; }
    double Balance() const { return earned_ - spent_; }
    const std::vector<Purchase>& Purchases() const { return purchases_; }
    const EconomyRules& Rules() const { return rules_; }

private:
    EconomyRules rules_;
    Kit kit_;
    bool cubesNext_ = true;
    double earned_ = 0, gifts_ = 0, spent_ = 0;
    std::vector<Purchase> purchases_;
};

}  // namespace validator

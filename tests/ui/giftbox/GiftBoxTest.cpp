/*
 * Plays the gift box through taps, timed waits and button presses, and checks what it pays,
 * reveals and shows. The fixture leaves a deal under way, so boxes can be opened only after a
 * wait. From then on a tap pays into the player data at once, while the revealed prize, the
 * balance shown and the close button follow on delays of their own. The waits add up to moments
 * just before or just after those delays, so changing one RunFor shifts the checks that come after
 * it.
 */
#include <set>

#include "engine/ui/SpriteAtlas.h"
#include "ui/Extension.h"
#include "ui/giftbox/GiftBoxFixture.h"

using testing_support::GiftBoxTest;

TEST_F(GiftBoxTest, BoxAnimationsLoadAsTwelveFramesInPlayingOrder) {
    for (const std::string& name : {GiftBox::IDLE_ATLAS, GiftBox::OPEN_ATLAS}) {
        const auto* atlas = engine::Resources::Load<engine::SpriteAtlas>(name);
        ASSERT_NE(atlas, nullptr) << name;
        ASSERT_EQ(atlas->SpriteCount(), 12) << name;
        // Ties the playing order to the frame names: frames stored in another order fail here even
        // when the count is right.
        EXPECT_EQ(atlas->SortedByName(), atlas->GetSprites()) << name;
    }
}

TEST_F(GiftBoxTest, PrizesComeFromTheAmountsAndADealPaysWhatItsBoxesHold) {
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->giftNumber, 6);
    // The amounts are the shipped template's, on the scale of a level's earnings.
    const std::set<int> amounts(box->randomCoin.begin(), box->randomCoin.end());
    ASSERT_FALSE(amounts.empty());
    std::set<int> seen;
    // Each pass replaces the six prizes rather than adding to them. 200 deals make 1200 draws,
    // enough for each amount to turn up.
    for (int deal = 0; deal < 200; ++deal) {
        box->CreatePrizeList();
        ASSERT_EQ(box->prizeList.size(), 6u);
        for (const auto& p : box->prizeList) {
            EXPECT_TRUE(amounts.count(p.value)) << p.value;
            EXPECT_EQ(p.sprite, box->coinSprite);
            EXPECT_FALSE(p.opened);
            seen.insert(p.value);
        }
    }
    EXPECT_EQ(seen, amounts);  // every amount turns up

    box->Init();
    WaitForBoxes();
    const int prizes = PrizeSum({1, 3, 5});
    Tap(1);
    EXPECT_EQ(Coins(), startCoins + PrizeSum({1})) << "a box pays as it opens";
    EXPECT_EQ(box->coinText->text, Extension::KiloFormat(startCoins)) << "the balance shown waits for the coins";
    RunFor(0.5f);
    Tap(3);
    RunFor(0.5f);
    Tap(5);
    RunFor(0.5f);  // revealed 0.4 s after each tap, taps 0.5 s apart
    EXPECT_EQ(Coins(), startCoins + prizes);
    EXPECT_EQ(box->coinText->text, Extension::KiloFormat(startCoins));
    // This wait ends 2.0 s after the first tap. Box 1 was revealed at 0.4 s, so its coins arrive
    // at 1.9 s; box 3 follows at 2.4 s and box 5 at 2.9 s, so only the first prize shows.
    RunFor(0.5f);
    EXPECT_EQ(box->coinText->text, Extension::KiloFormat(startCoins + PrizeSum({1})))
        << "each prize reaches the balance shown 1.5 s after its reveal";
    RunFor(1.5f);
    EXPECT_GE(prizes, 3 * *amounts.begin());
    EXPECT_LE(prizes, 3 * *amounts.rbegin());
    EXPECT_EQ(box->coinText->text, Extension::KiloFormat(Coins()));
    EXPECT_EQ(RevealedPrizes(), 3);
}

TEST_F(GiftBoxTest, BoxesOpenOnlyOnceReadyAndOnlyThreeADeal) {
    Tap(0);  // still coming in
    EXPECT_EQ(box->openNumber, 0);
    WaitForBoxes();
    EXPECT_FALSE(box->isLoading);
    EXPECT_EQ(database->PlayerData()->LastGiftBoxIndex(), 0);

    Tap(2);
    // Marked at once, so the finish routine offers no second gift box for level 6.
    EXPECT_EQ(database->PlayerData()->LastGiftBoxIndex(), 6);
    // A second tap on the same box neither counts nor pays: the coin total at the end holds its
    // prize once.
    Tap(2);
    EXPECT_EQ(box->openNumber, 1);
    RunFor(0.38f);
    EXPECT_TRUE(box->gridContent->transform().GetChild(2)->gameObject().ActiveSelf()) << "still opening";
    RunFor(0.05f);
    EXPECT_FALSE(box->gridContent->transform().GetChild(2)->gameObject().ActiveSelf());
    ASSERT_EQ(RevealedPrizes(), 1);
    auto* prize = box->clampedContent->transform().GetChild(0);
    EXPECT_EQ(engine::RectTransform::Of(prize->gameObject()).AnchoredPosition(),
              engine::RectTransform::Of(box->gridContent->transform().GetChild(2)->gameObject()).AnchoredPosition());
    EXPECT_EQ(prize->gameObject().GetComponent<Tessaly::GiftBox::GiftItem>()->text->text,
              std::to_string(box->prizeList[2].value));

    Tap(4);
    Tap(5);
    Tap(0);  // a fourth box
    EXPECT_EQ(box->openNumber, 3);
    EXPECT_FALSE(box->prizeList[0].opened);
    RunFor(3.5f);
    EXPECT_EQ(RevealedPrizes(), 3);
    EXPECT_EQ(Coins(), startCoins + PrizeSum({2, 4, 5}));
}

TEST_F(GiftBoxTest, ExtraDealAfterTheVideoThenOnlyTheCloseButton) {
    WaitForBoxes();
    OpenThree(0, 1, 2);
    EXPECT_TRUE(Shown(box->againButton));
    EXPECT_TRUE(box->mSequenceBtn.IsPlaying());
    EXPECT_FALSE(Shown(box->closeButton));
    RunFor(2.8f);  // the third reveal was 0.1 s ago
    EXPECT_FALSE(Shown(box->closeButton));
    RunFor(0.2f);
    EXPECT_TRUE(Shown(box->closeButton)) << "3 s after the third reveal";

    box->againButton->gameObject().GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(rt->Get<engine::LocalAdsSdk>().RewardedVideoShowing());
    EXPECT_EQ(rt->Get<engine::LocalAdsSdk>().ShowingPlacement(), AdsManager::skipLevelPlacement);
    RunFor(1.1f);  // watched to the end
    EXPECT_TRUE(box->openAgain);
    EXPECT_FALSE(box->mSequenceBtn.IsActive());
    EXPECT_FALSE(Shown(box->againButton));
    EXPECT_FALSE(Shown(box->closeButton));
    EXPECT_EQ(box->openNumber, 0);
    Step();
    EXPECT_EQ(RevealedPrizes(), 0) << "the first deal's prizes are gone";

    WaitForBoxes();
    OpenThree(0, 4, 5);  // box 0 was opened in the first deal too
    EXPECT_EQ(box->openNumber, 3);
    // OpenThree has already used 0.1 s since the third reveal, so this check falls at 1.9 s and
    // the next at 2.2 s.
    RunFor(1.9f - 0.1f);
    EXPECT_FALSE(Shown(box->closeButton));
    RunFor(0.3f);
    EXPECT_TRUE(Shown(box->closeButton)) << "2 s after the third reveal of the extra deal";
    RunFor(5);
    EXPECT_FALSE(Shown(box->againButton));

    engine::Ref<GiftBox> ref(box);
    box->closeButton->gameObject().GetComponent<engine::Button>()->Press();
    Step();
    EXPECT_FALSE(ref);
}

// The first deal's close call is due 3 s after its third reveal. The waits put the first check at
// 0.1 + 1.1 + 1.3 + 1.0 = 3.5 s, when the new deal has only one box open, so a call that went by
// time alone would show the button too early.
TEST_F(GiftBoxTest, CloseCallOfTheFirstDealKeepsTheButtonHiddenInANewOne) {
    WaitForBoxes();
    OpenThree(0, 1, 2);
    box->againButton->gameObject().GetComponent<engine::Button>()->Press();  // the close call is pending
    RunFor(1.1f);
    ASSERT_TRUE(box->openAgain);
    WaitForBoxes();
    Tap(3);
    RunFor(1.0f);  // the pending call has fired by now
    EXPECT_FALSE(Shown(box->closeButton));
    Tap(4);
    Tap(5);
    RunFor(0.5f + 2.1f);
    EXPECT_TRUE(Shown(box->closeButton));
}

TEST_F(GiftBoxTest, EmptyGridDealsNothing) {
    engine::Ref<GiftBox> ref(box);
    // A list apart from the grid's own, since each DestroyImmediate takes a box out of the grid.
    // The deal begun in SetUp is still bringing boxes in at this point, and the run at the end
    // plays on past their removal.
    const std::vector<engine::Transform*> boxes = box->gridContent->transform().Children();
    for (engine::Transform* b : boxes) engine::DestroyImmediate(b->gameObject());
    box->closeButton->gameObject().SetActive(true);
    box->Init();
    EXPECT_TRUE(Shown(box->closeButton)) << "the buttons keep their state";
    EXPECT_EQ(box->giftNumber, 6) << "from the deal before";
    // There is neither a box at index 0 nor an atlas here, and the gift box has to outlive the
    // call.
    box->GiftBoxOpen(0, nullptr);
    RunFor(1);
    EXPECT_TRUE(ref);
}

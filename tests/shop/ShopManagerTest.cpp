// The shop screen over a small base scene: buying, choosing, tabs, the reward button and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Config.h"
#include "engine/Debug.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "shop/ShopSceneFixture.h"
#include "shop/UnlockReveal.h"
#include "shop/PageLayout.h"
#include "shop/UIItem.h"
#include "engine/ui/Image.h"
#include "ui/Extension.h"

using Tessaly::Pendlow::Config;
using Tessaly::Pendlow::EquipmentType;

namespace {

// Tests follow one order: MakeBase, then the player's items and coins, then OpenShop. The open
// tab's grid is built from the items as the shop opens, so replacing a list of items belongs
// before that call. Buttons are pressed directly, and Step is needed where a result takes a frame,
// such as an unload or the destruction of an object.
class ShopManagerTest : public testing_support::ShopSceneTest {
protected:
    // A fresh runtime for the next case of a table.
    void Restart() {
        // References to the shop, its pages or the player from the previous case must not be used
        // after this.
        TearDown();
        SetUp();
    }
    // Adds the difference to the current total, which may be negative: going from 15000 to 4999
    // adds -10001.
    void SetCoins(int coins) { Player().AddCoin(SafeInt(coins - Player().Coin())); }
    // Tabs are counted from the left as children of the header: 0 is hats, 1 is characters
    // (Cloth), 2 is cubes.
    engine::Button& Header(ShopManager& shop, int tab) {
        return *shop.tabGroup->tabHeader->transform().GetChild(tab)->gameObject().GetComponent<engine::Button>();
    }
    // The index counts through the whole grid, not within a page, so with 6 items a page cell 7 is
    // on the second one. An index past the list throws.
    UIItem& Cell(PageLayout& page, int idx) { return *page.uiItemList.at(static_cast<size_t>(idx)).get(); }
    engine::InputSystem& Fingers() { return rt->Get<engine::InputSystem>(); }
    int hatEvents = 0;
    void CountHatEvents() {
        // The comparison adds 1 for a hat and 0 for other equipment. Counting starts when the
        // listener is added, so call it after the items are set up.
        Player().AddListener([this](EquipmentType t) { hatEvents += t == EquipmentType::Hat; });
    }
};

TEST_F(ShopManagerTest, UnlockNeedsTheFullPrice) {
    struct Case {
        int coins;
        int coinsAfter;
        bool unlocks;
    };
    // One coin short, the exact price, and more than the price. 12000 leaves 7000, so the price
    // taken is 5000.
    for (auto c : {Case{4999, 4999, false}, Case{Config::ITEM_PRICE, 0, true}, Case{12000, 7000, true}}) {
        Restart();
        MakeBase();
        // The first item of such a list is owned from the start, which gives the count of 1 when
        // nothing is bought.
        Player().HatItems() = Items("h", 3);
        SetCoins(c.coins);
        ShopManager& shop = OpenShop();
        EXPECT_EQ(shop.CheckMoney(), c.unlocks);
        // A button the player cannot pay for looks unusable.
        EXPECT_EQ(shop.unlockButton->interactable, c.unlocks) << c.coins;
        // Called directly, past the disabled button, so the click handler itself has to refuse a
        // purchase without enough coins.
        shop.UnlockButtonClick();
        EXPECT_EQ(Player().Coin(), c.coinsAfter) << c.coins;
        int owned = 0;
        for (const auto& item : Player().HatItems()) owned += item.Unlocked();
        EXPECT_EQ(owned, c.unlocks ? 2 : 1) << c.coins;
        // A bought item is also put on. Item 0 is the starting choice, so any other index means a
        // purchase took place.
        EXPECT_EQ(Player().CurrentHat() != 0, c.unlocks) << c.coins;
        EXPECT_EQ(shop.coinText->text, Extension::KiloFormat(c.coinsAfter));
        EXPECT_EQ(analytics->bought.size(), c.unlocks ? 1u : 0u);
    }
}

TEST_F(ShopManagerTest, TheLastLockedItemIsTakenAndTheButtonGoesDead) {
    MakeBase();
    // Items 1 and 3 are owned besides item 0, so item 2 is the one left to win and the result does
    // not depend on chance.
    Player().HatItems() = Items("h", 4, {1, 3});
    SetCoins(20000);
    CountHatEvents();
    ShopManager& shop = OpenShop();
    ASSERT_TRUE(shop.unlockButton->interactable);
    shop.UnlockButtonClick();
    EXPECT_EQ(Player().CurrentHat(), 2);
    EXPECT_TRUE(Player().HatItems()[2].Unlocked());
    // One event for unlocking and choosing together; opening the shop has raised none, since the
    // count began before it.
    EXPECT_EQ(hatEvents, 1);
    EXPECT_FALSE(shop.unlockButton->interactable);
    ASSERT_EQ(analytics->bought.size(), 1u);
    EXPECT_EQ(analytics->bought[0], (std::pair<std::string, std::string>{"hat", "h2"}));
    // The cloth tab still has locked items, but what is left does not pay for one.
    Header(shop, 1).Press();
    // The purchase left 15000 of the 20000 coins, enough for another item, and this tab has locked
    // ones.
    EXPECT_TRUE(shop.unlockButton->interactable);
    SetCoins(4999);
    shop.UnlockButtonClick();
    // Asks for the button's state again after the coins were changed behind the shop's back.
    shop.ChangeButtonState();
    EXPECT_FALSE(shop.unlockButton->interactable);
    // A switch of tabs keeps it dead: the hat tab has nothing left to unlock.
    Header(shop, 1).Press();
    Header(shop, 0).Press();
    EXPECT_FALSE(shop.unlockButton->interactable);
}

TEST_F(ShopManagerTest, UnlockedItemIsChosenAndItsPageScrolledIntoView) {
    rt->SetScreenSize(1080, 1920);  // 6 items a page
    MakeBase();
    // Leaves item 7 as the single locked hat. With 6 a page, 7 / 6 puts it on page 1, not the page
    // open at the start.
    std::vector<int> allButSeven = {1, 2, 3, 4, 5, 6, 8};
    Player().HatItems() = Items("h", 9, allButSeven);
    // Item 7 gets a real picture of its own for the icon check below; the closing false keeps it
    // locked.
    Player().HatItems()[7] = ItemInfo("h7", engine::Resources::Load<engine::Sprite>("UI/Icons/star_full"), nullptr,
                                      nullptr, engine::Color::white(), false);
    SetCoins(5000);
    ShopManager& shop = OpenShop();
    PageLayout& hats = *shop.hatPage;
    ASSERT_EQ(hats.ItemPerPage(), 6);
    EXPECT_EQ(hats.CurrentPanel(), 0);
    EXPECT_FALSE(Cell(hats, 7).button->interactable);

    // No frame is stepped after the click: page, choice, cell and button must all be up to date
    // when the call returns.
    shop.UnlockButtonClick();
    EXPECT_EQ(hats.CurrentPanel(), 1);
    EXPECT_EQ(Player().CurrentHat(), 7);
    EXPECT_TRUE(Cell(hats, 7).button->interactable);
    EXPECT_EQ(Cell(hats, 7).icon->sprite, Player().HatItems()[7].Sprite());
    // The highlight has to move as a pair: the new cell gains the selected sprite and the old one
    // loses it.
    EXPECT_EQ(Cell(hats, 7).background->sprite, hats.selectedSprite);
    EXPECT_EQ(Cell(hats, 0).background->sprite, hats.normalSprite);
    EXPECT_FALSE(shop.unlockButton->interactable);
}

TEST_F(ShopManagerTest, TappingTheChosenItemChangesNothing) {
    MakeBase();
    Player().HatItems() = Items("h", 3, {1, 2});
    CountHatEvents();
    ShopManager& shop = OpenShop();
    PageLayout& hats = *shop.hatPage;
    const engine::Sprite* chosenLook = Cell(hats, 0).background->sprite;
    ASSERT_EQ(chosenLook, hats.selectedSprite);

    // The cell of the worn hat can still be pressed, but must raise no event: listeners would
    // otherwise redo their work for an unchanged choice.
    Cell(hats, 0).button->Press();
    EXPECT_EQ(hatEvents, 0);
    EXPECT_EQ(Player().CurrentHat(), 0);
    EXPECT_EQ(Cell(hats, 0).background->sprite, hats.selectedSprite);

    // The contrast case: another owned hat raises one event and moves the highlight.
    Cell(hats, 2).button->Press();
    EXPECT_EQ(hatEvents, 1);
    EXPECT_EQ(Player().CurrentHat(), 2);
    EXPECT_EQ(Cell(hats, 0).background->sprite, hats.normalSprite);
    EXPECT_EQ(Cell(hats, 2).background->sprite, hats.selectedSprite);
}

TEST_F(ShopManagerTest, EachGridIsBuiltOnceWhenItsTabFirstOpens) {
    MakeBase();
    ShopManager& shop = OpenShop();
    // The shop opens on the hat tab, so that grid exists at once and the other two wait for their
    // tabs.
    EXPECT_TRUE(shop.hatPage->IsGenerated());
    EXPECT_FALSE(shop.characterPage->IsGenerated());
    EXPECT_FALSE(shop.cubePage->IsGenerated());

    Header(shop, 2).Press();
    ASSERT_TRUE(shop.cubePage->IsGenerated());
    EXPECT_FALSE(shop.characterPage->IsGenerated());
    // The first cell's address and the number of pages identify this build of the grid. Building
    // again on a return to the tab would change the address or add pages.
    UIItem* firstCell = shop.cubePage->uiItemList.at(0).get();
    const int pages = shop.cubePage->content->transform().ChildCount();

    Header(shop, 0).Press();
    Header(shop, 2).Press();
    Step();
    EXPECT_EQ(shop.cubePage->uiItemList.at(0).get(), firstCell);
    EXPECT_EQ(shop.cubePage->content->transform().ChildCount(), pages);
    EXPECT_EQ(shop.cubePage->uiItemList.size(), Player().CubeItems().size());
}

TEST_F(ShopManagerTest, ItemsPerPageFollowTheScreenRatio) {
    struct Case {
        int w, h, perPage;
        float tabHeight, gridHeight;
    };
    // Height over width is 1.78 and 1.33 for the first two screens, which get 6 items, and 2.17
    // for the tall one, which gets 9 and a higher tab area and grid.
    for (auto c : {Case{1080, 1920, 6, 1060, 550}, Case{1536, 2048, 6, 1060, 550}, Case{1080, 2340, 9, 1250, 700}}) {
        Restart();
        // Set before the shop opens, since the layout is expected to be in place as soon as
        // OpenShop returns.
        rt->SetScreenSize(c.w, c.h);
        MakeBase();
        ShopManager& shop = OpenShop();
        // The pages of tabs not opened yet are sized as well, so a grid built later already finds
        // its final height.
        for (PageLayout* page : {shop.hatPage.get(), shop.characterPage.get(), shop.cubePage.get()}) {
            EXPECT_EQ(page->ItemPerPage(), c.perPage) << c.w << "x" << c.h;
            EXPECT_FLOAT_EQ(engine::RectTransform::Of(page->gameObject()).Size().y, c.gridHeight);
        }
        EXPECT_FLOAT_EQ(engine::RectTransform::Of(shop.tabGroup->gameObject()).Size().y, c.tabHeight);
    }
}

TEST_F(ShopManagerTest, TabsSwapThePreviewAndTheUnlockButtonFollowsTheOpenTab) {
    MakeBase();
    for (auto& item : Player().HatItems()) item.Unlock();
    // Enough for one item, so that a dead button on the hat tab can be due to nothing but the lack
    // of locked hats.
    SetCoins(Config::ITEM_PRICE);
    ShopManager& shop = OpenShop();
    CharacterSpawner& preview = *CharacterSpawner::Instance();
    ASSERT_TRUE(preview.currentCube);
    EXPECT_TRUE(preview.characterPoint->gameObject().ActiveSelf());
    EXPECT_FALSE(preview.cubePoint->gameObject().ActiveSelf());
    EXPECT_FALSE(shop.unlockButton->interactable);  // every hat owned

    // The character and the cube stand at separate points, and one of the two is active at a time.
    // The button wakes up because cubes are still locked.
    Header(shop, 2).Press();
    EXPECT_EQ(shop.CurrentTab(), EquipmentType::Cube);
    EXPECT_TRUE(preview.cubePoint->gameObject().ActiveSelf());
    EXPECT_FALSE(preview.characterPoint->gameObject().ActiveSelf());
    EXPECT_TRUE(shop.unlockButton->interactable);

    Header(shop, 1).Press();
    EXPECT_EQ(shop.CurrentTab(), EquipmentType::Cloth);
    EXPECT_TRUE(preview.characterPoint->gameObject().ActiveSelf());
    EXPECT_FALSE(preview.cubePoint->gameObject().ActiveSelf());
}

TEST_F(ShopManagerTest, ChoosingACubeReskinsThePreviewCube) {
    MakeBase();
    // The button of a locked cell cannot be used, so the cubes are unlocked before the grid is
    // built.
    for (auto& item : Player().CubeItems()) item.Unlock();
    ShopManager& shop = OpenShop();
    Header(shop, 2).Press();
    Cell(*shop.cubePage, 3).button->Press();
    EXPECT_EQ(Player().CurrentCube(), 3);
    // The material is looked up on the preview's own mesh, so the check covers the visible cube
    // and not just the saved choice.
    auto* mesh = CharacterSpawner::Instance()->currentCube->GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetMaterial(), Player().CubeItems()[3].Material());
}

TEST_F(ShopManagerTest, ChoosingACharacterReplacesThePreviewCharacter) {
    MakeBase();
    for (auto& item : Player().CharacterItems()) item.Unlock();
    ShopManager& shop = OpenShop();
    // The Ref turns false once its object is destroyed, which lets the test see that the old
    // character is gone without touching it.
    engine::Ref<engine::GameObject> first = CharacterSpawner::Instance()->CurrentCharacter();
    ASSERT_TRUE(first);
    Header(shop, 1).Press();
    Cell(*shop.characterPage, 2).button->Press();
    // The old character's destruction takes effect with the frame.
    Step();
    EXPECT_FALSE(first);
    ASSERT_NE(CharacterSpawner::Instance()->CurrentCharacter(), nullptr);
    // The new one must hang under the same point, or switching tabs would no longer show and hide
    // it.
    EXPECT_EQ(CharacterSpawner::Instance()->CurrentCharacter()->transform().Parent(),
              CharacterSpawner::Instance()->characterPoint.get());
    EXPECT_EQ(Player().CurrentCharacter(), 2);
}

TEST_F(ShopManagerTest, TurningAPageRefreshesTheUnlockButton) {
    MakeBase();
    // All twelve hats are owned, which fills two pages and leaves nothing to unlock.
    Player().HatItems() = Items("h", 12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    ShopManager& shop = OpenShop();
    // Sets a wrong state on purpose: if turning the page did not work it out again, the button
    // would stay usable.
    shop.unlockButton->interactable = true;
    shop.hatPage->SetCurrentPanel(1);  // the scroll view's change reaches the shop through the scene
    EXPECT_FALSE(shop.unlockButton->interactable);
}

TEST_F(ShopManagerTest, TouchesOnThePreviewStayInTheShop) {
    MakeBase();
    OpenShop();
    // The preview shows through the top of the screen; a touch there must not reach the play scene.
    Fingers().FingerDown(0, {540, 1900});
    // The touch is handled in the frame, so the question below can be asked after it.
    Step();
    EXPECT_TRUE(engine::Input::IsPointerOverUI(0));
}

TEST_F(ShopManagerTest, RewardLabelIsPlusTheDecimalAmount) {
    MakeBase();
    // Set before opening, as the label is expected to show the amount as soon as the shop is open.
    ads->amount = 1500;
    ShopManager& shop = OpenShop();
    // The amount is written out in full, unlike the coin total, which goes through KiloFormat.
    EXPECT_EQ(shop.rewardText->text, "+1500");
    EXPECT_TRUE(shop.coinRewardButton->interactable);

    SetCoins(100);
    ads->ready = false;
    shop.GetFreeCoin();
    // Plays the end of the video by hand: 100 coins and the reward of 1500 make 1600, and the
    // label follows without a frame.
    ads->Reward();
    EXPECT_EQ(Player().Coin(), 1600);
    EXPECT_EQ(shop.coinText->text, Extension::KiloFormat(1600));
    EXPECT_FALSE(shop.coinRewardButton->interactable);
    // The next video loads while the shop is open: the button comes back without reopening.
    Step();
    // A frame alone must not bring the button back while no video is ready.
    EXPECT_FALSE(shop.coinRewardButton->interactable);
    ads->ready = true;
    Step();
    EXPECT_TRUE(shop.coinRewardButton->interactable);
}

TEST_F(ShopManagerTest, WithoutAdsTheRewardButtonIsDeadAndKeepsItsSceneText) {
    // The second argument leaves out the ads, the first keeps the save store. With nobody to ask
    // for an amount, the label keeps the "+250" of the scene.
    MakeBase(true, false);
    ShopManager& shop = OpenShop();
    EXPECT_FALSE(shop.coinRewardButton->interactable);
    EXPECT_EQ(shop.rewardText->text, "+250");
}

TEST_F(ShopManagerTest, WithoutASaveStoreOnlyTheLayoutShows) {
    MakeBase(false, true);
    ShopManager& shop = OpenShop();
    EXPECT_FALSE(shop.hatPage->IsGenerated());
    EXPECT_EQ(CharacterSpawner::Instance()->CurrentCharacter(), nullptr);
    // Without a store there are no items or coins to work on, so the click and the tab change have
    // to return without building anything or crashing.
    shop.UnlockButtonClick();
    Header(shop, 2).Press();
    EXPECT_FALSE(shop.cubePage->IsGenerated());
}

TEST_F(ShopManagerTest, CloseUnloadsTheShopAndKeepsTheChoices) {
    // Closes once from the hat tab and once from the cube tab, so that the choice is kept whether
    // or not its own tab is open.
    for (int tab : {0, 2}) {
        Restart();
        MakeBase();
        for (auto& item : Player().CubeItems()) item.Unlock();
        ShopManager& shop = OpenShop();
        Header(shop, 2).Press();
        Cell(*shop.cubePage, 4).button->Press();
        Header(shop, tab).Press();
        shop.Close();
        // The shop object still exists here because the unload needs the frames stepped below;
        // after those the reference is no longer valid.
        shop.Close();  // a second tap before the unload is harmless
        Step(3);
        EXPECT_EQ(rt->FindObjectOfType<ShopManager>(), nullptr);
        EXPECT_EQ(engine::SceneManager::GetSceneByName("Shop"), nullptr);
        EXPECT_EQ(Player().CurrentCube(), 4);
    }
}

TEST_F(ShopManagerTest, AVideoThatEndsAfterTheShopClosedStillPays) {
    MakeBase();
    ShopManager& shop = OpenShop();
    SetCoins(0);
    shop.GetFreeCoin();
    shop.Close();
    Step(3);
    // The shop is gone by now, so the payment has to reach the player without going through the
    // closed shop.
    ads->Reward();
    EXPECT_EQ(Player().Coin(), 250);
}

}  // namespace

namespace {

// The unlock is shown as a light running over the locked cells of the prize's page: the prize
// waits as a silhouette, the light lands on it last, and its picture comes out with a sound. The
// unlock itself is done at the click, so closing the shop mid-run loses nothing.
TEST_F(ShopManagerTest, UnlockRunsALightOverTheLockedCellsAndLandsOnThePrize) {
    MakeBase();
    // Five locked cells on one page, since item 0 is owned: enough for the light to move between
    // several.
    Player().HatItems() = Items("h", 6);
    SetCoins(20000);
    ShopManager& shop = OpenShop();
    ASSERT_NE(shop.unlockReveal.get(), nullptr);
    PageLayout& hats = *shop.hatPage;
    auto& audio = rt->Get<engine::AudioSystem>();
    // Forgets the sounds played so far, so the counts below belong to this unlock.
    audio.ClearPlaybacks();
    shop.UnlockButtonClick();
    // The prize is drawn at the click, so the test reads which one it is instead of expecting a
    // fixed index.
    const int prize = Player().CurrentHat();
    ASSERT_NE(prize, 0);
    EXPECT_TRUE(Player().HatItems()[static_cast<size_t>(prize)].Unlocked()) << "unlocked at the click";
    EXPECT_TRUE(shop.unlockReveal->Running());
    EXPECT_LT(Cell(hats, prize).icon->color.r, 0.5f) << "the prize waits as a silhouette";
    // The cells in the order the light visits them. A lit cell is one whose background is not
    // white.
    std::vector<int> lit;
    // The run must end by itself; 180 frames is the limit after which the check below reports it
    // as still running.
    for (int f = 0; f < 180 && shop.unlockReveal->Running(); ++f) {
        for (int i = 0; i < 6; ++i)
            if (Cell(hats, i).background->color != engine::Color::white() && (lit.empty() || lit.back() != i))
                lit.push_back(i);
        // Stepped after the look at the cells, so the state straight after the click is recorded
        // too. A cell lit for four frames in a row is entered once, and entered again if the light
        // returns later.
        Step(1);
    }
    EXPECT_FALSE(shop.unlockReveal->Running()) << "a short run";
    ASSERT_GE(lit.size(), 5u);
    EXPECT_EQ(lit.back(), prize) << "it lands on the prize";
    EXPECT_EQ(std::count(lit.begin(), lit.end(), 0), 0) << "an owned cell is never lit";
    EXPECT_EQ(Cell(hats, prize).icon->color, engine::Color::white());
    // The light must leave no tint behind on any of the six cells.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Cell(hats, i).background->color, engine::Color::white());
    EXPECT_EQ(audio.CountPlayed("Sounds/gift_open"), 1);
    EXPECT_GE(audio.CountPlayed("Sounds/coin_tick"), 5);

    // Closed mid-run: the prize is shown and kept.
    shop.UnlockButtonClick();
    // 15000 coins were left after the first unlock, so this one can be paid for as well.
    const int second = Player().CurrentHat();
    Step(3);
    shop.Close();
    // Checked with no frame after Close: the run must end inside the call, while the cells still
    // exist to be put back to their normal look.
    EXPECT_FALSE(shop.unlockReveal->Running());
    EXPECT_EQ(Cell(hats, second).icon->color, engine::Color::white());
    EXPECT_TRUE(Player().HatItems()[static_cast<size_t>(second)].Unlocked());
}

// The path is computed from plain numbers, so this test needs no shop and no runtime.
TEST(UnlockRevealPath, VisitsTheCellsInTurnAndEndsOnThePrize) {
    struct Case {
        std::vector<int> cells;
        int prize, hops;
        std::vector<int> path;
    };
    // The path has as many entries as hops and goes round the cells in list order, placed so that
    // the last entry is the prize. For cells 1, 3, 5, prize 5 and 4 hops, counting back from 5
    // gives 3, 1 and 5 again, hence 5, 1, 3, 5. A single cell repeats. With no cells the path is
    // just the prize, whatever the number of hops.
    for (const Case& c : {Case{{1, 3, 5}, 5, 4, {5, 1, 3, 5}}, Case{{2, 4}, 2, 3, {2, 4, 2}}, Case{{7}, 7, 3, {7, 7, 7}},
                          Case{{}, 4, 5, {4}}})
        EXPECT_EQ(UnlockReveal::Path(c.cells, c.prize, c.hops), c.path) << c.prize;
}

}  // namespace

/*
 * Drives every shop action through a Tab record that TabOf assembles afresh from the player data,
 * so grids, preview and buttons work from the same items and current index. Start and OnTabChange
 * build a tab's grid when it is first needed; a tap travels from the grid through OnItemSelected
 * to Choose, which updates the preview and stores the index. UnlockButtonClick ends in Choose as
 * well, for a randomly drawn locked item, and then takes the price. Button states are recomputed
 * rather than tracked, so a change of balance or tab has to be followed by ChangeButtonState.
 * Close hands the stored choices to the game before it unloads the scene.
 */
#include "shop/ShopManager.h"

#include <algorithm>
#include <string>

#include "core/Config.h"
#include "flow/GameController.h"
#include "core/SceneName.h"
#include "data/DatabaseLoader.h"
#include "data/PlayerData.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistry.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "shop/CharacterSpawner.h"
#include "shop/UnlockReveal.h"
#include "ui/Extension.h"
#include "ui/ScreenStack.h"
#include "ui/UIController.h"

using Tessaly::Pendlow::Config;
using Tessaly::Pendlow::EquipmentType;
using Tessaly::Pendlow::ItemInfo;
using Tessaly::Pendlow::PlayerData;

ENGINE_REGISTER_COMPONENT(ShopManager, "ShopManager") {
    type.Field("coinText", &ShopManager::coinText)
        .Field("tabGroup", &ShopManager::tabGroup)
        .Field("cubePage", &ShopManager::cubePage)
        .Field("characterPage", &ShopManager::characterPage)
        .Field("hatPage", &ShopManager::hatPage)
        .Field("unlockButton", &ShopManager::unlockButton)
        .Field("coinRewardButton", &ShopManager::coinRewardButton)
        .Field("rewardText", &ShopManager::rewardText)
        .Method("OnTabChange", &ShopManager::OnTabChange)
        .Method("OnScrollSnapChanged", &ShopManager::OnScrollSnapChanged)
        .Field("unlockReveal", &ShopManager::unlockReveal)
        .Method("UnlockButtonClick", &ShopManager::UnlockButtonClick)
        .Method("GetFreeCoin", &ShopManager::GetFreeCoin)
        .Method("Close", &ShopManager::Close);
}

namespace {
// Turns a stored index into an item, or null when it is out of range, such as the -1 a Tab starts
// with. The pointer leads into the vector itself, so it must not be kept across a change of the
// vector's size.
const ItemInfo* At(const std::vector<ItemInfo>& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<size_t>(index)];
}
}  // namespace

// A missing tab group counts as tab 0, hats. Any index other than 0 or 1 means cubes.
EquipmentType ShopManager::CurrentTab() const {
    const int tab = tabGroup ? tabGroup->CurrentTab() : 0;
    if (tab == 0) return EquipmentType::Hat;
    if (tab == 1) return EquipmentType::Cloth;
    return EquipmentType::Cube;
}

PlayerData* ShopManager::Player() { return DatabaseLoader::CurrentPlayerData(); }

// While the shop is open, back closes it as its close button does.
void ShopManager::OnEnable() {
    // The callback holds a Ref and tests it, so a back press that arrives after the shop is
    // destroyed does nothing. OnDisable takes the entry off the stack again.
    ScreenStack::Opened(*this, [self = engine::Ref<ShopManager>(this)] {
        if (self) self->Close();
    });
}

void ShopManager::Start() {
    // The resize comes before BuildGrid because it changes itemPerPage, and the hat grid is
    // generated further down in this method.
    if (engine::Screen::IsAspectAtLeast(9, 16)) ResizeForWideScreen();
    PlayerData* player = Player();
    if (!player) return;

    ShowCoin();
    if (CharacterSpawner* spawner = CharacterSpawner::Instance()) {
        const ItemInfo* cube = At(player->CubeItems(), player->CurrentCube());
        const ItemInfo* character = At(player->CharacterItems(), player->CurrentCharacter());
        // The cube is spawned before ChangeCube gives it its material; with the order reversed,
        // the new material would be set before the chosen cube is there.
        if (cube) spawner->SpawnCube(cube->Prefab());
        if (character) spawner->SpawnChacracter(character->Prefab());
        if (cube) spawner->ChangeCube(cube->Material());
    }
    // The other grids wait for their tab to open: the shop opens on hats.
    BuildGrid(EquipmentType::Hat);
    ChangeButtonState();
    RefreshRewardButton();
}

void ShopManager::ResizeForWideScreen() {
    using Axis = engine::RectTransform::Axis;
    if (tabGroup)
        engine::RectTransform::Of(tabGroup->gameObject()).SetSizeWithCurrentAnchors(Axis::Vertical, COMPACT_TAB_HEIGHT);
    // All three pages are resized here, including the two whose grids are generated later, so each
    // has its compact size by the time its tab opens.
    for (PageLayout* page : {hatPage.get(), characterPage.get(), cubePage.get()}) {
        if (!page) continue;
        engine::RectTransform::Of(page->gameObject()).SetSizeWithCurrentAnchors(Axis::Vertical, COMPACT_GRID_HEIGHT);
        page->itemPerPage = COMPACT_ITEM_PER_PAGE;
    }
}

// The video button comes back as soon as the next advertisement has loaded.
void ShopManager::Update() {
    AdsManager* ads = AdsManager::Instance();
    // Compares the live state with the one last shown, so the button and its text are touched only
    // when readiness flips, in either direction. No ads manager counts as not ready.
    if ((ads && ads->CoinRewardReady()) != rewardReady_) RefreshRewardButton();
}

void ShopManager::OnDisable() {
    ScreenStack::Closed(*this);
    // Coins may have been spent or earned in the shop, so the HUD redraws its balance.
    if (UIController* hud = UIController::Instance()) hud->ShowCoin();
}

// Pairs a type with its grid and the player's data; Cloth stands for the character page and
// character items. `items` points at the player's own vector, so unlocking through it changes the
// player data, while `current` is a copy that keeps its old value after Choose. Without a player,
// `items` stays null and `current` stays -1, and callers test `items` for that.
ShopManager::Tab ShopManager::TabOf(EquipmentType type) {
    Tab tab;
    PlayerData* player = Player();
    switch (type) {
        case EquipmentType::Hat:
            tab.page = hatPage.get();
            if (player) tab.items = &player->HatItems(), tab.current = player->CurrentHat();
            break;
        case EquipmentType::Cloth:
            tab.page = characterPage.get();
            if (player) tab.items = &player->CharacterItems(), tab.current = player->CurrentCharacter();
            break;
        case EquipmentType::Cube:
            tab.page = cubePage.get();
            if (player) tab.items = &player->CubeItems(), tab.current = player->CurrentCube();
            break;
    }
    // The type is bound into the callback, so a tap is credited to the grid it came from without
    // asking which tab is open.
    tab.onSelected = [this, type](int i) { OnItemSelected(type, i); };
    return tab;
}

void ShopManager::BuildGrid(EquipmentType type) {
    Tab tab = TabOf(type);
    // Makes repeated calls harmless: reopening a tab keeps the grid it already has.
    if (!tab.page || !tab.items || tab.page->IsGenerated()) return;
    tab.page->GenerateUI(tab.items, tab.current, tab.onSelected);
    // A new grid opens on the page of the item the player has chosen, so the choice is in view.
    if (tab.page->IsGenerated() && tab.current > 0 && tab.page->ItemPerPage() > 0)
        tab.page->SetCurrentPanel(tab.current / tab.page->ItemPerPage());
}

void ShopManager::OnTabChange() {
    // The spawner is told first, then the grid is built if this is the tab's first opening, and
    // the unlock button is judged last because it depends on the tab now open.
    if (CharacterSpawner* spawner = CharacterSpawner::Instance()) spawner->OnTabChange(CurrentTab());
    BuildGrid(CurrentTab());
    ChangeButtonState();
}

void ShopManager::OnScrollSnapChanged() { ChangeButtonState(); }

bool ShopManager::CheckMoney() const {
    PlayerData* player = Player();
    // For whole coins this is the same as "at least the price": at a price of 500, a balance of
    // 500 passes and 499 does not. Without a player nothing is affordable.
    return player && player->Coin() > Config::ITEM_PRICE - 1;
}

// Scans the open tab's items anew on each call. With no player there are no items, so nothing
// counts as locked and the button goes dead.
void ShopManager::ChangeButtonState() {
    if (!unlockButton) return;
    Tab tab = TabOf(CurrentTab());
    bool anyLocked = false;
    if (tab.items)
        for (const ItemInfo& item : *tab.items) anyLocked = anyLocked || !item.Unlocked();
    unlockButton->interactable = anyLocked && CheckMoney();
}

void ShopManager::OnItemSelected(EquipmentType type, int index) {
    const Tab tab = TabOf(type);
    // Tapping the item already chosen stops here, so it neither respawns the preview nor stores
    // the choice again.
    if (!tab.items || index == tab.current) return;
    if (tab.page) {
        // The old mark is cleared through the copied index, before Choose stores the new one.
        tab.page->UnSelectItem(tab.current);
        tab.page->SelectItem(index);
    }
    Choose(type, index, At(*tab.items, index));
}

// Characters show their template and cubes their material in the preview; the preview character
// puts a new hat on by itself, through the equipment event the choice raises.
void ShopManager::Choose(EquipmentType type, int index, const ItemInfo* item) {
    PlayerData* player = Player();
    if (!player) return;
    switch (type) {
        case EquipmentType::Hat:
            player->SetCurrentHat(index);
            break;
        case EquipmentType::Cloth:
            // A null item, which At returns for an index out of range, leaves the preview as it
            // is.
            if (item) PreviewCharacter(*item);
            player->SetCurrentCharacter(index);
            break;
        case EquipmentType::Cube:
            if (item) PreviewCube(*item);
            player->SetCurrentCube(index);
            break;
    }
}

void ShopManager::PreviewCharacter(const ItemInfo& item) {
    if (CharacterSpawner* spawner = CharacterSpawner::Instance()) spawner->SpawnChacracter(item.Prefab());
}

void ShopManager::PreviewCube(const ItemInfo& item) {
    if (CharacterSpawner* spawner = CharacterSpawner::Instance()) spawner->ChangeCube(item.Material());
}

void ShopManager::UnlockButtonClick() {
    // The balance is checked again at the press and does not rely on the button's state.
    if (!CheckMoney()) return;
    // Settles a reveal still running from an earlier purchase, so its cell has its final look
    // before this purchase changes the grid.
    if (unlockReveal) unlockReveal->Finish();
    PlayerData* player = Player();
    const EquipmentType type = CurrentTab();
    Tab tab = TabOf(type);
    if (!tab.items) return;
    std::vector<int> locked;
    for (int i = 0; i < static_cast<int>(tab.items->size()); ++i)
        if (!(*tab.items)[static_cast<size_t>(i)].Unlocked()) locked.push_back(i);
    if (locked.empty()) return;

    // The draw is over positions in `locked`, not over item indices, so each draw hits a locked
    // item: with items 2, 5 and 9 locked, drawing 1 gives item 5. The upper bound must stay
    // exclusive, as it equals the list's size.
    const int idx = locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))];
    ItemInfo& item = (*tab.items)[static_cast<size_t>(idx)];
    if (tab.page) {
        // Scrolls to the prize's page first, so the unlock happens in view.
        tab.page->SetCurrentPanel(idx / tab.page->ItemPerPage());
        tab.page->UnSelectItem(tab.current);
        tab.page->SelectItem(idx);
        tab.page->UnlockItem(idx, item.Sprite());
        if (unlockReveal) {
            // The light runs over the locked cells of the prize's page.
            const int perPage = std::max(tab.page->ItemPerPage(), 1);
            std::vector<int> onPage;
            // Two items share a page when their indices divide to the same number: at 6 per page,
            // 6 and 11 both give 1, while 12 gives 2.
            for (int i : locked)
                if (i / perPage == idx / perPage) onPage.push_back(i);
            unlockReveal->Play(*tab.page, std::move(onPage), idx);
        }
    }
    Choose(type, idx, &item);
    item.Unlock();
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
        // Indexed by the numeric value of EquipmentType, so the names must keep the order of that
        // enum's values.
        static const char* const kTypeNames[] = {"hat", "cloth", "cube"};
        analytics->ShopBuyItem(kTypeNames[static_cast<int>(type)], item.Code());
    }
    player->AddCoin(SafeInt(-Config::ITEM_PRICE));
    ShowCoin();
    // `locked` was filled before this purchase and still counts the prize, so more than one entry
    // means something is left to buy. CheckMoney already sees the reduced balance.
    if (unlockButton) unlockButton->interactable = locked.size() > 1 && CheckMoney();
}

void ShopManager::GetFreeCoin() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The video may end after the shop has closed: the player still gets the coins, and only a
    // shop that is still open shows them.
    engine::Ref<ShopManager> self = this;
    ads->ShowCoinRewardAds([self](const std::string&, int amount) {
        // Player() is static, so paying the reward needs no living shop.
        if (PlayerData* player = Player()) player->AddCoin(SafeInt(amount));
        if (ShopManager* shop = self.get()) {
            shop->ShowCoin();
            shop->ChangeButtonState();
            shop->RefreshRewardButton();
        }
    });
}

void ShopManager::RefreshRewardButton() {
    AdsManager* ads = AdsManager::Instance();
    // Stores the state that Update compares against; showing readiness without storing it would
    // make Update call this again on each frame.
    rewardReady_ = ads && ads->CoinRewardReady();
    if (coinRewardButton) coinRewardButton->interactable = rewardReady_;
    if (ads && rewardText) rewardText->text = "+" + std::to_string(ads->GetCoinRewardAmount());
}

void ShopManager::ShowCoin() {
    if (PlayerData* player = Player(); player && coinText) coinText->text = Extension::KiloFormat(player->Coin());
}

void ShopManager::Close() {
    // The scene unloads asynchronously, so the button or the back action can call this again
    // before the shop is gone. The flag is not reset.
    if (closing_) return;
    // Finishing here, while the shop is normally still enabled, lets the prize sound play; the
    // later call from UnlockReveal's OnDisable then finds nothing running.
    if (unlockReveal) unlockReveal->Finish();
    closing_ = true;
    PlayerData* player = Player();
    GameController* game = GameController::Instance();
    // Whatever tab is open, the rider takes the chosen character and cube at once: what was
    // bought and chosen is what the player sees on leaving.
    if (game && player) {
        // The character is taken from the live preview object, whereas the cube is looked up in
        // the player data.
        CharacterSpawner* spawner = CharacterSpawner::Instance();
        if (engine::GameObject* character = spawner ? spawner->CurrentCharacter() : nullptr)
            game->ChangeCharacter(*character);
        if (const ItemInfo* cube = At(player->CubeItems(), player->CurrentCube()))
            game->ChangeCube(cube->Material(), cube->Color());
    }
    engine::SceneManager::UnloadSceneAsync(Tessaly::Pendlow::SceneName::SCENE_SHOP);
}

#pragma once
// The shop screen, a scene of its own loaded over the play scene: three tabs of paged item grids
// (hats, characters, cubes), a 3D preview of the choice, the coin balance, the unlock button that
// buys a random locked item of the open tab for a fixed price, and free coins for a rewarded
// video. Choices go straight into the player data; closing unloads the scene.
#include <functional>
#include <vector>

#include "data/EquipmentType.h"
#include "data/ItemInfo.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/PageLayout.h"
#include "shop/TabGroup.h"

namespace Tessaly::Pendlow {
class PlayerData;
}

class UnlockReveal;
class ShopManager : public engine::Behaviour {
    ENGINE_TYPE(ShopManager);

public:
    // Grid heights and cells per page on screens of 9:16 or wider, where the canvas is shorter.
    static constexpr float COMPACT_TAB_HEIGHT = 1060;
    static constexpr float COMPACT_GRID_HEIGHT = 550;
    static constexpr int COMPACT_ITEM_PER_PAGE = 6;

    Tessaly::Pendlow::EquipmentType CurrentTab() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // Bound in the scene.
    void OnTabChange();
    void OnScrollSnapChanged();
    void UnlockButtonClick();
    void GetFreeCoin();
    void Close();

    // A tap on an owned cell of a tab's grid: unless it is the chosen item already, the grid
    // marks it and it becomes the choice (shown in the preview).
    void OnItemSelected(Tessaly::Pendlow::EquipmentType type, int index);
    void OnHatSelected(int index) { OnItemSelected(Tessaly::Pendlow::EquipmentType::Hat, index); }
    void OnCharacterSelected(int index) { OnItemSelected(Tessaly::Pendlow::EquipmentType::Cloth, index); }
    void OnCubeSelected(int index) { OnItemSelected(Tessaly::Pendlow::EquipmentType::Cube, index); }

    // At least the price of one item.
    bool CheckMoney() const;
    // The unlock button is live while the open tab still has a locked item and the balance pays
    // for one.
    void ChangeButtonState();

    engine::Ref<engine::Text> coinText;
    engine::Ref<TabGroup> tabGroup;
    engine::Ref<PageLayout> cubePage;
    engine::Ref<PageLayout> characterPage;
    engine::Ref<PageLayout> hatPage;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Button> coinRewardButton;
    engine::Ref<engine::Text> rewardText;
    /// Shows each unlock as a short run of light over the locked cells (may be absent).
    engine::Ref<UnlockReveal> unlockReveal;

private:
    // One tab's items, its current index and its grid.
    struct Tab {
        std::vector<Tessaly::Pendlow::ItemInfo>* items = nullptr;
        int current = -1;
        PageLayout* page = nullptr;
        std::function<void(int)> onSelected;
    };
    Tab TabOf(Tessaly::Pendlow::EquipmentType type);
    static Tessaly::Pendlow::PlayerData* Player();
    void ResizeForWideScreen();
    void BuildGrid(Tessaly::Pendlow::EquipmentType type);
    void ShowCoin();
    void RefreshRewardButton();
    // Item `index` of a tab becomes the player's choice, shown in the preview first.
    void Choose(Tessaly::Pendlow::EquipmentType type, int index, const Tessaly::Pendlow::ItemInfo* item);
    void PreviewCharacter(const Tessaly::Pendlow::ItemInfo& item);
    void PreviewCube(const Tessaly::Pendlow::ItemInfo& item);

    bool closing_ = false;
    bool rewardReady_ = false;
};

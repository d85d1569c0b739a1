// PENDLOW_PLACEHOLDER: the HUD work replaces this file with the real controller.
#include "ui/UIController.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/GameOver.h"

ENGINE_REGISTER_COMPONENT(UIController, "UIController") {
    type.Field("coinTarget", &UIController::coinTarget)
        .Field("popupCanvas", &UIController::popupCanvas)
        .Field("dialogCanvas", &UIController::dialogCanvas)
        .Field("gameOver", &UIController::gameOver)
        .Field("mainMenu", &UIController::mainMenu)
        .Field("playMenu", &UIController::playMenu)
        .Field("completePercent", &UIController::completePercent);
}

void UIController::Start() {}
void UIController::Update() {}
void UIController::ShowMainMenu() {}
void UIController::HideMainMenu() {}
void UIController::ShowCoin() {}
void UIController::ShowUpgradeStatus() {}
void UIController::ShowPopupText(engine::Vector2) {}
void UIController::ShowCoinPickup(engine::Vector2) {}
void UIController::CompletePercent(float) {}
void UIController::OpenShop() {}
void UIController::ShowGameOver(bool, int, int) {}
void UIController::HideFinishPanel() {}
void UIController::ShowGiftPanel() {}
void UIController::ShowSettingDialog() {}
void UIController::ShowRateDialog() {}
void UIController::UpgradeCubeBonus() {}
void UIController::UpgradeCoinBonus() {}
int UIController::GetCubePrice() { return 0; }
int UIController::GetCoinPrice() { return 0; }

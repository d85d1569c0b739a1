// Where the controller reaches pieces that live beside it: the cube columns of the circle
// obstacle, which wear the player's cube look, and the gift-box screen of every sixth level.
// Each is used once its header is part of the game; until then the controller goes without.
#include "core/GameController.h"

#include "engine/Debug.h"
#include "ui/UIController.h"

#if __has_include("player/ChildCube.h")
#include "player/ChildCube.h"
#define PENDLOW_HAS_CHILD_CUBE 1
#endif
#if __has_include("ui/giftbox/GiftBox.h")
#include "ui/giftbox/GiftBox.h"
#define PENDLOW_HAS_GIFT_BOX 1
#endif

engine::Ref<ChildCube> GameController::FindChildCube([[maybe_unused]] engine::GameObject& obstacle) {
#ifdef PENDLOW_HAS_CHILD_CUBE
    return obstacle.GetComponent<ChildCube>();
#else
    return nullptr;
#endif
}

void GameController::ChangeChildCube([[maybe_unused]] ChildCube& cube,
                                     [[maybe_unused]] const engine::Material* material) {
#ifdef PENDLOW_HAS_CHILD_CUBE
    cube.ChangeCube(material);
#endif
}

void GameController::OpenGiftBox() {
#ifdef PENDLOW_HAS_GIFT_BOX
    UIController* ui = UIController::Instance();
    if (ui && ui->dialogCanvas) Tessaly::GiftBox::GiftBox::Create(ui->dialogCanvas.get());
#else
    // TODO: the gift-box screen joins the game with ui/giftbox/GiftBox.h; until then a sixth
    // level won opens nothing (the level is still recorded and the interstitial still shown).
    engine::Debug::Log("GameController: gift box due at level " + std::to_string(currentLevel));
#endif
}

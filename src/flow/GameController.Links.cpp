// Where the controller reaches pieces that live beside it: the cube columns of the circle
// obstacle, which wear the player's cube look, and the gift-box screen of every sixth level.
#include "flow/GameController.h"

#include "player/ChildCube.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"

engine::Ref<ChildCube> GameController::FindChildCube(engine::GameObject& obstacle) {
    return obstacle.GetComponent<ChildCube>();
}

void GameController::ChangeChildCube(ChildCube& cube, const engine::Material* material) { cube.ChangeCube(material); }

engine::GameObject* GameController::OpenGiftBox() {
    UIController* ui = UIController::Instance();
    auto* box = ui && ui->dialogCanvas ? Tessaly::GiftBox::GiftBox::Create(ui->dialogCanvas.get()) : nullptr;
    return box ? &box->gameObject() : nullptr;
}

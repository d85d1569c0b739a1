// PENDLOW_PLACEHOLDER: the HUD work replaces this file with the real result panel.
#include "ui/GameOver.h"

ENGINE_REGISTER_COMPONENT(GameOver, "GameOver") { type.Field("winMessageKey", &GameOver::winMessageKey); }

void GameOver::Awake() {}
void GameOver::OnEnable() {}
void GameOver::Show(bool, int, int) {}
void GameOver::NextButtonClick() {}
void GameOver::X2RewardButton() {}
void GameOver::SkipButtonClick() {}
void GameOver::RetryButtonClick() {}
void GameOver::CoinCollectComplete() {}
void GameOver::PlayNextLevel() {}

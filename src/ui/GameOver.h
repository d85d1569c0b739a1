#pragma once
// The result panel: two seconds after a run it shows the outcome; a won run pays its coins (or
// three times as many after a rewarded video) with a burst of coins into the HUD's coin icon and
// moves on; a lost run offers a rewarded skip or a retry.
#include <string>
#include <vector>

#include "data/SafeInt.h"
#include "engine/Engine.h"
#include "engine/Vector2.h"
#include "ui/RunResult.h"

namespace engine {
class AudioSource;
class Button;
class LocalizedText;
class RectTransform;
class Text;
}  // namespace engine

class GameOver : public engine::Behaviour {
    ENGINE_TYPE(GameOver);

public:
    static constexpr int REWARD_MULTIPLAYER = 3;

    void Awake() override;
    void OnEnable() override;

    void Show(bool isWin, int coinEarned, int multiplier);
    // The outcome of the run just ended: a won run's coins times its multiplier are what a
    // collect pays; a lost run pays nothing.
    void Show(const Tessaly::Pendlow::RunResult& result);
    void NextButtonClick();
    void X2RewardButton();
    void SkipButtonClick();
    void RetryButtonClick();
    void CoinCollectComplete();
    void PlayNextLevel();

    // Set in the scene.
    engine::Ref<engine::RectTransform> popupCanvas;
    engine::Ref<engine::RectTransform> winGroup;
    engine::Ref<engine::RectTransform> failGroup;
    engine::Ref<engine::Text> levelText;  // the level played and its world
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::LocalizedText> multiplierText;
    engine::Ref<engine::LocalizedText> winText;
    engine::Ref<engine::RectTransform> failText;
    /// Under the failure title: what ended the run (hidden when nothing says).
    engine::Ref<engine::LocalizedText> failReasonText;
    engine::Ref<engine::RectTransform> coinPanel;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> x2RewardBtn;
    engine::Ref<engine::Button> skipButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Text> rewardBtnText;
    engine::Ref<engine::Text> rewardMultiplier;
    std::vector<std::string> winMessageKey;
    engine::Ref<engine::AudioSource> audioSource;

    SafeInt coinEarned{0};
    bool isClamped = false;

private:
    // Guards both collect buttons: false when a collect is already under way.
    bool StartCollect();
    void FlyCoins(engine::Vector2 start, int count);
};

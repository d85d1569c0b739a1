/*
 * Presents a run's result and carries won coins to the player's balance. Show fills the win or
 * fail group and records the total as unpaid; a collect button then passes StartCollect, sends
 * coins flying and schedules CoinCollectComplete, which pays, clears the unpaid total and leads on
 * to the next level. The coin flight is only for show: payment hangs on the timer, not on the
 * coins landing. coinEarned holds the amount between these steps, and isClamped lets one collect
 * through each time the popup is enabled.
 */
#include "ui/GameOver.h"

#include <cstdint>
#include <string>

#include "flow/GameController.h"
#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/AdsManager.h"
#include "ui/Extension.h"
#include "ui/UIController.h"
#include "ui/WorldLabel.h"

ENGINE_REGISTER_COMPONENT(GameOver, "GameOver") {
    type.Field("popupCanvas", &GameOver::popupCanvas)
        .Field("winGroup", &GameOver::winGroup)
        .Field("failGroup", &GameOver::failGroup)
        .Field("levelText", &GameOver::levelText)
        .Field("coinText", &GameOver::coinText)
        .Field("multiplierText", &GameOver::multiplierText)
        .Field("winText", &GameOver::winText)
        .Field("failText", &GameOver::failText)
        .Field("failReasonText", &GameOver::failReasonText)
        .Field("coinPanel", &GameOver::coinPanel)
        .Field("nextButton", &GameOver::nextButton)
        .Field("x2RewardBtn", &GameOver::x2RewardBtn)
        .Field("skipButton", &GameOver::skipButton)
        .Field("retryButton", &GameOver::retryButton)
        .Field("rewardBtnText", &GameOver::rewardBtnText)
        .Field("rewardMultiplier", &GameOver::rewardMultiplier)
        .Field("winMessageKey", &GameOver::winMessageKey)
        .Field("audioSource", &GameOver::audioSource)
        .Method("NextButtonClick", &GameOver::NextButtonClick)
        .Method("X2RewardButton", &GameOver::X2RewardButton)
        .Method("SkipButtonClick", &GameOver::SkipButtonClick)
        .Method("RetryButtonClick", &GameOver::RetryButtonClick);
}

namespace {

using Tessaly::Pendlow::RunResult;

// Shrinks a button to nothing; Bounce later grows it back to full size.
void PopIn(const engine::Ref<engine::Button>& b) {
    if (b) b->transform().SetLocalScale({0, 0, 0});
}

// The title falls in from above and bounces onto its place.
void DropIn(engine::RectTransform& title) {
    // The resting height must be read before the title is moved, as it is the tween's target. Only
    // y is animated, so x stays at the 0 set here.
    const float rest = title.AnchoredPosition().y;
    title.SetAnchoredPosition({0, 200});
    engine::Tween::AnchorPosY(title, rest, 1.0f).SetEase(engine::Ease::OutBounce);
}

// Needs a non-null button; Show tests both buttons of a pair before calling it.
engine::TweenHandle Bounce(const engine::Ref<engine::Button>& b) {
    return engine::Tween::Scale(b->transform(), 1.0f, 0.75f).SetEase(engine::Ease::OutBounce);
}

}  // namespace

void GameOver::Awake() {
    // A source assigned in the scene wins; otherwise the one on this object is used.
    if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
}

// Returns the popup to its starting state each time it is enabled: buttons shrunk, collect buttons
// tappable and the latch that StartCollect closes open again.
void GameOver::OnEnable() {
    PopIn(nextButton);
    PopIn(skipButton);
    PopIn(retryButton);
    PopIn(x2RewardBtn);
    if (nextButton) nextButton->interactable = true;
    if (x2RewardBtn) x2RewardBtn->interactable = true;
    isClamped = false;
}

void GameOver::Show(bool isWin, int earned, int multiplier) {
    GameController* gc = GameController::Instance();
    // Without a game controller the level shown falls back to 1.
    Show(Tessaly::Pendlow::RunResult{gc ? gc->CurrentLevel() : 1, isWin, earned, multiplier});
}

void GameOver::Show(const Tessaly::Pendlow::RunResult& result) {
    const bool isWin = result.win;
    const int multiplier = result.multiplier;
    const int32_t total = result.Total();
    coinEarned = SafeInt(total);
    // Until a collect pays it, the save counts the won total in (a failed run's coins are lost).
    if (DatabaseLoader* db = DatabaseLoader::Instance()) db->SetUnpaidRunTotal(isWin ? total : 0);
    if (winGroup) winGroup->gameObject().SetActive(isWin);
    if (failGroup) failGroup->gameObject().SetActive(!isWin);
    if (levelText) levelText->text = WorldLabel::OfLevel(result.level);

    if (isWin) {
        // One of the message terms is picked at random. The empty test matters because there would
        // be no valid index to draw.
        if (winText && !winMessageKey.empty())
            winText->SetTerm(winMessageKey[engine::Random::Range(0, static_cast<int>(winMessageKey.size()))]);
        if (coinText) coinText->text = "+" + Extension::KiloFormat(total);
        if (multiplierText) multiplierText->SetParameterValue("PARAM", std::to_string(multiplier));
        // The bonus button leads: its bounce takes 0.75 s and the gap 0.2 s, so the next button
        // starts to grow after 0.95 s.
        if (x2RewardBtn && nextButton)
            engine::Sequence::Create().Append(Bounce(x2RewardBtn)).AppendInterval(0.2f).Append(Bounce(nextButton));
        if (winText) DropIn(engine::RectTransform::Of(winText->gameObject()));
        // Uses the same RunResult::Times as X2RewardButton, so the offer is worked out in the same
        // way as the payment.
        if (rewardBtnText) rewardBtnText->text = "+" + Extension::KiloFormat(RunResult::Times(total, REWARD_MULTIPLAYER));
        if (rewardMultiplier) rewardMultiplier->text = "x" + std::to_string(REWARD_MULTIPLAYER);
    } else {
        // The retry button follows later than its counterpart on the win side: 0.75 s of bounce
        // plus a 1 s gap, so it starts after 1.75 s.
        if (skipButton && retryButton)
            engine::Sequence::Create().Append(Bounce(skipButton)).AppendInterval(1.0f).Append(Bounce(retryButton));
        if (failText) DropIn(*failText);
        if (failReasonText) {
            const std::string term = Tessaly::Pendlow::FailReasonTerm(result.failReason);
            // Set in both directions, so a reason hidden by one result comes back when a later one
            // has a term.
            failReasonText->gameObject().SetActive(!term.empty());
            if (!term.empty()) failReasonText->SetTerm(term);
        }
    }
    gameObject().SetActive(true);
}

void GameOver::NextButtonClick() {
    if (!StartCollect()) return;
    // Coins are anchored to the canvas's bottom-left corner while the panel's position is counted
    // from its centre, so half the canvas is added. On a canvas 1080 wide, a centred panel 300
    // wide gives x = 540 - 150 + 30 = 420.
    const engine::Vector2 canvas = popupCanvas ? popupCanvas->Size() : engine::Vector2{};
    const engine::Vector2 p = coinPanel ? coinPanel->AnchoredPosition() : engine::Vector2{};
    const float width = coinPanel ? coinPanel->Size().x : 0;
    // 30 units inside the left edge of the earned-coins panel, where its coin icon sits.
    FlyCoins({canvas.x * 0.5f + p.x - width * 0.5f + 30, canvas.y * 0.5f + p.y}, 10);
    // Matches the last landing: the tenth coin waits 0.9 s, bursts for 0.35 s and flies for 0.75
    // s, 2.0 s in all. Change the coin count or the tween times and this delay has to follow.
    Invoke(&GameOver::CoinCollectComplete, 2.0f);
}

void GameOver::X2RewardButton() {
    // Also keeps the multiplication below from being applied twice to coinEarned.
    if (!StartCollect()) return;
    coinEarned = SafeInt(RunResult::Times(coinEarned.GetValue(), REWARD_MULTIPLAYER));
    // The bonus is the player's from the press: the save counts it in before the coins fly, and
    // the payment at their arrival only catches the balance in memory up with it.
    if (DatabaseLoader* db = DatabaseLoader::Instance()) db->SetUnpaidRunTotal(coinEarned.GetValue());
    const engine::Vector2 canvas = popupCanvas ? popupCanvas->Size() : engine::Vector2{};
    const engine::Vector2 b =
        x2RewardBtn ? engine::RectTransform::Of(x2RewardBtn->gameObject()).AnchoredPosition() : engine::Vector2{};
    FlyCoins({canvas.x * 0.5f + b.x, canvas.y * 0.5f + b.y}, 15);
    // Fifteen coins need 1.4 s + 0.35 s + 0.75 s = 2.5 s until the last one lands.
    Invoke(&GameOver::CoinCollectComplete, 2.5f);
}

void GameOver::SkipButtonClick() {
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    // The level is skipped only from the callback. It captures nothing and looks the controller up
    // when it runs, so it does not depend on this popup still existing.
    ads->ShowSkipRewardAds([](const std::string&, int) {
        if (GameController* gc = GameController::Instance()) gc->SkipLevel();
    });
}

void GameOver::RetryButtonClick() {
    if (GameController* gc = GameController::Instance()) gc->PlayAgain();
}

void GameOver::CoinCollectComplete() {
    // The unpaid total is cleared only where the balance was actually credited; with no player at
    // hand it stays recorded.
    if (DatabaseLoader* db = DatabaseLoader::Instance())
        if (auto* player = db->PlayerData()) {
            player->AddCoin(coinEarned);
            db->SetUnpaidRunTotal(0);  // the same frame's save writes the balance that now holds it
        }
    if (UIController* ui = UIController::Instance()) ui->ShowCoin();
    Invoke(&GameOver::PlayNextLevel, 0.25f);
    // The amount has been handed over by now, so nothing is left here to be paid a second time.
    coinEarned = SafeInt(0);
}

void GameOver::PlayNextLevel() {
    if (GameController* gc = GameController::Instance()) gc->PlayNextLevel();
}

// Shared by both collect buttons: the first press wins and disables the pair, and a later call
// gets false until OnEnable opens the latch again.
bool GameOver::StartCollect() {
    if (isClamped) return false;
    isClamped = true;
    if (nextButton) nextButton->interactable = false;
    if (x2RewardBtn) x2RewardBtn->interactable = false;
    return true;
}

// One coin after another bursts out of the start point, then flies into the HUD's coin icon.
void GameOver::FlyCoins(engine::Vector2 start, int count) {
    ObjectPooler* pool = ObjectPooler::Instance();
    UIController* ui = UIController::Instance();
    // Leaving here costs only the animation, because the callers schedule the payment themselves.
    if (!pool || !ui) return;
    const engine::Vector2 target = ui->CoinTargetPosition();
    engine::Ref<GameOver> self(this);
    for (int i = 0; i < count; ++i) {
        engine::RectTransform* coin = pool->GetPopupCoin();
        if (!coin) return;
        if (popupCanvas) coin->transform().SetParent(&popupCanvas->transform(), false);
        // Anchoring to the bottom-left corner puts `start` and `target` in the same coordinates,
        // measured from that corner.
        coin->SetAnchors({0, 0}, {0, 0});
        coin->SetAnchoredPosition(start);
        // A random point in the unit circle, scaled by 150 below, so each coin bursts at most 150
        // units away from the start.
        const engine::Vector2 v = engine::Random::insideUnitCircle();
        engine::Ref<engine::GameObject> go(&coin->gameObject());
        engine::Sequence::Create()
            .AppendInterval(i * 0.1f)
            .Append(engine::Tween::AnchorPos(*coin, {start.x + 150 * v.x, start.y + 150 * v.y}, 0.35f))
            .Append(engine::Tween::AnchorPos(*coin, target, 0.75f))
            .OnComplete([self, go] {
                // The popup may be gone when a coin lands, hence the Ref. A sound still playing is
                // not restarted by the coins arriving 0.1 s apart.
                if (self && self->audioSource && !self->audioSource->IsPlaying()) self->audioSource->Play();
                engine::Destroy(go.get());
            });
    }
}

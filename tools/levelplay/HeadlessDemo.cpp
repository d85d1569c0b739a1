#include "HeadlessDemo.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

#include "AutoplayBot.h"
#include "flow/GameController.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/render/Renderer.h"
#include "engine/sdk/LocalAdsOverlay.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "ui/GameOver.h"
#include "ui/UIController.h"
#include "ui/giftbox/GiftBox.h"
#include "ui/rate/RateDialog.h"

namespace levelplay {

namespace {

using engine::Vector2;

// A finger that goes down, stays two frames and comes up at the same point: a tap on a button.
class Tapper {
public:
    void Tap(Vector2 at) {
        at_ = at;
        frame_ = 0;
        busy_ = true;
    }
    bool Busy() const { return busy_; }
    void Step(engine::Runtime& rt) {
        if (!busy_) return;
        auto& input = rt.Get<engine::InputSystem>();
        if (frame_ == 0) input.FingerDown(kFinger, at_);
        if (frame_ == 2) {
            input.FingerUp(kFinger, at_);
            busy_ = false;
        }
        ++frame_;
    }

private:
    static constexpr int kFinger = 1;  // the bot's steering finger is 0
    Vector2 at_;
    int frame_ = 0;
    bool busy_ = false;
};

Vector2 CentreOf(const engine::Button& button) {
    engine::Vector3 c[4];
    engine::RectTransform::Of(button.gameObject()).GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

// The buttons of the result panel pop in from nothing; a tap lands once they stand full size.
bool Ready(const engine::Button* button) {
    return button && button->gameObject().ActiveInHierarchy() && button->IsInteractable() &&
           button->transform().LocalScale().x > 0.99f;
}

// The rating dialog (every tenth level) and the gift box (every sixth) open over the menu and the
// result panel; the demo's player closes them.
bool CloseDialogs(UIController& ui) {
    if (!ui.dialogCanvas) return false;
    std::vector<Tessaly::RateApp::RateDialog*> rates;
    std::vector<Tessaly::GiftBox::GiftBox*> boxes;
    ui.dialogCanvas->gameObject().GetComponentsInChildren(rates);
    ui.dialogCanvas->gameObject().GetComponentsInChildren(boxes);
    for (auto* d : rates) d->Close();
    for (auto* b : boxes) b->Close();
    return !rates.empty() || !boxes.empty();
}

// The frame drawn offscreen at the full screen size and halved (each pixel the mean of four), the
// size of the other screenshots.
class Camera {
public:
    Camera() {
        std::string why;
        context_ =
            engine::platform::OffscreenContext::Create(HeadlessDemo::ScreenWidth, HeadlessDemo::ScreenHeight, &why);
        if (!context_) throw std::runtime_error("cannot draw without a display: " + why);
        renderer_ = std::make_unique<engine::Renderer>();
    }
    ~Camera() { renderer_.reset(); }  // its GL objects go while the context is current

    void Shoot(const std::string& file) {
        renderer_->Render(context_->Width(), context_->Height(), context_->Framebuffer());
        const engine::platform::Image full = context_->ReadPixels();
        engine::platform::Image half;
        half.width = full.width / 2;
        half.height = full.height / 2;
        half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
        for (int y = 0; y < half.height; ++y)
            for (int x = 0; x < half.width; ++x)
                for (int c = 0; c < 4; ++c) {
                    const int sum = full.At(2 * x, 2 * y)[c] + full.At(2 * x + 1, 2 * y)[c] +
                                    full.At(2 * x, 2 * y + 1)[c] + full.At(2 * x + 1, 2 * y + 1)[c];
                    half.rgba[(static_cast<size_t>(y) * half.width + x) * 4 + c] = static_cast<uint8_t>((sum + 2) / 4);
                }
        std::string why;
        if (!half.WritePng(file, &why)) throw std::runtime_error("screenshot: " + why);
    }

private:
    std::unique_ptr<engine::platform::OffscreenContext> context_;
    std::unique_ptr<engine::Renderer> renderer_;
};

enum class Phase { Menu, Playing, Finished, Leaving };

const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::Menu:
            return "on the main menu";
        case Phase::Playing:
            return "in the run";
        case Phase::Finished:
            return "on the result panel";
        case Phase::Leaving:
            return "on the way to the next level";
    }
    return "";
}

}  // namespace

int HeadlessDemo::Run(const DemoOptions& options, engine::run::HeadlessOptions headless, std::ostream& out) {
    std::filesystem::create_directories(options.outDir);
    Camera camera;
    headless.screenWidth = ScreenWidth;
    headless.screenHeight = ScreenHeight;
    headless.script.clear();
    headless.seconds = options.levels * options.secondsPerLevel + 30;
    engine::run::HeadlessRunner runner(headless);
    runner.Start();
    engine::Runtime& rt = runner.runtime();

    AutoplayBot bot;
    Tapper tapper;
    Phase phase = Phase::Menu;
    int played = 0, won = 0, level = 0, sceneFrames = 0;
    double levelBegin = 0, playStart = 0, finishedAt = 0;
    bool runWon = false, stalled = false, advertSeen = false;
    int coins = 0, multiplier = 0;
    while (played < options.levels) {
        runner.StepFrame();
        const double now = runner.ScriptTime();
        GameController* game = GameController::Instance();
        UIController* ui = UIController::Instance();
        if (!game || !ui || !game->player) {
            if (now > 30) {
                out << "demo: the play scene did not come up\n";
                stalled = true;
                break;
            }
            continue;
        }
        // The controller takes the player's current level at its start-up, before its first frame.
        if (++sceneFrames < 2) continue;
        if (now - levelBegin > options.secondsPerLevel) {
            out << "demo: level " << game->CurrentLevel() << " stalled " << PhaseName(phase) << "\n";
            stalled = true;
            break;
        }
        tapper.Step(rt);
        // An interstitial (after a won level, as the next one comes up) is closed by its button.
        auto& ads = rt.Get<engine::LocalAdsSdk>();
        if (ads.InterstitialShowing()) {
            if (!advertSeen) {
                advertSeen = true;
                char line[120];
                std::snprintf(line, sizeof line, "interstitial %d: after win %d, %.0f s into the session\n",
                              ads.interstitialsShown, won, ads.SessionSeconds());
                out << line << std::flush;
            }
            if (!tapper.Busy())
                if (auto* overlay = rt.Find<engine::LocalAdsOverlay>()) tapper.Tap(overlay->CloseButtonPosition());
            continue;
        }
        advertSeen = false;
        switch (phase) {
            case Phase::Menu:
                if (level != game->CurrentLevel()) {
                    level = game->CurrentLevel();
                    levelBegin = now;
                    out << "level " << level << ": started\n" << std::flush;
                }
                CloseDialogs(*ui);
                bot.Step(rt);  // the tap that starts the run
                if (game->state == GameState::Playing) {
                    playStart = now;
                    phase = Phase::Playing;
                }
                break;
            case Phase::Playing:
                if (game->state == GameState::Finish) {
                    // What the controller hands the result panel, read at the same moment.
                    runWon = game->IsWin();
                    coins = game->player->CoinCollected();
                    multiplier = game->player->CoinMultiplier();
                    finishedAt = now;
                    phase = Phase::Finished;
                }
                bot.Step(rt);  // steers, and lifts the finger once the run is over
                break;
            case Phase::Finished: {
                GameOver* panel = ui->gameOver.get();
                if (!panel || !panel->gameObject().ActiveInHierarchy() || tapper.Busy()) break;
                if (CloseDialogs(*ui)) break;
                // Won: Next pays the coins; lost: Skip (a rewarded video) moves on all the same.
                engine::Button* button = runWon ? panel->nextButton.get() : panel->skipButton.get();
                engine::Button* last = runWon ? panel->nextButton.get() : panel->retryButton.get();
                if (!Ready(button) || !Ready(last)) break;
                const std::string file =
                    (std::filesystem::path(options.outDir) / ("level_" + std::to_string(level) + ".png")).string();
                camera.Shoot(file);
                char line[200];
                // A lost run never reached the bonus road: it has no multiplier.
                const std::string times = runWon ? std::to_string(multiplier) : "-";
                std::snprintf(line, sizeof line, "level %d: %s, coins %d, multiplier %s, %.1f s (result panel %s)\n",
                              level, runWon ? "won" : "lost", coins, times.c_str(), finishedAt - playStart,
                              file.c_str());
                out << line << std::flush;
                won += runWon ? 1 : 0;
                tapper.Tap(CentreOf(*button));
                phase = Phase::Leaving;
                break;
            }
            case Phase::Leaving:
                // A sixth level's gift box comes once the coins are collected; then the panel
                // hides when the controller puts the next level on the road.
                CloseDialogs(*ui);
                if (game->state == GameState::None && !ui->gameOver->gameObject().ActiveInHierarchy()) {
                    ++played;
                    level = 0;  // announced again, also when it is the same number
                    phase = Phase::Menu;
                }
                break;
        }
    }
    const auto& sdk = rt.Get<engine::LocalAdsSdk>();
    const int adverts = sdk.interstitialsShown;
    const int sessionSeconds = static_cast<int>(sdk.SessionSeconds());
    runner.Finish();
    const std::string where = std::filesystem::absolute(options.outDir).lexically_normal().string();
    out << "demo: " << played << (played == 1 ? " level" : " levels") << " played, " << won << " won; screenshots in "
        << where << "\n";
    out << "demo: " << adverts << (adverts == 1 ? " interstitial" : " interstitials") << " in " << sessionSeconds
        << " s of session\n";
    return !stalled && won == options.levels ? 0 : 1;
}

}  // namespace levelplay

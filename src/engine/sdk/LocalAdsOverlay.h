#pragma once
// The screens of the local ads SDK: a banner strip along the bottom of the screen, a full-screen
// interstitial with a close button, and a full-screen rewarded video counting down to its reward
// (closing it early grants nothing). Every screen says plainly that it is a test advertisement.
//
// It lives on a canvas of its own that survives scene loads and is drawn above every other one;
// while an interstitial or a video shows, it takes every touch. The close button of both
// full-screen ads sits at CloseButtonPosition() (top-right corner), where an input script of a
// headless run can tap it; `interstitialAutoClose` in "Sdk/LocalAds" closes interstitials by
// themselves after that many seconds (demos). Made by the SDK when it starts.
#include <string>

#include "engine/Module.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {

class GameObject;
class Text;

class LocalAdsOverlay : public Module {
public:
    /// Above every canvas of the game.
    static constexpr int SortingOrder = 30000;
    /// Canvas units: the banner's height and the close button's side and distance from the corner.
    static constexpr float BannerHeight = 140;
    static constexpr float CloseButtonSize = 150;
    static constexpr float CloseButtonInset = 40;

    /// After the other modules' late turn and before the interface's layout (100).
    int Order() const override { return 90; }
    void AfterLateUpdate(float dt) override;

    /// The centre of the full-screen ads' close button, in screen pixels from the bottom-left.
    Vector2 CloseButtonPosition() const;
    /// Seconds after which an interstitial closes by itself; 0 (the default) waits for the button.
    float AutoCloseSeconds() const { return autoClose_; }
    void SetAutoCloseSeconds(float seconds) { autoClose_ = seconds; }

    // What is on the screen, for tests and screenshots.
    GameObject* Root() const;
    bool BannerShown() const;
    bool InterstitialShown() const;
    bool VideoShown() const;
    const Text* CountdownText() const { return countdown_.get(); }
    const Text* BannerText() const { return bannerLabel_.get(); }
    const Text* InterstitialText() const { return interstitialLabel_.get(); }

private:
    void Build();
    void Show(Ref<GameObject>& screen, bool shown);
    void RefreshCountdown(float remaining);

    Ref<GameObject> root_;
    Ref<GameObject> banner_;
    Ref<GameObject> interstitial_;
    Ref<GameObject> video_;
    Ref<Text> bannerLabel_;
    Ref<Text> interstitialLabel_;
    Ref<Text> countdown_;
    int countdownShown_ = -1;
    float autoClose_ = 0;
    bool autoCloseRead_ = false;
    float interstitialFor_ = 0;
};

}  // namespace engine

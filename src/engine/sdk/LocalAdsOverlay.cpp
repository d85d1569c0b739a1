/*
 * Mirrors the ad SDK's state on screen, polling it once per late update instead of listening for
 * events. The screens are built on the first turn that finds an initialized SDK, then shown or
 * hidden to match its flags. Control flows back through the close buttons and the auto-close
 * timer, which only call the SDK's close methods; the screen itself goes away when the next poll
 * sees the changed flag. A built root is therefore needed before any showing, and showing comes
 * before the countdown refresh.
 */
#include "engine/sdk/LocalAdsOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The game's term when its tables have one, else the English text.
std::string Term(std::string_view key, std::string_view english) {
    // Checking for the term first lets the ads work in a game whose tables know nothing about
    // them.
    return Localization::HasTerm(key) ? Localization::GetTranslation(key) : std::string(english);
}

// Shared placement for the overlay's elements. Equal anchors give a fixed size around one point;
// where the anchors differ on an axis, the element stretches with its parent and the size is added
// to that span.
GameObject* Element(const char* name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                    Vector2 position, Vector2 size) {
    GameObject* go = GameObject::Create(name, &parent);
    RectTransform& r = RectTransform::Of(*go);
    r.SetAnchors(anchorMin, anchorMax);
    r.SetPivot(pivot);
    r.SetAnchoredPosition(position);
    r.SetSizeDelta(size);
    return go;
}

GameObject* FullScreen(const char* name, Transform& parent, Color color) {
    // Anchors on opposite corners with no extra size make it exactly as large as its parent,
    // whatever the screen's shape.
    GameObject* go = Element(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* back = go->AddComponent<Image>();
    back->sprite = Resources::Load<Sprite>("UI/white");
    back->color = color;  // and it takes every touch while shown
    return go;
}

// The position is an offset from the parent's centre, so {0, 700} lies 700 units above the middle.
// Touches pass through the label to whatever is behind it.
Text* Label(const char* name, Transform& parent, Vector2 position, Vector2 size, int fontSize, Color color) {
    GameObject* go = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* text = go->AddComponent<Text>();
    text->fontSize = fontSize;
    text->bestFit = true;  // the test screens' words are longer in some languages
    text->color = color;
    text->raycastTarget = false;
    return text;
}

void CloseButton(Transform& parent, std::function<void()> close) {
    // The pivot is the button's middle, so the inset plus half the side is the distance to both
    // edges: 40 + 75 = 115 units. CloseButtonPosition() repeats this sum, so the two must change
    // together.
    const float c = LocalAdsOverlay::CloseButtonInset + LocalAdsOverlay::CloseButtonSize * 0.5f;
    GameObject* go = Element("Close", parent, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-c, -c},
                             {LocalAdsOverlay::CloseButtonSize, LocalAdsOverlay::CloseButtonSize});
    go->AddComponent<Image>()->sprite = Resources::Load<Sprite>("UI/Buttons/button_close");
    go->AddComponent<Button>()->onClick.AddListener(std::move(close));
}

const Color kYellow{1, 0.85f, 0.2f, 1};

}  // namespace

void LocalAdsOverlay::AfterLateUpdate(float) {
    auto* sdk = Runtime::Current().Find<LocalAdsSdk>();
    if (!sdk || !sdk->IsInitialized()) return;
    if (!root_) Build();
    // The configured value is taken once and only when no positive time was set beforehand, so a
    // call to SetAutoCloseSeconds() wins and later calls are not overwritten.
    if (!autoCloseRead_) {
        autoCloseRead_ = true;
        if (autoClose_ <= 0) autoClose_ = sdk->GetConfig().interstitialAutoClose;
    }
    Show(banner_, sdk->BannerVisible());
    Show(interstitial_, sdk->InterstitialShowing());
    Show(video_, sdk->RewardedVideoShowing());

    // Counts unscaled time, so a game that stops its own clock during an ad still gets the
    // automatic close. The count drops to zero whenever no interstitial shows, giving the next one
    // its full time.
    interstitialFor_ = sdk->InterstitialShowing() ? interstitialFor_ + Runtime::Current().UnscaledDeltaTime() : 0;
    if (autoClose_ > 0 && interstitialFor_ >= autoClose_) sdk->CloseInterstitial();
    if (sdk->RewardedVideoShowing()) RefreshCountdown(sdk->RewardedVideoRemaining());
}

// Must agree with the Expand mode chosen in Build(), hence the smaller of the two scales. On a
// 1080x1920 screen the scale is 1 and the result is (965, 1805).
Vector2 LocalAdsOverlay::CloseButtonPosition() const {
    Runtime& rt = Runtime::Current();
    const Vector2 screen{static_cast<float>(rt.ScreenWidth()), static_cast<float>(rt.ScreenHeight())};
    // The overlay's canvas fits the whole reference on the screen, like the game's own.
    const float scale =
        std::min(Canvas::ScaleFactorFor(screen, {1080, 1920}, 0), Canvas::ScaleFactorFor(screen, {1080, 1920}, 1));
    const float c = (CloseButtonInset + CloseButtonSize * 0.5f) * scale;
    return {screen.x - c, screen.y - c};
}

GameObject* LocalAdsOverlay::Root() const { return root_.get(); }
bool LocalAdsOverlay::BannerShown() const { return banner_ && banner_->ActiveInHierarchy(); }
bool LocalAdsOverlay::InterstitialShown() const { return interstitial_ && interstitial_->ActiveInHierarchy(); }
bool LocalAdsOverlay::VideoShown() const { return video_ && video_->ActiveInHierarchy(); }

void LocalAdsOverlay::Build() {
    GameObject* root = GameObject::Create("LocalAds");
    // Kept inactive until the canvas settings and all children are in place, then switched on once
    // at the end.
    root->SetActive(false);
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = SortingOrder;
    canvas->scaleMode = Canvas::ScaleMode::Expand;
    Transform& t = root->transform();

    // Anchored along the whole bottom edge: the width follows the canvas and only the height is
    // fixed.
    GameObject* banner = Element("Banner", t, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, BannerHeight});
    auto* strip = banner->AddComponent<Image>();
    strip->sprite = Resources::Load<Sprite>("UI/banner_ad");
    bannerLabel_ = Label("Label", banner->transform(), {0, 0}, {1000, BannerHeight}, 40, Color{1, 1, 1, 1});

    GameObject* inter = FullScreen("Interstitial", t, Color{0.07f, 0.08f, 0.16f, 0.97f});
    Label("Badge", inter->transform(), {0, 700}, {900, 120}, 64, kYellow)->text =
        Term("k_ad_test", "Test advertisement");
    interstitialLabel_ = Label("Message", inter->transform(), {0, 0}, {960, 400}, 54, Color{1, 1, 1, 1});
    // The SDK is looked up at the moment of the press, so the button holds no pointer to it.
    CloseButton(inter->transform(), [] {
        if (auto* sdk = Runtime::Current().Find<LocalAdsSdk>()) sdk->CloseInterstitial();
    });

    GameObject* video = FullScreen("RewardedVideo", t, Color{0.05f, 0.12f, 0.1f, 0.97f});
    Label("Badge", video->transform(), {0, 700}, {900, 120}, 64, kYellow)->text =
        Term("k_ad_video", "Test rewarded video");
    countdown_ = Label("Countdown", video->transform(), {0, 0}, {960, 200}, 80, Color{1, 1, 1, 1});
    CloseButton(video->transform(), [] {
        if (auto* sdk = Runtime::Current().Find<LocalAdsSdk>()) sdk->CloseRewardedVideo();
    });

    for (GameObject* screen : {banner, inter, video}) screen->SetActive(false);
    root_ = root;
    banner_ = banner;
    interstitial_ = inter;
    video_ = video;
    root->SetActive(true);
    Runtime::Current().DontDestroyOnLoad(*root);
}

// Texts are read from the term tables when a screen appears, so they follow the language.
void LocalAdsOverlay::Show(Ref<GameObject>& screen, bool shown) {
    // Only a real change gets past here, so texts are looked up once per appearance and not on
    // every frame.
    if (!screen || screen->ActiveSelf() == shown) return;
    if (shown && screen == banner_ && bannerLabel_)
        bannerLabel_->text = Term("k_ad_banner", "Test advertisement: banner");
    if (shown && screen == interstitial_ && interstitialLabel_)
        interstitialLabel_->text = Term("k_ad_interstitial", "This is a test advertisement.\nNo real ad is shown.");
    // No countdown value equals -1, so the first refresh writes the text even if the last video
    // stopped on the same second.
    if (shown && screen == video_) countdownShown_ = -1;
    screen->SetActive(shown);
}

void LocalAdsOverlay::RefreshCountdown(float remaining) {
    // Rounded up, so 4.2 s reads 5 and the last fraction of a second still reads 1. The text is
    // rewritten only when the whole number changes.
    const int seconds = static_cast<int>(std::ceil(remaining));
    if (seconds == countdownShown_ || !countdown_) return;
    countdownShown_ = seconds;
    countdown_->text = Localization::ApplyParameters(Term("k_ad_countdown", "Reward in {PARAM} s"),
                                                     {{"PARAM", std::to_string(seconds)}});
}

}  // namespace engine

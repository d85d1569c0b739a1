// The dialogs as shipped in the "DialogSetting" catalogue: the two popups, the settings dialog
// and its switches.
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "ui/ConfirmPopup.h"
#include "ui/DialogSetting.h"
#include "ui/HudFixture.h"
#include "ui/InfoPopup.h"
#include "ui/SettingDialog.h"
#include "ui/ToggleSwitch.h"

using namespace testing_support;

// Drives the shipped dialogs through frames of simulated time and checks what they leave behind:
// the saved settings, the listener's volume, the pages and addresses opened. A dialog is created
// on a bare canvas layer, so the layer's child count tells how many are open, and a closed dialog
// has to be destroyed, not just hidden, for the count to drop. Services that record instead of
// opening anything are put in place before each test. Order matters throughout: stored settings
// are written before a dialog is created, and a frame is stepped before its state is read.
class DialogTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        engine::Application::SetServices(std::make_unique<engine::platform::RecordingServices>());
        layer = &MakeCanvas("Dialogs").transform();
    }
    int Dialogs() { return layer->ChildCount(); }
    engine::Transform* layer = nullptr;
};

TEST_F(DialogTest, ConfirmPopupIsHiddenUntilShownAndNoAlwaysClosesIt) {
    ConfirmPopup* popup = ConfirmPopup::Create(layer);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    int yes = 0;
    // The setters chain on the popup itself. The negative button is given no action here, and
    // closing must work without one.
    popup->SetTitle("h_exit").SetMessage("m_exit").SetPositiveButton("k_yes", [&] { ++yes; }).SetNegativeButton("k_no");
    popup->Show();
    EXPECT_TRUE(popup->gameObject().ActiveInHierarchy());
    EXPECT_EQ(popup->title->Term(), "h_exit");
    EXPECT_EQ(popup->noBtnText->Term(), "k_no");
    popup->yesButton->Press();
    Step();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(Dialogs(), 1) << "yes closes nothing by itself";
    popup->noButton->Press();
    Step();
    EXPECT_EQ(Dialogs(), 0);
    // Still 1: closing by No must not run the positive action on the way out.
    EXPECT_EQ(yes, 1);
}

TEST_F(DialogTest, InfoPopupRunsItsActionThenCloses) {
    auto* popup = Tessaly::RateApp::InfoPopup::Create(layer);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->gameObject().ActiveSelf());
    int ok = 0;
    popup->SetTitle("h_info").SetMessage("m_info").SetButton("k_ok", [&] { ++ok; });
    popup->Show();
    EXPECT_TRUE(popup->gameObject().ActiveInHierarchy());
    popup->button->Press();
    Step();
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(DialogTest, SettingsOpenFromTheStoredSettingsWithoutReportingChanges) {
    // Written before the dialog exists, since it takes its switch positions and slider level from
    // the save when it opens.
    db->GameSetting().vibraOn = false;
    db->GameSetting().sfxOn = true;
    db->GameSetting().intensity = 2;
    SettingDialog* dialog = SettingDialog::Create(layer);
    ASSERT_NE(dialog, nullptr);
    int vibraEvents = 0;
    // Attached before the first frame, so a change raised while the dialog fills itself in from
    // the save would be counted. Such a change would act as a tap by the player and could write
    // back over the stored value.
    dialog->virbaSwitch->onValueChange.AddListener([&] { ++vibraEvents; });
    EXPECT_EQ(dialog->content->LocalScale().x, 0) << "it grows open";
    Step();
    EXPECT_FALSE(dialog->virbaSwitch->IsOn());
    EXPECT_FALSE(dialog->virbaSwitch->buttonOn->gameObject().ActiveSelf());
    EXPECT_TRUE(dialog->virbaSwitch->buttonOff->gameObject().ActiveSelf());
    EXPECT_TRUE(dialog->sfxSwitch->IsOn());
    EXPECT_EQ(dialog->intensitySlider->Value(), 2);
    EXPECT_EQ(vibraEvents, 0);
    EXPECT_FALSE(db->GameSetting().vibraOn);
    // With the frame already stepped, this is enough for the opening animation to reach full size.
    RunFor(0.35f);
    EXPECT_NEAR(dialog->content->LocalScale().x, 1, 1e-4);
}

TEST_F(DialogTest, TwoQuickTapsFlipTheSwitchTwiceEachAFifthOfASecondLater) {
    SettingDialog* dialog = SettingDialog::Create(layer);
    // The dialog must have finished growing: the tap point below is taken from the switch's world
    // position, which moves while the content is scaled.
    RunFor(0.4f);
    ToggleSwitch& sound = *dialog->sfxSwitch;
    ASSERT_TRUE(sound.IsOn());
    int events = 0;
    sound.onValueChange.AddListener([&] { ++events; });
    const engine::Vector3 at = WorldCentre(engine::RectTransform::Of(sound.gameObject()));
    // Each tap clicks in its third frame, and the press animation runs from that frame on: the
    // first change comes 12 frames (0.2 s) after the first click, the second 3 frames later.
    Tap({at.x, at.y});
    Tap({at.x, at.y});
    // Counted with the click's own frame: frames 3 to 6 of the two taps make 4, and 7 more make
    // 11, one short of the change.
    Step(7);  // 11 frames since the first click
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(sound.IsOn());
    Step();
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(sound.IsOn());
    // A change reaches the save and the listener in the same frame as the event, so sound is cut
    // at once and not when the dialog closes.
    EXPECT_FALSE(db->GameSetting().sfxOn);
    EXPECT_EQ(engine::AudioListener::volume(), 0);
    Step(2);
    EXPECT_EQ(events, 1);
    // The fifteenth frame, three after the first change. The second tap is neither swallowed by
    // the running animation nor merged with the first, so the switch ends where it began.
    Step();
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(sound.IsOn());
    EXPECT_TRUE(db->GameSetting().sfxOn);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

TEST_F(DialogTest, SliderStoresTheNearestWholeLevel) {
    SettingDialog* dialog = SettingDialog::Create(layer);
    Step();
    struct Case {
        float value;
        int level;
    };
    // 2.6 rounds up to 3 and 2.4 down to 2; 0.5 lies halfway and goes to 0, not 1. The last case
    // is a whole number and is stored as it is.
    for (Case c : {Case{2.6f, 3}, Case{2.4f, 2}, Case{0.5f, 0}, Case{4, 4}}) {
        dialog->intensitySlider->SetValue(c.value);
        EXPECT_EQ(db->GameSetting().intensity, c.level) << c.value;
    }
}

TEST_F(DialogTest, CloseShrinksAndOnlyThenDestroys) {
    SettingDialog* dialog = SettingDialog::Create(layer);
    RunFor(0.4f);
    dialog->Close();
    RunFor(0.3f);
    // Still there while it shrinks; the object goes between 0.3 and 0.4 s after the call.
    EXPECT_EQ(Dialogs(), 1);
    RunFor(0.1f);
    EXPECT_EQ(Dialogs(), 0);
}

TEST_F(DialogTest, PrivacyButtonOpensThePageShippedWithTheGame) {
    SettingDialog* dialog = SettingDialog::Create(layer);
    Step();
    auto* services = engine::Application::recorder();
    ASSERT_NE(services, nullptr);
    ASSERT_EQ(SettingDialog::privacyPolicyUrl, "") << "no placeholder address in the shipped settings";
    dialog->OpenPrivacy();
    EXPECT_EQ(services->openedPages, (std::vector<std::string>{"privacy"}));
    EXPECT_TRUE(services->openedUrls.empty());
    // What the page says, plainly.
    const std::string page = engine::Resources::LoadBytes("Pages/privacy", ".html").value_or("");
    for (const char* says : {"sends nothing anywhere", "progress", "settings", "analytics.jsonl", "on your device"})
        EXPECT_NE(page.find(says), std::string::npos) << says;

    // A build that publishes its policy on the web names the address instead: only a web address.
    for (const char* address : {"https://example.org/privacy", "file:///etc/passwd", "javascript:alert(1)"}) {
        // The address is a static member, shared by every settings dialog, so the open one picks
        // up each new value at its next press.
        SettingDialog::privacyPolicyUrl = address;
        dialog->OpenPrivacy();
    }
    // Static state outlives the test: left set, the last address would be carried into later tests
    // of the same process.
    SettingDialog::privacyPolicyUrl.clear();
    EXPECT_EQ(services->openedUrls, (std::vector<std::string>{"https://example.org/privacy"}));
    // Still the one page from the first press: a refused address opens nothing at all, it does not
    // fall back to the shipped page.
    EXPECT_EQ(services->openedPages.size(), 1u);
}

TEST_F(DialogTest, WithoutASaveStoreTheSettingsChangeNothing) {
    db->gameObject().SetActive(false);
    DatabaseLoader::ResetForTests();
    // Without this check the test could pass with a store still being found, and would then prove
    // nothing about its absence.
    ASSERT_EQ(DatabaseLoader::Instance(), nullptr);
    SettingDialog* dialog = SettingDialog::Create(layer);
    Step();
    // A known volume to compare with. Where a store exists, turning sound off takes the volume to
    // 0, so a volume still at 1 below shows that the handler left it alone.
    engine::AudioListener::SetVolume(1);
    dialog->sfxSwitch->SetIsOn(false);
    dialog->OnSFXChange();
    // Nothing is compared for the slider: the call only has to come through without a store to
    // write to.
    dialog->intensitySlider->SetValue(3);
    EXPECT_EQ(engine::AudioListener::volume(), 1);
}

// The settings button of the shipped HUD opens the dialog on the HUD's dialog layer.
TEST_F(HudTest, SettingsButtonOpensTheDialogOnTheDialogLayer) {
    MakeHud();
    const engine::Vector3 at =
        WorldCentre(*Find("MainMenu/SettingsButton").gameObject().GetComponent<engine::RectTransform>());
    Tap({at.x, at.y});
    // Gives the press time to play out before the dialog is looked for.
    RunFor(0.25f);
    // Asserted, not just expected, because the next line reads child 0.
    ASSERT_EQ(ui->dialogCanvas->ChildCount(), 1);
    EXPECT_NE(ui->dialogCanvas->GetChild(0)->gameObject().GetComponent<SettingDialog>(), nullptr);
}

/*
 * Decides when the player is asked for a rating, shows the star dialog and records how it ended.
 * OfferOnLevel answers first, then Create makes a hidden copy and Show wires its buttons and
 * reveals it. A star tap stores the pick that the submit button hands to RequestAppReview; closing
 * goes through IrgoneRateApp instead. Both paths write the same preference keys that the next
 * OfferOnLevel reads, and both destroy the dialog.
 */
#include "ui/rate/RateDialog.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "ui/DialogSetting.h"
#include "ui/InfoPopup.h"
#include "ui/ScreenStack.h"
#include "ui/rate/StoreUltils.h"

ENGINE_REGISTER_COMPONENT(Tessaly::RateApp::RateDialog, "RateDialog") {
    using Tessaly::RateApp::RateDialog;
    type.Field("minStarToOpenStore", &RateDialog::minStarToOpenStore)
        .Field("maxIrgoneNumber", &RateDialog::maxIrgoneNumber)
        .Field("activeSprite", &RateDialog::activeSprite)
        .Field("normalSprite", &RateDialog::normalSprite)
        .Field("starArray", &RateDialog::starArray)
        .Field("submitButton", &RateDialog::submitButton)
        .Method("Close", &RateDialog::Close)
        .Method("StarClicked", &RateDialog::StarClicked);
}

namespace Tessaly::RateApp {

RateDialog* RateDialog::Create(engine::Transform* parent) {
    const DialogSetting* setting = DialogSetting::Load();
    const engine::Template* prefab = setting ? setting->ratePopup : nullptr;
    if (!prefab) {
        engine::Debug::LogError("rate dialog: no template");
        return nullptr;
    }
    auto* dialog = engine::Instantiate<RateDialog>(*prefab, parent);
    if (dialog) dialog->gameObject().SetActive(false);
    return dialog;
}

bool RateDialog::RateAvaiable() { return engine::PlayerPrefs::GetInt(KEY_RATED) == 1; }

bool RateDialog::OfferOnLevel(int level) {
    if (level <= 0 || level % RATE_APP_DURATION != 0 || RateAvaiable()) return false;
    // Only the last offered level is stored: 10 is offered once and refused on a retry, then 20 is
    // offered and replaces it.
    if (engine::PlayerPrefs::GetInt(KEY_RATE_LEVEL) == level) return false;
    engine::PlayerPrefs::SetInt(KEY_RATE_LEVEL, level);
    engine::PlayerPrefs::Save();
    return true;
}

void RateDialog::ThankForRating(engine::Transform* layer) {
    if (!layer) return;
    if (auto* thanks = InfoPopup::Create(layer))
        thanks->SetTitle("h_rate_thanks").SetMessage("m_rate_thanks").SetButton("k_ok").Show();
}

// While it shows, back dismisses it as its close button does.
void RateDialog::OnEnable() {
    // The handler holds a Ref, not a bare pointer, so a call after the dialog is destroyed does
    // nothing.
    ScreenStack::Opened(*this, [self = engine::Ref<RateDialog>(this)] {
        if (self) self->Close();
    });
}

void RateDialog::OnDisable() { ScreenStack::Closed(*this); }

// Call it once per dialog, since each call adds the listeners again. Submit stays disabled until
// StarClicked, so a submitted rating is at least 1.
void RateDialog::Show() {
    if (submitButton) submitButton->interactable = false;
    for (size_t i = 0; i < starArray.size(); ++i) {
        if (!starArray[i]) continue;
        if (auto* star = starArray[i]->gameObject().GetComponent<engine::Button>())
            star->onClick.AddListener([this, i] { StarClicked(static_cast<int>(i)); });
    }
    if (submitButton)
        submitButton->onClick.AddListener([this] {
            RequestAppReview(_mStarNumber);
            // The thanks go on the parent layer, so they outlive the dialog destroyed next. They
            // follow low ratings too.
            ThankForRating(transform().Parent());
            engine::Destroy(gameObject());
        });
    gameObject().SetActive(true);
}

// A new pick replaces the earlier one: the stars up to it light, the rest go out.
void RateDialog::StarClicked(int index) {
    _mStarNumber = index + 1;
    if (submitButton) submitButton->interactable = true;
    for (size_t i = 0; i < starArray.size(); ++i)
        if (starArray[i]) starArray[i]->sprite = static_cast<int>(i) <= index ? activeSprite : normalSprite;
}

void RateDialog::Close() {
    IrgoneRateApp();
    engine::Destroy(gameObject());
}

// With the default threshold of 3, ratings 1 to 3 count as a dismissal and 4 or 5 go to the store
// page. The clamp keeps one star from ever opening it; a setting of 5 or more keeps every rating
// away.
void RateDialog::RequestAppReview(int starNumber) {
    const int threshold = std::clamp(minStarToOpenStore, 1, 5);
    const std::string& id = engine::Application::identifier();
    const std::string page = StoreUltils::RatingPage(StoreUltils::GetAppStore(id), id);
    if (starNumber <= threshold) {
        IrgoneRateApp();
        return;
    }
    // Only a page that really opened counts as rated; a refusal leaves the next offer open.
    if (page.empty() || !engine::Application::OpenURL(page)) return;
    engine::PlayerPrefs::SetInt(KEY_RATED, 1);
    engine::PlayerPrefs::Save();
}

// With a maximum of 10, counts 0 to 9 go up by one; the next dismissal finds 10 and sets
// KEY_RATED, which ends the offers.
void RateDialog::IrgoneRateApp() {
    const int count = engine::PlayerPrefs::GetInt(KEY_RATE_IRGONE_COUNT);
    if (count < maxIrgoneNumber)
        engine::PlayerPrefs::SetInt(KEY_RATE_IRGONE_COUNT, count + 1);
    else
        engine::PlayerPrefs::SetInt(KEY_RATED, 1);
    engine::PlayerPrefs::Save();
}

}  // namespace Tessaly::RateApp

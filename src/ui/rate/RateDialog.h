#pragma once
// The star-rating dialog offered every tenth level: the player picks one to five stars and
// submits. A high rating opens the game's page in the store of this build; a low one, like
// closing the dialog, counts as a dismissal. The outcome is kept in the preference store and
// read before each offer: once a rating opened the store, or after a few dismissals, the dialog
// is not offered again; a submitted rating is thanked.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Tessaly::RateApp {

class RateDialog : public engine::Behaviour {
    ENGINE_TYPE(RateDialog);

public:
    static inline const std::string KEY_RATED = "rated";
    static inline const std::string KEY_RATE_IRGONE_COUNT = "rate_irgone";
    /// The last level the dialog was offered on, so that its retries and restarts are not.
    static inline const std::string KEY_RATE_LEVEL = "rate_level";
    static constexpr int RATE_APP_DURATION = 10;

    /// Copies the rating dialog's template (the "DialogSetting" catalogue's, or the shipped
    /// "Prefabs/Dialogs/RateDialog") under parent, hidden; null without a template.
    static RateDialog* Create(engine::Transform* parent);
    /// Whether the player has rated the game (or dismissed the dialog too often).
    static bool RateAvaiable();
    /// Whether the dialog is offered on level: every tenth level, once when it is reached (not
    /// on its retries), and never once the player has rated (or dismissed it too often). A true
    /// answer records the offer.
    static bool OfferOnLevel(int level);

    void OnEnable() override;
    void OnDisable() override;
    void Show();
    void StarClicked(int index);
    void Close();
    void RequestAppReview(int starNumber);
    void IrgoneRateApp();

    int StarNumber() const { return _mStarNumber; }

    // Set in the template.
    int minStarToOpenStore = 3;
    int maxIrgoneNumber = 10;
    const engine::Sprite* activeSprite = nullptr;
    const engine::Sprite* normalSprite = nullptr;
    std::vector<engine::Ref<engine::Image>> starArray;
    engine::Ref<engine::Button> submitButton;

private:
    int _mStarNumber = 0;
    // The short thank-you after a submitted rating, over the layer the dialog was on.
    static void ThankForRating(engine::Transform* layer);
};

}  // namespace Tessaly::RateApp

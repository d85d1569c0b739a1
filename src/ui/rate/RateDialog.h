#pragma once
// The star-rating dialog offered every tenth level: the player picks one to five stars and
// submits. A high rating opens the game's page in the store of this build; a low one, like
// closing the dialog, counts as a dismissal. The outcome is kept in the preference store.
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
    static constexpr int RATE_APP_DURATION = 10;

    /// Copies the rating dialog's template (the "DialogSetting" catalogue's, or the shipped
    /// "Prefabs/Dialogs/RateDialog") under parent, hidden; null without a template.
    static RateDialog* Create(engine::Transform* parent);
    /// Whether the player has rated the game (or dismissed the dialog too often).
    static bool RateAvaiable();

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
};

}  // namespace Tessaly::RateApp

#pragma once
// The play scene's supplier of the objects that come and go in numbers or exist once: pooled
// stack cubes and coins, the one finish segment, and fresh popups and coin bursts.
#include <vector>

#include "core/Singleton.h"
#include "engine/Material.h"
#include "engine/Ref.h"
#include "engine/Vector3.h"
#include "player/RiderSupply.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine
class Destination;

// It is the rider's supply of stack cubes and coin bursts while it lives.
class ObjectPooler : public Singleton<ObjectPooler>, public RiderSupply {
    ENGINE_TYPE(ObjectPooler);

public:
    void Awake() override;
    void OnDestroy() override;

    /// A new copy of the popup text, at the scene root; the caller destroys it.
    engine::RectTransform* GetPopupText();
    /// A new copy of the flying coin icon, at the scene root; the caller destroys it.
    engine::RectTransform* GetPopupCoin();
    /// A popup text or flying coin from the pool, looking as a new copy does (where the last
    /// user left it in the hierarchy, moved to the end of its siblings); hand it back with
    /// ReleasePopup when its show is over.
    engine::RectTransform* TakePopupText();
    engine::RectTransform* TakePopupCoin();
    void ReleasePopup(engine::GameObject& popup);
    /// Every popup and effect the pool holds, in use or not.
    std::vector<engine::GameObject*> PooledEffects() const;
    engine::GameObject* GetCubeFromPooler() override;
    const engine::Material* GetCurrentCubeMaterial();
    engine::GameObject* GetCoin();
    /// A coin-collect effect at the scene root, fresh or from the pool; the caller plays it. It
    /// goes back to the pool `lifetime` seconds after it was taken, as if it were destroyed then.
    engine::ParticleSystem* GetCoinCollectEffect(float lifetime) override;
    /// Puts away the effects whose time is up.
    void LateUpdate() override;
    /// Makes, before play, all the level can ask of the pool at once, so that no frame of its
    /// runs makes one: `cubes` free cubes for the stack, `bursts` coin effects, `texts` popup
    /// texts and `coins` flying coins (each only when fewer are free).
    void ReadyFor(int cubes, int bursts, int texts, int coins);
    Destination* GetDestinationSegment();
    void CLear();

    bool isCache = true;
    const engine::Template* popupTextPrefab = nullptr;
    const engine::Template* popupCoinPrefab = nullptr;
    const engine::Template* cubePrefab = nullptr;
    const engine::Template* coinPrefab = nullptr;
    const engine::Template* destinationSegPrefab = nullptr;
    const engine::Template* gemCollectPrefab = nullptr;
    std::vector<engine::Ref<engine::GameObject>> cubePooler;
    std::vector<engine::Ref<engine::GameObject>> coinPooler;
    engine::Ref<Destination> destinationSegment;

private:
    struct Popup {
        engine::Ref<engine::RectTransform> rect;
        engine::Vector3 scale;  // as the template made it
    };
    struct Burst {
        engine::Ref<engine::ParticleSystem> effect;
        double until = -1;  // in use until then; negative when free
    };
    static constexpr int kPopupTextsAhead = 8;
    static constexpr int kPopupCoinsAhead = 16;
    engine::RectTransform* TakePopup(std::vector<Popup>& pool, const engine::Template* prefab);
    void MakeAhead(std::vector<Popup>& pool, const engine::Template* prefab, int count);
    engine::ParticleSystem* MakeBurst(double until);
    std::vector<Popup> popupTexts;
    std::vector<Popup> popupCoins;
    std::vector<Burst> bursts;
};

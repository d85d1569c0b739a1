#pragma once
// The play scene's supplier of the objects that come and go in numbers or exist once: pooled
// stack cubes and coins, the one finish segment, and fresh popups and coin bursts.
#include <vector>

#include "core/Singleton.h"
#include "engine/Material.h"

namespace engine {
class ParticleSystem;
class RectTransform;
}  // namespace engine
class Destination;

class ObjectPooler : public Singleton<ObjectPooler> {
    ENGINE_TYPE(ObjectPooler);

public:
    void Awake() override;

    /// A new copy of the popup text, at the scene root; the caller destroys it.
    engine::RectTransform* GetPopupText();
    /// A new copy of the flying coin icon, at the scene root; the caller destroys it.
    engine::RectTransform* GetPopupCoin();
    engine::GameObject* GetCubeFromPooler();
    const engine::Material* GetCurrentCubeMaterial();
    engine::GameObject* GetCoin();
    /// A new coin-collect effect, at the scene root; the caller plays and destroys it.
    engine::ParticleSystem* GetCoinCollectEffect();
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
};

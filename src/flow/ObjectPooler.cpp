/*
 * Hands out cubes, coins, popups and coin-collect effects to the play scene and reuses them, so
 * that a pickup in play seldom has to instantiate anything. A free cube or coin is one inactive in
 * the hierarchy, a free popup is one switched off itself, and a free effect has a negative end
 * time. Awake and ReadyFor stock the lists; the pooled getters take the first free entry, or make
 * a new one and record it. Popups come back through ReleasePopup, effects through LateUpdate, and
 * cubes and coins through CLear, which GameController calls before it sets up the next scene. The
 * isCache switch governs cubes and coins only.
 */
#include "flow/ObjectPooler.h"

#include <algorithm>

#include "core/Layer.h"
#include "core/Provided.h"
#include "data/DatabaseLoader.h"
#include "engine/LayerMask.h"
#include "engine/Runtime.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "level/Destination.h"

ENGINE_REGISTER_COMPONENT(ObjectPooler, "ObjectPooler") {
    type.Field("isCache", &ObjectPooler::isCache)
        .Field("popupTextPrefab", &ObjectPooler::popupTextPrefab)
        .Field("popupCoinPrefab", &ObjectPooler::popupCoinPrefab)
        .Field("cubePrefab", &ObjectPooler::cubePrefab)
        .Field("coinPrefab", &ObjectPooler::coinPrefab)
        .Field("destinationSegPrefab", &ObjectPooler::destinationSegPrefab)
        .Field("gemCollectPrefab", &ObjectPooler::gemCollectPrefab);
}

namespace {

void Wear(engine::GameObject& cube, const engine::Material* material) {
    if (auto* renderer = cube.GetComponent<engine::MeshRenderer>()) renderer->SetMaterial(material);
}

// The first pooled object that is not in use, or null.
engine::GameObject* FirstFree(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    for (const auto& entry : pool)
        if (engine::GameObject* go = entry.get(); go && !go->ActiveInHierarchy()) return go;
    return nullptr;
}

}  // namespace

void ObjectPooler::Awake() {
    cubePooler.clear();
    coinPooler.clear();
    // A level of a few hundred cubes and coins fills the lists without growing them piecemeal.
    cubePooler.reserve(256);
    coinPooler.reserve(256);
    popupTexts.reserve(64);
    popupCoins.reserve(64);
    bursts.reserve(64);
    // Enough popups for the busiest moment of a level (a tall cube's popups while a line of coins
    // flies to the counter) are made now, so that a pickup in play takes one instead of making it.
    MakeAhead(popupTexts, popupTextPrefab, kPopupTextsAhead);
    MakeAhead(popupCoins, popupCoinPrefab, kPopupCoinsAhead);
    // Offered as the rider's supply only once the popups are stocked; OnDestroy withdraws it
    // before the base class tears down.
    Provided<RiderSupply>::Provide(*this, *this);
}

void ObjectPooler::OnDestroy() {
    Provided<RiderSupply>::Withdraw(*this);
    Singleton<ObjectPooler>::OnDestroy();
}

// Tops the pool up to count entries in total, those in use included: with 5 present and a count of
// 8, three are made. A pool already that large is left alone.
void ObjectPooler::MakeAhead(std::vector<Popup>& pool, const engine::Template* prefab, int count) {
    if (!prefab) return;
    while (static_cast<int>(pool.size()) < count) {
        engine::RectTransform* rect = engine::Instantiate<engine::RectTransform>(*prefab);
        // Without this return a prefab that yields no RectTransform would keep the loop running
        // for ever, as the pool would never grow.
        if (!rect) return;
        // The scale is noted while the popup is still untouched, so that TakePopup can undo
        // whatever an animation did to it.
        pool.push_back({engine::Ref<engine::RectTransform>(rect), rect->transform().LocalScale()});
        rect->gameObject().SetActive(false);
    }
}

// Makes a popup outside the pool: it is not recorded, so neither TakePopupText nor PooledEffects
// will ever see it.
engine::RectTransform* ObjectPooler::GetPopupText() {
    return popupTextPrefab ? engine::Instantiate<engine::RectTransform>(*popupTextPrefab) : nullptr;
}

engine::RectTransform* ObjectPooler::GetPopupCoin() {
    return popupCoinPrefab ? engine::Instantiate<engine::RectTransform>(*popupCoinPrefab) : nullptr;
}

engine::RectTransform* ObjectPooler::TakePopupText() { return TakePopup(popupTexts, popupTextPrefab); }

engine::RectTransform* ObjectPooler::TakePopupCoin() { return TakePopup(popupCoins, popupCoinPrefab); }

engine::RectTransform* ObjectPooler::TakePopup(std::vector<Popup>& pool, const engine::Template* prefab) {
    // Erasing steps the index back so that the entry moved into the gap is looked at too. At index
    // 0 the unsigned value wraps round and the loop's increment brings it back to 0.
    for (std::size_t i = 0; i < pool.size(); ++i) {
        engine::RectTransform* rect = pool[i].rect.get();
        if (!rect) {
            // Taken away with its canvas (or by a scene change): the next one is made anew.
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        if (rect->gameObject().ActiveSelf()) continue;
        rect->transform().SetLocalScale(pool[i].scale);
        // A reused popup would otherwise keep its old place among its siblings, whatever was added
        // after it.
        rect->transform().SetAsLastSibling();
        rect->gameObject().SetActive(true);
        return rect;
    }
    if (!prefab) return nullptr;
    engine::RectTransform* rect = engine::Instantiate<engine::RectTransform>(*prefab);
    if (rect) pool.push_back({engine::Ref<engine::RectTransform>(rect), rect->transform().LocalScale()});
    return rect;
}

void ObjectPooler::ReleasePopup(engine::GameObject& popup) { popup.SetActive(false); }

// Lists the live popups and effects, idle ones included, and skips entries whose object is gone.
// The pointers are plain ones, good only while those objects exist.
std::vector<engine::GameObject*> ObjectPooler::PooledEffects() const {
    std::vector<engine::GameObject*> out;
    for (const auto* pool : {&popupTexts, &popupCoins})
        for (const Popup& p : *pool)
            if (p.rect) out.push_back(&p.rect->gameObject());
    for (const Burst& b : bursts)
        if (b.effect) out.push_back(&b.effect->gameObject());
    return out;
}

const engine::Material* ObjectPooler::GetCurrentCubeMaterial() {
    DatabaseLoader* store = DatabaseLoader::Instance();
    const Tessaly::Pendlow::PlayerData* data = store ? store->PlayerData() : nullptr;
    if (!data) return nullptr;
    const auto& cubes = data->CubeItems();
    const int index = data->CurrentCube();
    // The saved index may not fit the item list: with 3 items, 0 to 2 are accepted, and -1 or 3
    // gives null.
    if (index < 0 || index >= static_cast<int>(cubes.size())) return nullptr;
    return cubes[static_cast<std::size_t>(index)].Material();
}

engine::GameObject* ObjectPooler::GetCubeFromPooler() {
    const engine::Material* material = GetCurrentCubeMaterial();
    if (isCache) {
        if (engine::GameObject* cube = FirstFree(cubePooler)) {
            cube->SetActive(true);
            // A reused cube may have been a stack cube; it rests until its new user says otherwise.
            if (auto* collider = cube->GetComponent<engine::Collider>()) collider->SetEnabled(false);
            Wear(*cube, material);
            return cube;
        }
    }
    if (!cubePrefab) return nullptr;
    engine::GameObject* cube = engine::Instantiate(*cubePrefab);
    // Recorded even when isCache is off, because CLear finds the cubes it must destroy through
    // this list.
    cubePooler.emplace_back(cube);
    Wear(*cube, material);
    return cube;
}

engine::GameObject* ObjectPooler::GetCoin() {
    if (isCache) {
        if (engine::GameObject* coin = FirstFree(coinPooler)) {
            coin->SetActive(true);
            return coin;
        }
    }
    if (!coinPrefab) return nullptr;
    engine::GameObject* coin = engine::Instantiate(*coinPrefab);
    coinPooler.emplace_back(coin);
    return coin;
}

engine::ParticleSystem* ObjectPooler::GetCoinCollectEffect(float lifetime) {
    // The end time is fixed when the effect is handed out: taken at 12.0 with a lifetime of 1.5,
    // it is put away in the first LateUpdate at 13.5 or later.
    const double until = engine::Runtime::Current().TimeNow() + lifetime;
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        engine::ParticleSystem* effect = bursts[i].effect.get();
        if (!effect) {
            bursts.erase(bursts.begin() + static_cast<std::ptrdiff_t>(i--));
            continue;
        }
        // Zero or more means still playing; LateUpdate sets -1 when the effect is free again.
        if (bursts[i].until >= 0) continue;
        bursts[i].until = until;
        effect->transform().SetAsLastSibling();
        effect->gameObject().SetActive(true);
        return effect;
    }
    return MakeBurst(until);
}

engine::ParticleSystem* ObjectPooler::MakeBurst(double until) {
    if (!gemCollectPrefab) return nullptr;
    engine::ParticleSystem* effect = engine::Instantiate<engine::ParticleSystem>(*gemCollectPrefab);
    if (effect) bursts.push_back({engine::Ref<engine::ParticleSystem>(effect), until});
    return effect;
}

// Stocks the pools ahead of play. Cubes and effects are topped up by how many are free, so 10 free
// cubes and a need of 25 makes 15 more, while popups are topped up by pool size.
void ObjectPooler::ReadyFor(int cubes, int burstCount, int texts, int coins) {
    int freeCubes = 0;
    for (const auto& entry : cubePooler)
        if (engine::GameObject* go = entry.get(); go && !go->ActiveInHierarchy()) ++freeCubes;
    if (cubePrefab && freeCubes < cubes) {
        cubePooler.reserve(cubePooler.size() + static_cast<std::size_t>(cubes - freeCubes));
        for (; freeCubes < cubes; ++freeCubes) {
            // Made under the pooler's own transform, where CLear also puts returned cubes, and
            // switched off at once so that FirstFree can find them.
            engine::GameObject* cube = engine::Instantiate(*cubePrefab, &transform());
            cube->SetActive(false);
            cubePooler.emplace_back(cube);
        }
    }
    int freeBursts = 0;
    for (const Burst& b : bursts)
        if (b.effect && b.until < 0) ++freeBursts;
    // The difference is held at 0 or above, since a negative one cast to size_t would become a
    // huge reservation.
    bursts.reserve(bursts.size() + static_cast<std::size_t>(std::max(burstCount - freeBursts, 0)));
    for (; freeBursts < burstCount; ++freeBursts) {
        // An end time of -1 marks the effect free from the start, so LateUpdate passes it over and
        // GetCoinCollectEffect can take it.
        engine::ParticleSystem* effect = MakeBurst(-1);
        if (!effect) break;
        effect->gameObject().SetActive(false);
    }
    MakeAhead(popupTexts, popupTextPrefab, std::max(texts, kPopupTextsAhead));
    MakeAhead(popupCoins, popupCoinPrefab, std::max(coins, kPopupCoinsAhead));
}

// An effect is put away in the frame a delayed destruction of it would have taken effect: the
// first whose time is at least its end. Its last particles are long gone by then.
void ObjectPooler::LateUpdate() {
    const double now = engine::Runtime::Current().TimeNow();
    for (Burst& b : bursts) {
        // The small margin absorbs rounding in the summed times: an end of 13.5 counts as reached
        // at 13.4999995, rather than one frame later.
        if (b.until < 0 || now + 1e-6 < b.until) continue;
        b.until = -1;
        if (engine::ParticleSystem* effect = b.effect.get()) effect->gameObject().SetActive(false);
    }
}

// There is one destination segment, made on first use and made again if it has been destroyed.
// Each call resets it, even when the caller only wants to reach the one already placed.
Destination* ObjectPooler::GetDestinationSegment() {
    if (!destinationSegment) {
        if (!destinationSegPrefab) return nullptr;
        destinationSegment = engine::Instantiate<Destination>(*destinationSegPrefab);
    }
    if (Destination* segment = destinationSegment.get()) {
        segment->Reset();
        return segment;
    }
    return nullptr;
}

void ObjectPooler::CLear() {
    if (isCache) {
        const int cubeLayer = engine::LayerMask::NameToLayer(Tessaly::Pendlow::Layer::LAYER_CUBE);
        // Walks backwards so that erasing an entry shifts only those already visited.
        for (std::size_t i = cubePooler.size(); i-- > 0;) {
            engine::GameObject* cube = cubePooler[i].get();
            if (cube && cube->Layer() == cubeLayer) {
                cube->SetActive(false);
                // Back under the pooler, the cube no longer depends on the parent it was given in
                // play.
                cube->transform().SetParent(&transform(), true);
            } else {
                // Cubes a trap threw off left the "Cube" layer: they are not handed out again.
                if (cube) engine::Destroy(*cube);
                cubePooler.erase(cubePooler.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        for (std::size_t i = coinPooler.size(); i-- > 0;) {
            engine::GameObject* coin = coinPooler[i].get();
            if (!coin) {
                coinPooler.erase(coinPooler.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            coin->SetActive(false);
            coin->transform().SetParent(&transform(), true);
        }
        return;
    }
    // Without caching nothing is kept for the next level: the objects are destroyed and the lists
    // emptied, so no dead entries pile up.
    for (auto& cube : cubePooler)
        if (cube) engine::Destroy(*cube);
    for (auto& coin : coinPooler)
        if (coin) engine::Destroy(*coin);
    cubePooler.clear();
    coinPooler.clear();
}

#pragma once
// The shop's unlock, shown: a light runs over the locked cells of the page, slowing down, and
// lands on the prize, whose picture comes out of its silhouette with a sound. The unlock itself
// is done before it starts; this only shows it, and a shop that closes mid-run loses nothing.
#include <vector>

#include "engine/Engine.h"
#include "engine/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class PageLayout;
class UIItem;

class UnlockReveal : public engine::Behaviour {
    ENGINE_TYPE(UnlockReveal);

public:
    const engine::AudioClip* hopClip = nullptr;
    const engine::AudioClip* prizeClip = nullptr;
    /// How many cells the light visits, the prize last.
    int hops = 10;

    void Awake() override;
    void OnDisable() override;

    /// Runs the light over `cells` (indices of `page`), landing on `prize`.
    void Play(PageLayout& page, std::vector<int> cells, int prize);
    /// Lands on the prize at once.
    void Finish();
    bool Running() const { return running; }
    /// The cells the light visits, in order, for `hops` visits over `cells` ending on `prize`.
    static std::vector<int> Path(const std::vector<int>& cells, int prize, int hops);

private:
    engine::Routine Run(std::vector<int> path);
    void Light(int cell, bool on);
    UIItem* Cell(int index) const;
    engine::Ref<engine::AudioSource> audio;
    engine::Ref<PageLayout> page_;
    engine::RoutineHandle routine;
    int prize_ = -1;
    int lit_ = -1;
    bool running = false;
};

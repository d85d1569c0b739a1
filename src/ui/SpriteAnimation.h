#pragma once
// Frame-by-frame animation of an image from a sprite atlas: the gift box hops in a loop while
// closed and plays its opening once before the prize shows.
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
class SpriteAtlas;
}  // namespace engine

class SpriteAnimation : public engine::Behaviour {
    ENGINE_TYPE(SpriteAnimation);

public:
    void Awake() override;
    void OnDisable() override;

    // Plays every sprite of the atlas in name order; a new Play replaces the one running.
    void Play(const engine::SpriteAtlas& atlas, float frameRate, std::function<void()> onComplete);
    bool IsPlaying() const;

    // Set in the scene.
    float frameRate = 30;
    bool isLoop = true;

    std::vector<const engine::Sprite*> mSprite;
    engine::WaitForSeconds waitTime{1.0f / 30};
    engine::Ref<engine::Image> image;
    int index = 0;
    std::function<void()> onComplete;

private:
    engine::Routine Playback();
    engine::RoutineHandle playback_;
};

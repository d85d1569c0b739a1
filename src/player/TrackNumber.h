#pragma once
// A number standing on the track, built of bars so that it reads from afar: the multiplier over
// each step of the finish's bonus road and what a lava pool or hole will eat. It pops when the
// rider reaches it and stands again for the next run.
#include <string>

#include "engine/Engine.h"
#include "engine/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Material;
class Model;
}  // namespace engine

class TrackNumber : public engine::Behaviour {
    ENGINE_TYPE(TrackNumber);

public:
    /// What it shows: digits, 'x' (times), '-' (minus) and '#' (a cube).
    std::string text;
    /// The height of one glyph, in units.
    float height = 1;
    /// Where the middle of the line stands, local to the object; the line faces back along -z.
    engine::Vector3 offset;
    const engine::Material* material = nullptr;
    /// A card behind the line in this material (none: the line stands alone).
    const engine::Material* backing = nullptr;
    /// On a lava pool or a hole: show how many cubes it takes at the normal speed ("-N#").
    bool zoneCost = false;

    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// Shows `value` now (rebuilds the glyphs).
    void SetText(std::string value);
    /// Grows and vanishes; it stands again once the level is set up anew.
    void Pop();
    bool Popped() const { return popped; }
    engine::Transform* Glyphs() const { return glyphs.get(); }

    /// The most cubes a zone `depth` units long takes from a rider running through it at
    /// `speed`: one on entry and one every `perCube` seconds while any part of the rider is
    /// inside. Frames may end a wait a little late, so a run can lose one fewer, never more: a
    /// stack taller than the number shown gets across.
    static int ZoneCost(float depth, float speed, float perCube);
    /// The bars of `value`, laid out left to right and centred on the origin, glyphs `h` high.
    /// Shared by every number showing the same text.
    static const engine::Model& GlyphModel(const std::string& value, float h);
    /// How wide `value` stands with glyphs `h` high.
    static float LineWidth(const std::string& value, float h);

private:
    void Build();
    engine::Ref<engine::Transform> glyphs;
    engine::Ref<engine::Transform> card;
    engine::TweenHandle popTween;
    bool popped = false;
    bool stateSeen = false;
};

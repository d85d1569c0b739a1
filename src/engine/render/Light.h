#pragma once
// The sun of a scene: a directional light shining along its object's forward axis.
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace engine {

class RenderWorld;

class Light : public Behaviour {
    ENGINE_TYPE(Light);

public:
    /// The way the light travels (world space, unit length).
    Vector3 Direction() const;

    Color color = Color::white();
    float intensity = 1;

    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace engine

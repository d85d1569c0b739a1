#pragma once
// Where anything in the game can be seen or touched this frame: inside the main camera's sight
// (its far plane, and with fog on no farther than the fog's end) and near the moving colliders.
// Far level objects (motions, looping effects) use it to rest while nothing can tell.
#include "engine/Vector3.h"
#include "engine/physics/Bounds.h"

namespace engine {

class Transform;

class Reach {
public:
    /// How far the parts of a far object may reach from its own position (a turning bar, a wall,
    /// a slide's travel, an effect's plume), with the camera's and the rider's way over the few
    /// frames between two looks.
    static constexpr float kMargin = 32;

    /// Takes where the current runtime's main camera sees and its moving colliders touch.
    void See();
    /// Past the sight with room and away from every moving collider. Without a main camera
    /// (nothing is drawn as the game sees it) everything is within reach.
    bool Out(const Vector3& position) const;
    bool Out(const Transform& t) const;

private:
    bool known_ = false;
    Vector3 eye_{};
    float sight_ = 0;  // from the eye, with room for the object's own size
    bool touching_ = false;
    Bounds moving_;    // of every moving collider
};

}  // namespace engine

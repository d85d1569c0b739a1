/*
 * Pulls the object toward a target while the magnet flag is set. Trigger contacts drive it: a
 * detector sets target and flag, and the player clears the flag, after which Update does nothing.
 */
#include "player/CubeMove.h"

#include "core/Tag.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(CubeMove, "CubeMove") {}

void CubeMove::Update() {
    if (!isMagnet || !target) return;
    transform().SetPosition(
        engine::Vector3::MoveTowards(transform().Position(), target->Position(), speed * engine::Time::deltaTime()));
}

void CubeMove::OnTriggerEnter(engine::Collider& other) {
    if (other.CompareTag(Tessaly::Pendlow::Tag::TAG_PLAYER))
        Stop();
    else if (other.CompareTag(Tessaly::Pendlow::Tag::TAG_DETECTOR))
        SetTarget(other.transform());
}

void CubeMove::SetTarget(engine::Transform& newTarget) {
    target = &newTarget;
    isMagnet = true;
}

#pragma once
// The boom the main camera hangs from. It rides up with the rider's stack (eased, so a pickup or a
// hit does not jolt the view), swings up over the top of a tall stack so that the road ahead
// shows above it, lengthens a little as the stack grows, and shakes briefly when the stack takes a
// hit. The camera under it keeps its own local pose: the one CameraController records, restores
// between levels, raises on the finish rows and orbits after a win.
#include "engine/Engine.h"

class CameraRig : public engine::Behaviour {
    ENGINE_TYPE(CameraRig);

public:
    void Start() override;
    void LateUpdate() override;

    /// Goes straight to the stack's height instead of easing there, now and at the next frame
    /// (a new level: the stack is rebuilt after the camera is reset).
    void Snap();
    /// A short, small shake that dies out over `duration` seconds; `amplitude` in units.
    void Shake(float duration, float amplitude);
    bool IsShaking() const { return shakeLeft_ > 0; }

    /// The boom's tilt, in degrees down, for a stack whose top stands `height` above the road.
    float TiltFor(float height) const;
    /// The height the rig is riding at (eased toward the stack's).
    float Height() const { return height_; }

    // Set in the scene.
    /// The point on top of the stack (the rider's character holder).
    engine::Ref<engine::Transform> target;
    /// Seconds the rig takes to close most of the way (63 %) to a new stack height.
    float smoothTime = 0.25f;
    /// The road from this far ahead of the stack on shows over its top...
    float clearDistance = 5;
    /// ...with this many degrees to spare.
    float clearMargin = 3;
    /// The boom never goes steeper than this (degrees above the horizontal, seen from the head).
    float maxElevation = 86;
    /// The boom lengthens by this share for every cube above the first.
    float pullBack = 0.015f;

private:
    void Place();

    engine::Vector3 rest_;    // the camera's place relative to the head at rest
    float restElevation_ = 0; // degrees
    float height_ = 0;
    bool snap_ = true;
    bool started_ = false;
    float shakeLeft_ = 0, shakeDuration_ = 0, shakeAmplitude_ = 0, shakeTime_ = 0;
};

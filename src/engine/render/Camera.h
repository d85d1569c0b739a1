#pragma once
// The eye of a scene: a perspective view from its object's position along its forward axis. The
// main camera (tagged "MainCamera") draws the game and answers world-to-screen questions, such as
// where a picked cube shows on screen for the HUD's popup.
#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Matrix4x4.h"
#include "engine/TypeRegistry.h"
#include "engine/Vector3.h"

namespace engine {

class RenderWorld;

class Camera : public Behaviour {
    ENGINE_TYPE(Camera);

public:
    /// The first enabled camera on an active object tagged "MainCamera"; null if there is none.
    static Camera* main();

    /// Screen pixels from the bottom-left corner, y up (x, y), and the distance in front of the
    /// camera along its forward axis (z; negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    /// Width over height of the screen this camera draws to.
    float Aspect() const;
    /// World to camera space (no scale: a scaled parent does not stretch the view).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    float fieldOfView = 60;  ///< vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    /// Fills the screen where no sky is drawn.
    Color backgroundColor{0.55f, 0.76f, 0.96f, 1};  // a clear day's sky where a scene has none
    /// Bloom and vignette on the high graphic quality; the settings dialog switches it.
    bool renderPostProcessing = false;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    RenderWorld* world_ = nullptr;
};

}  // namespace engine

#pragma once
// A small interface scene for the interface tests: a canvas on a screen of a chosen size,
// elements made by code, and taps fed through the input module.
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"

namespace testing_support {

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rt->SetScreenSize(1080, 1920);
    }
    engine::Canvas& MakeCanvas(const std::string& name = "HUD") {
        engine::GameObject* go = engine::GameObject::Create(name);
        return *go->AddComponent<engine::Canvas>();
    }
    /// An element under `parent` with the given anchors, pivot, anchored position and size.
    engine::RectTransform& Element(const std::string& name, engine::Transform& parent, engine::Vector2 anchorMin,
                                   engine::Vector2 anchorMax, engine::Vector2 pivot, engine::Vector2 pos,
                                   engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent);
        auto& r = engine::RectTransform::Of(*go);
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(pos);
        return r;
    }
    /// A centred button of the given size at an anchored position, counting its clicks.
    engine::Button& MakeButton(const std::string& name, engine::Transform& parent, engine::Vector2 pos,
                               engine::Vector2 size, int* clicks) {
        auto& r = Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        r.gameObject().AddComponent<engine::Image>();
        auto* b = r.gameObject().AddComponent<engine::Button>();
        if (clicks) b->onClick.AddListener([clicks] { ++*clicks; });
        return *b;
    }
    engine::Vector3 WorldCentre(const engine::RectTransform& r) {
        engine::Vector3 c[4];
        r.GetWorldCorners(c);
        return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f, 0};
    }
    engine::InputSystem& Fingers() { return rt->Get<engine::InputSystem>(); }
    /// A finger that goes down, stays a frame, and comes up at the same point.
    void Tap(engine::Vector2 p, int finger = 0) {
        Fingers().FingerDown(finger, p);
        Step();
        Step();
        Fingers().FingerUp(finger, p);
        Step();
    }
};

}  // namespace testing_support

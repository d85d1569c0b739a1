#pragma once
// The tween factories. Each tween is bound to the object it changes and dies with it; its start
// value is read on its first update, not when it is made, so set-up code may still place the
// object after making the tween. A tween starts on the first tween update after it is made (in
// the same frame when made in Start, Update or a routine), unless it is paused first.
#include <functional>

#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

struct Tween {
    /// World position.
    static TweenHandle Move(Transform& target, Vector3 end, float duration);
    static TweenHandle LocalMove(Transform& target, Vector3 end, float duration);
    /// One axis of the local position; the other two are left to whoever else moves the object.
    static TweenHandle LocalMoveX(Transform& target, float end, float duration);
    static TweenHandle LocalMoveY(Transform& target, float end, float duration);
    static TweenHandle LocalMoveZ(Transform& target, float end, float duration);
    /// Local scale, uniform or per axis.
    static TweenHandle Scale(Transform& target, float end, float duration);
    static TweenHandle Scale(Transform& target, Vector3 end, float duration);
    /// Local or world rotation by Euler angles in degrees. The angles themselves are tweened from
    /// the start angles, so a turn to 180 (or 360, or beyond) goes all the way round, and an
    /// incremental loop keeps spinning.
    static TweenHandle LocalRotate(Transform& target, Vector3 eulerEnd, float duration);
    static TweenHandle Rotate(Transform& target, Vector3 eulerEnd, float duration);

    /// Any value reached through a getter and a setter. `target` is the object the value belongs
    /// to: the tween dies with it and never calls the getter or setter after it is destroyed.
    static TweenHandle To(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
                          float duration);
    static TweenHandle To(Object& target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                          float duration);
    static TweenHandle To(Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                          float duration);

    /// Anchored position of a UI rectangle: any component with AnchoredPosition() and
    /// SetAnchoredPosition(Vector2), e.g. `engine::Tween::AnchorPos(*rect, target, 1.0f)`.
    template <class Rect>
    static TweenHandle AnchorPos(Rect& rect, Vector2 end, float duration) {
        Rect* r = &rect;
        return To(
            rect, [r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end, duration);
    }
    template <class Rect>
    static TweenHandle AnchorPosX(Rect& rect, float end, float duration) {
        return AnchorAxis(rect, 0, end, duration);
    }
    template <class Rect>
    static TweenHandle AnchorPosY(Rect& rect, float end, float duration) {
        return AnchorAxis(rect, 1, end, duration);
    }

private:
    template <class Rect>
    static TweenHandle AnchorAxis(Rect& rect, int axis, float end, float duration) {
        Rect* r = &rect;
        auto get = [r, axis] {
            Vector2 p = r->AnchoredPosition();
            return axis == 0 ? p.x : p.y;
        };
        auto set = [r, axis](float v) {
            Vector2 p = r->AnchoredPosition();
            (axis == 0 ? p.x : p.y) = v;
            r->SetAnchoredPosition(p);
        };
        return To(rect, std::function<float()>(get), std::function<void(float)>(set), end, duration);
    }
};

}  // namespace engine

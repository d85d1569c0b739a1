/*
 * Builds tweens as records in the running tween system and hands back handles to them. The
 * transform factories differ only in the property they name and in how they pack the end value
 * into a Vector3. The getter and setter factories use the custom property and store their
 * functions in the record too. No start value is read here; the system does that when the motion
 * starts.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/tween/TweenSystem.h"

namespace engine {

using detail::TweenProperty;
using detail::TweenRecord;

namespace {

// Fills a record fresh from Create, so Find cannot return null here. Apply casts the target of
// every property but Custom to Transform, so such a property must come with a Transform. A
// negative duration becomes 0, which takes the tween straight to its end value. `out` lends the
// record to callers that still have functions to store in it.
TweenHandle Make(Object& target, TweenProperty property, Vector3 end, float duration, TweenRecord** out = nullptr) {
    TweenSystem& system = TweenSystem::Instance();
    TweenHandle h = system.Create(false);
    TweenRecord& r = *system.Find(h);
    r.target = Ref<Object>(target);
    r.property = property;
    r.end = end;
    r.duration = std::max(0.0f, duration);
    if (out) *out = &r;
    return h;
}

}  // namespace

TweenHandle Tween::Move(Transform& target, Vector3 end, float duration) {
    return Make(target, TweenProperty::Position, end, duration);
}
TweenHandle Tween::LocalMove(Transform& target, Vector3 end, float duration) {
    return Make(target, TweenProperty::LocalPosition, end, duration);
}
TweenHandle Tween::LocalMoveX(Transform& target, float end, float duration) {
    return Make(target, TweenProperty::LocalX, {end, 0, 0}, duration);
}
TweenHandle Tween::LocalMoveY(Transform& target, float end, float duration) {
    // The end value travels in x whatever the axis: an end of 2 is stored as {2, 0, 0}, and Apply
    // writes v.x to the local y.
    return Make(target, TweenProperty::LocalY, {end, 0, 0}, duration);
}
TweenHandle Tween::LocalMoveZ(Transform& target, float end, float duration) {
    return Make(target, TweenProperty::LocalZ, {end, 0, 0}, duration);
}
TweenHandle Tween::Scale(Transform& target, float end, float duration) {
    return Make(target, TweenProperty::Scale, {end, end, end}, duration);
}
TweenHandle Tween::Scale(Transform& target, Vector3 end, float duration) {
    return Make(target, TweenProperty::Scale, end, duration);
}
TweenHandle Tween::LocalRotate(Transform& target, Vector3 eulerEnd, float duration) {
    return Make(target, TweenProperty::LocalEuler, eulerEnd, duration);
}
TweenHandle Tween::Rotate(Transform& target, Vector3 eulerEnd, float duration) {
    return Make(target, TweenProperty::Euler, eulerEnd, duration);
}

TweenHandle Tween::To(Object& target, std::function<float()> get, std::function<void(float)> set, float end,
                      float duration) {
    TweenRecord* r;
    TweenHandle h = Make(target, TweenProperty::Custom, {end, 0, 0}, duration, &r);
    r->getFloat = std::move(get);
    r->setFloat = std::move(set);
    // Capturing the bare record pointer works because the system holds each record through a
    // unique_ptr, so it stays put when the list grows, and Free resets these functions along with
    // the record.
    r->get = [r] { return Vector3{r->getFloat(), 0, 0}; };
    r->set = [r](Vector3 v) { r->setFloat(v.x); };
    return h;
}

TweenHandle Tween::To(Object& target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                      float duration) {
    TweenRecord* r;
    TweenHandle h = Make(target, TweenProperty::Custom, {end.x, end.y, 0}, duration, &r);
    r->getVector2 = std::move(get);
    r->setVector2 = std::move(set);
    // z is padding: it starts and ends at 0, and the setter below drops it.
    r->get = [r] {
        Vector2 v = r->getVector2();
        return Vector3{v.x, v.y, 0};
    };
    r->set = [r](Vector3 v) { r->setVector2(Vector2{v.x, v.y}); };
    return h;
}

TweenHandle Tween::To(Object& target, std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end,
                      float duration) {
    TweenRecord* r;
    TweenHandle h = Make(target, TweenProperty::Custom, end, duration, &r);
    r->get = std::move(get);
    r->set = std::move(set);
    return h;
}

}  // namespace engine

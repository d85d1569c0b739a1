#include "engine/render/CharacterPose.h"

#include <algorithm>
#include <cmath>

#include "engine/Quaternion.h"
#include "engine/anim/Animator.h"

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct Names {
    int idle = Animator::StringToHash("Idle");
    int jump = Animator::StringToHash("Jump");
    int falling = Animator::StringToHash("Falling");
    int win = Animator::StringToHash("Win");
    int dead = Animator::StringToHash("Dead");
    int deadBack = Animator::StringToHash("Dead_Back");
    int deadFront = Animator::StringToHash("Dead_Front");
    int deadSpin = Animator::StringToHash("Dead_Spin");
    int idleLook = Animator::StringToHash("Idle_Look");
    int idleStretch = Animator::StringToHash("Idle_Stretch");
    int run = Animator::StringToHash("Run");
};

const Names& StateNames() {
    static const Names names;
    return names;
}

}  // namespace

CharacterPose CharacterPose::ForState(int state, float t, float seconds) {
    const Names& n = StateNames();
    CharacterPose p;
    const float frac = t - std::floor(t);
    if (state == n.idleStretch) {
        // A big stretch up on tiptoe and back, once through the state.
        const float k = std::sin(std::clamp(t, 0.0f, 1.0f) * 3.14159265f);
        p.scale = {1 - 0.06f * k, 1 + 0.12f * k, 1 - 0.06f * k};
        p.euler.x = -8 * k;
    } else if (state == n.idle || state == n.idleLook) {
        // Breathing: a slow squash and stretch with the feet planted.
        const float b = std::sin(seconds * kTau * 0.6f);
        p.scale = {1 - 0.02f * b, 1 + 0.035f * b, 1 - 0.02f * b};
        if (state == n.idleLook) p.euler.y = 25 * std::sin(frac * kTau);  // a look to each side
    } else if (state == n.run) {
        const float b = std::fabs(std::sin(seconds * kTau * 1.6f));
        p.offset.y = 0.05f * b;
        p.euler.x = 6;
    } else if (state == n.jump) {
        // Crouch, spring up stretched and tuck at the top, land with a squash; once through.
        const float k = std::clamp(t, 0.0f, 1.0f);
        p.offset.y = 0.45f * std::sin(k * 3.14159265f);
        const float stretch = std::sin(k * kTau);  // up on the way up, squashed coming down
        p.scale = {1 - 0.08f * stretch, 1 + 0.14f * stretch, 1 - 0.08f * stretch};
        p.euler.x = -12 * std::sin(k * 3.14159265f);
    } else if (state == n.falling) {
        // Arms-out wobble side to side, leaning back.
        p.euler.z = 14 * std::sin(seconds * kTau * 2.2f);
        p.euler.x = -10;
        p.scale = {1.06f, 0.95f, 1.06f};
    } else if (state == n.win) {
        // Happy hops with a turn on each.
        const float hop = std::fabs(std::sin(seconds * kTau * 1.2f));
        p.offset.y = 0.35f * hop;
        p.euler.y = 180.0f + 360.0f * Ease(frac);
        p.scale = {1 - 0.05f * hop, 1 + 0.08f * hop, 1 - 0.05f * hop};
    } else if (state == n.dead || state == n.deadBack || state == n.deadFront) {
        // Topples over (backwards, or on its face) in the first part of the state and stays
        // down, a little flattened.
        const float k = Ease(std::min(t, 1.0f) / 0.6f);
        p.euler.x = (state == n.deadFront ? 90 : -90) * k;
        p.scale = {1, 1 - 0.15f * k, 1};
    } else if (state == n.deadSpin) {
        // Spins round twice while keeling over sideways, and stays down.
        const float k = Ease(std::min(t, 1.0f) / 0.8f);
        p.euler.y = 720 * k;
        p.euler.z = 90 * k;
        p.scale = {1, 1 - 0.15f * k, 1};
    }
    return p;
}

CharacterPose CharacterPose::Of(const Animator& animator, float seconds) {
    if (animator.LayerCount() == 0) return {};
    const AnimatorStateInfo info = animator.GetCurrentAnimatorStateInfo(0);
    if (info.stateIndex < 0) return {};
    return ForState(info.shortNameHash, info.normalizedTime, seconds);
}

bool CharacterPose::IsRest() const { return offset == Vector3() && euler == Vector3() && scale == Vector3(1, 1, 1); }

Matrix4x4 CharacterPose::ToMatrix() const { return Matrix4x4::TRS(offset, Quaternion::Euler(euler), scale); }

}  // namespace engine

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
    int run = Animator::StringToHash("Run");
    // The rider's idle variants ("Idle0".."Idle9") share the idle breathing with a look around.
    int idleVariant[10];
    Names() {
        char name[] = "Idle0";
        for (int i = 0; i < 10; ++i) {
            name[4] = static_cast<char>('0' + i);
            idleVariant[i] = Animator::StringToHash(name);
        }
    }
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
    if (state == n.idle ||
        std::find(std::begin(n.idleVariant), std::end(n.idleVariant), state) != std::end(n.idleVariant)) {
        // Breathing: a slow squash and stretch with the feet planted.
        const float b = std::sin(seconds * kTau * 0.6f);
        p.scale = {1 - 0.02f * b, 1 + 0.035f * b, 1 - 0.02f * b};
        if (state != n.idle) p.euler.y = 25 * std::sin(frac * kTau);  // a look to each side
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
    } else if (state == n.dead) {
        // Topples backwards over the first part of the state and stays down, a little flattened.
        const float k = Ease(std::min(t, 1.0f) / 0.6f);
        p.euler.x = -90 * k;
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

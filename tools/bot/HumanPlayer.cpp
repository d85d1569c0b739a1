/*
 * Plays a level through one finger's touches, worked out afresh each frame from what shows on the
 * screen. While the run is on, Look feeds sightings of hazards into sight_; Decide passes them to
 * RoadJudge and parks the answer in pendingAim_. Step moves that answer to aim_ once the reaction
 * time has passed, and Slide then drags the finger toward it. Decisions and regrips are timed by
 * clock_, which Step advances. Random draws share rng_, so adding, dropping or reordering one
 * changes the rest of a seeded run.
 */
#include "HumanPlayer.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "RoadJudge.h"

#include "core/Tag.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "flow/GameController.h"
#include "player/PlayerController.h"

using Tessaly::Pendlow::Tag;

namespace {
// The steering is tuned on a screen 1080 pixels wide; a finger's pixels count in that measure.
constexpr float kReferenceWidth = 1080.0f;

// A tag missing from this list is neither watched by Look nor picked by Decide as the thing
// overlooked.
bool IsHazard(const std::string& tag) {
    for (const std::string* t : {&Tag::TAG_OBSTACLE, &Tag::TAG_OBSTACLE_SINGLE, &Tag::TAG_TRAP, &Tag::TAG_DESTROY,
                                 &Tag::TAG_DESTROY_HOLE, &Tag::TAG_HILL, &Tag::TAG_CRUMBLE, &Tag::TAG_DOOR,
                                 &Tag::TAG_VOID, &Tag::TAG_SWEEPER})
        if (tag == *t) return true;
    return false;
}
}  // namespace

// Compares the characters, not the pointers, so case matters and the name must not be null. The
// result points into the constant table and is not to be freed.
const HumanKind* FindHuman(const char* name) {
    for (const HumanKind& kind : kHumanFamily)
        if (std::string_view(kind.name) == name) return &kind;
    return nullptr;
}

HumanPlayer::HumanPlayer(uint32_t seed, HumanParams params) : p_(params), rng_(seed) {}

// Takes two uniform draws per call and keeps nothing for the next. The floor on u keeps the
// logarithm finite and bounds the result to about 5.7 spreads: with an aimError of 0.30, at most
// about 1.7 road units.
float HumanPlayer::Normal(float spread) {
    // Box-Muller, so the draws are the same with every standard library.
    const float u = std::max(Uniform(0.0f, 1.0f), 1e-7f);
    const float v = Uniform(0.0f, 1.0f);
    return spread * std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
}

void HumanPlayer::Step(engine::Runtime& runtime) {
    auto& input = runtime.Get<engine::InputSystem>();
    GameController* gc = GameController::Instance();
    PlayerController* player = gc ? gc->player.get() : nullptr;
    if (!gc || !player) return;
    const float dt = engine::Time::deltaTime();
    clock_ += dt;
    const float width = static_cast<float>(engine::Screen::width());
    // Comes before the regrip check below, so the eyes keep learning while the finger is lifted.
    if (gc->state == GameState::Playing) Look(*gc);
    if (gc->state == GameState::Finish) {
        sight_.Clear();
        if (down_) input.FingerUp(0, finger_);
        down_ = false;
        return;
    }
    if (clock_ < regripUntil_) return;
    // A new touch always lands mid-screen, and the frame ends there, so the first slide starts
    // from a finger already down.
    if (!down_) {
        finger_ = {width * 0.5f, engine::Screen::height() * 0.3f};
        input.FingerDown(0, finger_);
        down_ = true;
        startFrames_ = 0;
        return;
    }
    // The count restarts with each touch; on the 31st waiting frame the finger lifts, and the next
    // tap comes 0.2 seconds later.
    if (gc->state == GameState::None) {
        // The tap did not start the run (something of the interface is in the way): try again.
        if (++startFrames_ > 30) {
            input.FingerUp(0, finger_);
            down_ = false;
            regripUntil_ = clock_ + 0.2;
        }
        return;
    }
    // What was decided a reaction time ago reaches the finger; then the next look at the road.
    if (applyAt_ >= 0 && clock_ >= applyAt_) {
        aim_ = pendingAim_;
        applyAt_ = -1;
    }
    // Must follow the hand-over above: both fall due at the same moment, and Decide overwrites
    // pendingAim_, so the other order would lose the earlier aim.
    if (clock_ >= nextDecision_) Decide(*gc, clock_);
    Slide(runtime, *gc, dt);
}

bool HumanPlayer::OnScreen(const engine::Collider& c) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Vector3 centre = c.Bounds().Center();
    // Past the fog's end nothing shows.
    if (const engine::Scene* scene = engine::Runtime::Current().ActiveScene())
        if (scene->Settings().fog && (centre - camera->transform().Position()).Magnitude() > scene->Settings().fogEnd)
            return false;
    // Only the centre is tested, so a wide wall whose middle is past the edge counts as unseen. A
    // positive z rules out what lies behind the camera.
    const engine::Vector3 s = camera->WorldToScreenPoint(centre);
    return s.z > 0 && s.x >= 0 && s.x <= engine::Screen::width() && s.y >= 0 && s.y <= engine::Screen::height();
}

void HumanPlayer::Look(GameController& gc) {
    // The eyes are on the screen the whole run: every thing of the track in view is a sighting,
    // from which the movers' motions are learnt. What is not on the screen is not seen.
    std::vector<engine::Collider*> colliders;
    if (gc.obstacleGroup) gc.obstacleGroup->gameObject().GetComponentsInChildren(colliders);
    const double now = engine::Time::time();
    for (engine::Collider* c : colliders)
        if (c->IsActiveAndEnabled() && IsHazard(c->gameObject().Tag()) && OnScreen(*c)) sight_.Observe(*c, now);
    sight_.Forget(2.0);
}

void HumanPlayer::Decide(GameController& gc, double now) {
    ++decisions_;
    PlayerController& player = *gc.player;
    // Now and then one thing in view is missed, and stays missed for a moment.
    if (Uniform(0.0f, 1.0f) < p_.overlook) {
        std::vector<engine::Collider*> colliders, hazards;
        if (gc.obstacleGroup) gc.obstacleGroup->gameObject().GetComponentsInChildren(colliders);
        for (engine::Collider* c : colliders)
            if (c->IsActiveAndEnabled() && IsHazard(c->gameObject().Tag()) && OnScreen(*c)) hazards.push_back(c);
        if (!hazards.empty()) {
            const auto pick = std::uniform_int_distribution<size_t>(0, hazards.size() - 1)(rng_);
            // The address serves only as a key and is never followed. With 0.7 seconds and the
            // average player's reactions, a miss lasts for roughly two to four decisions.
            unnoticedUntil_[hazards[pick]] = now + p_.overlookFor;
            ++overlooked_;
        }
    }
    RoadSight sight;
    sight.lookAhead = p_.lookAhead;
    sight.movingLookAhead = p_.movingLookAhead;
    sight.foresight = p_.foresight;
    // Road units per second, by the same conversion as in Slide; the real screen width cancels
    // out, so the reference width stands in for it.
    sight.lateralSpeed = p_.fingerSpeed * kReferenceWidth * player.speedModifier * player.Grip();
    // Captures the local variables by reference, so this sight must not be kept beyond the call.
    sight.noticed = [&](const engine::Collider& c) {
        auto it = unnoticedUntil_.find(&c);
        if (it != unnoticedUntil_.end() && now < it->second) return false;
        return OnScreen(c);
    };
    const float chosen = RoadJudge::ChooseTarget(gc, sight, sight_);
    // Clamped after the error is added, so a bad draw cannot aim off the road.
    pendingAim_ = std::clamp(chosen + Normal(p_.aimError), -RoadJudge::RoadHalfWidth, RoadJudge::RoadHalfWidth);
    const float reaction = Uniform(p_.reactionMin, p_.reactionMax);
    // One draw sets both times, so a single decision is under way at any moment.
    applyAt_ = now + reaction;
    nextDecision_ = now + reaction;
}

void HumanPlayer::Slide(engine::Runtime& runtime, GameController& gc, float dt) {
    auto& input = runtime.Get<engine::InputSystem>();
    PlayerController& player = *gc.player;
    const float width = static_cast<float>(engine::Screen::width());
    const float unitsPerPixel = player.speedModifier * player.Grip() * kReferenceWidth / width;
    // Without any grip or speed the division below would fail, and a negative value would reverse
    // the drag.
    if (unitsPerPixel <= 0) return;
    const float error = aim_ - player.transform().LocalPosition().x;
    if (std::abs(error) < p_.deadZone) return;
    // In pixels for this frame: at 1.1 widths per second on a 1080-pixel screen, a sixtieth of a
    // second allows 19.8.
    const float most = p_.fingerSpeed * width * dt;
    const float px = std::clamp(error / unitsPerPixel, -most, most);
    if (std::abs(px) < 1.0f) return;
    const float next = finger_.x + px;
    // With a margin of 0.12 on 1080 pixels the finger stays between 129.6 and 950.4. A step beyond
    // is dropped and the finger lifted; aim_ is kept, so the slide goes on after the regrip.
    if (next < width * p_.edgeMargin || next > width * (1 - p_.edgeMargin)) {
        input.FingerUp(0, finger_);
        down_ = false;
        regripUntil_ = clock_ + p_.regrip;
        return;
    }
    finger_.x = next;
    input.FingerMove(0, finger_);
}

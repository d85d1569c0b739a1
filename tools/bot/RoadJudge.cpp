#include "RoadJudge.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "core/Tag.h"
#include "engine/Mathf.h"
#include "engine/physics/Collider.h"
#include "flow/GameController.h"
#include "player/BridgeEdge.h"
#include "player/CrumbleTile.h"
#include "player/CubeGate.h"
#include "player/Obstacle.h"
#include "player/StackGap.h"
#include "player/Sweeper.h"
#include "player/TimedDoor.h"
#include "player/PlayerController.h"
#include "player/WaypointMove.h"

using Tessaly::Pendlow::Tag;

namespace {

constexpr float kRiderRadius = 0.45f;  // the rider's capsule
constexpr int kCandidates = 17;        // places tried across the road, a quarter unit apart
constexpr float kColumnMargin = 0.2f;
constexpr float kFatal = 1000.0f;
constexpr float kPerCubeLost = 20.0f;
constexpr float kMovingMargin = 0.25f;  // kept between the rider and anything that moves
constexpr float kForecastStep = 1.0f / 60;

float Dot2(engine::Vector3 a, engine::Vector3 b) { return a.x * b.x + a.z * b.z; }

// The extent of a world box along a horizontal axis, from a point.
void Project(const engine::Bounds& b, engine::Vector3 from, engine::Vector3 axis, float& lo, float& hi) {
    lo = 1e9f;
    hi = -1e9f;
    for (float x : {b.Min().x, b.Max().x})
        for (float z : {b.Min().z, b.Max().z}) {
            float d = Dot2(engine::Vector3{x, 0, z} - from, axis);
            lo = std::min(lo, d);
            hi = std::max(hi, d);
        }
}

// What a wall does to a stack of n passing at world point p: -1 ends the run, else cubes lost.
int WallCost(const Obstacle& wall, const engine::Collider& box, engine::Vector3 p, int n) {
    const engine::Transform& t = wall.transform();
    int e = engine::Mathf::RoundToInt(Dot2(p - t.Position(), t.Right()));
    engine::Vector3 size = box.Bounds().Size();
    int w = static_cast<int>(std::max(size.x, size.z));
    int column = std::clamp(e + w / 2, 0, std::max(w - 1, 0));
    uint32_t mask = wall.GetHolePosition(column);
    if (n == 0 || (mask >> ((n - 1) % 32)) & 1u) return -1;
    uint32_t below = n >= 32 ? ~0u : ((1u << n) - 1);
    return std::popcount(mask & below);
}

// What losing `cost` cubes from a stack of n is worth: fatal when nothing would be left.
float LossScore(int cost, int n, float weight, float fatal) {
    return cost >= n ? -fatal : -kPerCubeLost * cost * weight;
}

// The pieces of the later worlds, judged by what they show: a gate's sign, a door standing open
// or shut when the rider gets there (`arrival` seconds from now), a gap's depth posts.
float PieceScore(const engine::Collider& c, const std::string& tag, int n, float weight, float fatal, float arrival) {
    const engine::GameObject& go = c.gameObject();
    if (tag == Tag::TAG_GATE) {
        const CubeGate* gate = go.GetComponent<CubeGate>();
        if (!gate || gate->used) return 0;
        const int change = CubeGate::Change(gate->amount, n);
        return change > 0 ? 25.0f * change * weight : kPerCubeLost * change * weight;
    }
    if (tag == Tag::TAG_CRUMBLE) {
        const CrumbleTile* tile = go.GetComponent<CrumbleTile>();
        return tile && !tile->fallen ? LossScore(CrumbleTile::Cost, n, weight, fatal) : 0.0f;
    }
    if (tag == Tag::TAG_DOOR) {
        const TimedDoor* door = go.GetComponent<TimedDoor>();
        if (!door) return 0;
        // Open on arrival with a little time either side to spare, else judged shut.
        const bool open = door->OpenIn(arrival - 0.12f) && door->OpenIn(arrival) && door->OpenIn(arrival + 0.12f);
        return open ? 0.0f : LossScore(door->cost, n, weight, fatal);
    }
    if (tag == Tag::TAG_VOID) {
        const BridgeEdge* edge = go.GetComponent<BridgeEdge>();
        return LossScore(edge ? edge->cost : 2, n, weight, fatal) * 1.2f;
    }
    if (tag == Tag::TAG_SWEEPER) {
        const Sweeper* sweeper = go.GetComponent<Sweeper>();
        return LossScore(sweeper ? sweeper->cost : 1, n, weight, fatal);
    }
    if (tag == Tag::TAG_GAP) {
        const StackGap* gap = go.GetComponent<StackGap>();
        return gap && !gap->crossed ? LossScore(gap->depth, n, weight, fatal) : 0.0f;
    }
    if (tag == Tag::TAG_CONVEYOR || tag == Tag::TAG_ICE) return -4.0f * weight;
    return 0;
}

// What touching a thing of this tag is worth to a stack of n; a fatal touch counts more the
// sooner it comes (`soon` 1 now, 0 at the edge of sight), so a doomed rider still puts it off.
float ScoreFor(const engine::Collider& c, const std::string& tag, const engine::Bounds& b, int n, float weight, float soon,
               float arrival) {
    const float fatal = kFatal * (1.0f + soon);
    if (float piece = PieceScore(c, tag, n, weight, fatal, arrival); piece != 0) return piece;
    if (tag == Tag::TAG_OBSTACLE_SINGLE) {
        int a = engine::Mathf::RoundToInt(b.Size().y);
        return a >= n ? -fatal : -kPerCubeLost * a * weight;
    }
    if (tag == Tag::TAG_TRAP) return -fatal;
    if (tag == Tag::TAG_HILL) return n <= 4 ? -fatal : 0.0f;
    if (tag == Tag::TAG_DESTROY || tag == Tag::TAG_DESTROY_HOLE) return -kPerCubeLost * 1.5f * weight;
    if (tag == Tag::TAG_CUBE) return 25.0f * std::max(1, engine::Mathf::RoundToInt(b.Size().y)) * weight;
    if (tag == Tag::TAG_COIN) return 3.0f * weight;
    if (tag == Tag::TAG_ITEM) return 5.0f * weight;
    return 0;
}

}  // namespace

void RoadJudge::ObserveMovers(GameController& gc, MotionForecast& forecast) {
    std::vector<engine::Collider*> colliders;
    if (gc.obstacleGroup) gc.obstacleGroup->gameObject().GetComponentsInChildren(colliders);
    for (engine::Collider* c : colliders)
        if (MotionForecast::Moves(*c)) forecast.Observe(*c);
}

float RoadJudge::ChooseTarget(GameController& gc, const RoadSight& sight, MoverSight& forecast) {
    PlayerController* player = gc.player.get();
    engine::Transform& rider = player->transform();
    engine::Transform* follower = rider.Parent();
    if (!follower) return 0;
    const engine::Vector3 origin = follower->Position();
    const engine::Vector3 forward = follower->Forward();
    const engine::Vector3 right = follower->Right();
    const int n = static_cast<int>(player->CubeStack().size());
    const float current = rider.LocalPosition().x;

    float score[kCandidates];
    float place[kCandidates];
    for (int i = 0; i < kCandidates; ++i) {
        place[i] = -RoadHalfWidth + i * (2 * RoadHalfWidth / (kCandidates - 1));
        score[i] = -0.5f * std::abs(place[i] - current);  // no needless weaving
    }

    std::vector<engine::Collider*> colliders;
    for (const auto& group : {gc.obstacleGroup, gc.cubeGroup, gc.coinGroup, gc.itemGroup})
        if (group) group->gameObject().GetComponentsInChildren(colliders);

    const float speed = player->waypointMove ? player->waypointMove->moveSpeed : Norvik::WaypointMove::DEFAULT_SPEED;
    const int steps = speed > 0 ? static_cast<int>(sight.movingLookAhead / speed / kForecastStep) : 0;
    const int foreseen = sight.foresight < 0 ? steps : std::min(steps, static_cast<int>(sight.foresight / kForecastStep));
    std::vector<MoverSight::Footprint> ahead;

    for (engine::Collider* c : colliders) {
        if (!c->IsActiveAndEnabled()) continue;
        if (sight.noticed && !sight.noticed(*c)) continue;
        const engine::Bounds b = c->Bounds();
        const std::string& tag = c->gameObject().Tag();
        if (forecast.IsMoving(*c)) {
            // Where it will be at each moment, against where the rider will be at that moment.
            forecast.Observe(*c);
            float lo, hi;
            Project(b, origin, forward, lo, hi);
            if (hi < -3.0f || lo > sight.movingLookAhead + 6.0f) continue;
            ahead.clear();
            for (int k = 0; k <= foreseen; ++k) ahead.push_back(forecast.At(*c, k * kForecastStep));
            for (int i = 0; i < kCandidates; ++i) {
                int hit = -1;
                for (int k = 0; k <= steps && hit < 0; ++k) {
                    const float t = k * kForecastStep;
                    const float x = current + std::clamp(place[i] - current, -sight.lateralSpeed * t, sight.lateralSpeed * t);
                    if (ahead[std::min(k, foreseen)].Touches(origin + forward * (speed * t) + right * x,
                                                              kRiderRadius + kMovingMargin))
                        hit = k;
                }
                if (hit < 0) continue;
                const float soon = static_cast<float>(steps - hit) / std::max(steps, 1);  // 1 now, 0 at the horizon
                const float weight = 1.0f / (1.0f + 0.15f * speed * hit * kForecastStep);
                score[i] += ScoreFor(*c, tag, b, n, weight, soon, hit * kForecastStep);
            }
            continue;
        }
        float aheadLo, aheadHi, latLo, latHi;
        Project(b, origin, forward, aheadLo, aheadHi);
        if (aheadHi < -0.3f || aheadLo > sight.lookAhead) continue;
        Project(b, origin, right, latLo, latHi);
        if (latHi < -RoadHalfWidth - 1 || latLo > RoadHalfWidth + 1) continue;
        // Nearer things weigh more; a fatal thing anywhere in sight still outweighs any reward.
        const float weight = 1.0f / (1.0f + 0.15f * std::max(aheadLo, 0.0f));
        const float arrival = speed > 0 ? std::max(aheadLo, 0.0f) / speed : 0.0f;
        const Obstacle* wall = tag == Tag::TAG_OBSTACLE ? c->gameObject().GetComponent<Obstacle>() : nullptr;
        for (int i = 0; i < kCandidates; ++i) {
            const float x = place[i];
            if (x + kRiderRadius <= latLo || x - kRiderRadius >= latHi) continue;
            if (wall) {
                // Judged a little to either side too: the rider never stands exactly on the place
                // chosen, and a column boundary must not be shaved.
                int cost = 0;
                for (float dx : {-kColumnMargin, 0.0f, kColumnMargin}) {
                    int k = WallCost(*wall, *c, origin + right * (x + dx), n);
                    cost = (k < 0 || cost < 0) ? -1 : std::max(cost, k);
                }
                score[i] -= cost < 0 ? kFatal : kPerCubeLost * cost * weight;
            } else {
                score[i] += ScoreFor(*c, tag, b, n, weight, 1.0f, arrival);
            }
        }
    }
    int best = 0;
    for (int i = 1; i < kCandidates; ++i)
        if (score[i] > score[best]) best = i;
    return place[best];
}

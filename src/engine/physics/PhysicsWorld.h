#pragma once
// The physics of the running world, one fixed step at a time: it reads where every collider is
// now, moves the rigid bodies and lands them on solid colliders, finds which colliders overlap,
// and after the step tells both objects of each trigger contact that began, then of each that
// ended. Only pairs with a moving collider (one with a rigid body on its object or an ancestor)
// are looked at, so the resting track never touches itself. A resting collider is placed once
// and again only when its object (or a parent) moves, so a step costs what moves, not the level.
//
//   auto& physics = engine::Runtime::Current().Get<engine::PhysicsWorld>();
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Module.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Behaviour;
class Collider;
class Rigidbody;

class PhysicsWorld : public Module, private TransformWatcher {
public:
    /// What the last step did, for tests and the frame-time budget.
    struct StepStats {
        int colliders = 0;
        int moving = 0;
        /// Colliders whose placement was read again: the moving ones and resting ones that are
        /// new or whose objects moved.
        int refiled = 0;
        /// Exact shape tests for trigger contacts (pairs whose bounds met).
        int narrowPhaseTests = 0;
        int contacts = 0;
    };

    PhysicsWorld();

    Vector3 Gravity() const { return gravity_; }
    void SetGravity(Vector3 g) { gravity_ = g; }
    const StepStats& LastStep() const { return stats_; }
    /// The box around every moving collider as the last step placed them; false when none moves.
    bool MovingBounds(Bounds& out) const;
    /// Whether the two colliders were in a trigger contact at the end of the last step.
    bool InContact(const Collider& a, const Collider& b) const;

    void FixedStep(float dt) override;
    void OnObjectDeactivated(GameObject& go) override;
    void OnObjectDestroyed(GameObject& go) override;
    void OnComponentDestroyed(Component& c) override;

    // Used by colliders and bodies as they are enabled and disabled. Unregistering drops the
    // collider's contacts without telling anyone.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

private:
    struct Proxy {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        WorldShape shape;
        bool moving = false;  // listed in moving_
    };
    struct ContactEvent {
        Ref<Collider> a, b;
        uint64_t key = 0;
    };

    static uint64_t Key(int a, int b);
    void Forget(Component& c);
    Rigidbody* BodyOf(const Collider& c) const;

    void TransformMoved(Transform& t) override;
    // Reads the collider's placement and body again and files it in the grid.
    void Refile(int id);

    // The step, in order.
    void SyncColliders();
    void MoveBodies(float dt);
    void FindContacts();
    void CompareContacts();
    void Deliver();

    // Bodies (PhysicsWorld.Bodies.cpp).
    void Integrate(Rigidbody& b, float dt);
    void Advance(Rigidbody& b, Vector3 displacement);
    void Resolve(Rigidbody& b);
    void Separate(Rigidbody& a, Rigidbody* other, const Penetration& pen);

    bool StillTouching(const ContactEvent& e) const;
    void Tell(Collider& self, Collider& other, bool begin);

    Vector3 gravity_{0, -9.81f, 0};
    StepStats stats_;
    SpatialGrid grid_;
    std::vector<Proxy> proxies_;
    std::vector<int> freeProxies_;
    int liveProxies_ = 0;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::pair<const GameObject*, Rigidbody*>> bodyOwners_;  // sorted by object

    // Colliders to read again at the next step: new ones, and those whose objects moved. After
    // a body comes or goes every collider is read again.
    std::vector<int> pending_;
    std::vector<Ref<Transform>> moved_;
    bool refileAll_ = true;

    // Reused every step so that a running step allocates nothing.
    std::vector<int> moving_;  // sorted
    std::vector<int> movingWork_;
    std::vector<Rigidbody*> dynamic_;
    std::vector<int> candidates_;
    std::vector<uint64_t> contacts_;  // sorted
    std::vector<uint64_t> current_;
    std::vector<ContactEvent> begins_;
    std::vector<ContactEvent> ends_;
    std::vector<Ref<Behaviour>> listeners_;
};

}  // namespace engine

#pragma once
// Small scenes for the physics tests: objects with one collider, a behaviour that writes down the
// contacts its object is told about, and frames of exactly one physics step.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/EngineTest.h"

namespace testing_support {

/// Writes down "+name" for each contact begin and "-name" for each end, with the frame it came in.
class ContactLog : public engine::Behaviour {
public:
    struct Entry {
        std::string what;
        int64_t frame;
    };
    ContactLog() { entries.reserve(512); }  // so that writing down allocates nothing
    void OnTriggerEnter(engine::Collider& other) override { Add("+", other); }
    void OnTriggerExit(engine::Collider& other) override { Add("-", other); }
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.what);
        return out;
    }
    std::vector<Entry> entries;

private:
    void Add(const char* sign, engine::Collider& other) {
        entries.push_back({sign + other.gameObject().Name(), engine::Runtime::Current().FrameCount()});
    }
};

class PhysicsTest : public EngineTest {
protected:
    /// One frame holding exactly one physics step.
    void PhysicsStep(int steps = 1) { Step(steps, rt->FixedDeltaTime()); }

    /// A fresh runtime, for tables of cases in one test.
    void Restart() {
        rt.reset();
        rt = std::make_unique<engine::Runtime>();
    }

    engine::PhysicsWorld& World() { return rt->Get<engine::PhysicsWorld>(); }

    template <class C = engine::BoxCollider>
    C* Make(const std::string& name, engine::Vector3 position, bool trigger, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform().SetPosition(position);
        C* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    /// A collider carried by a kinematic body: moved by the test, counted as moving.
    template <class C = engine::BoxCollider>
    C* MakeMover(const std::string& name, engine::Vector3 position, bool trigger) {
        C* c = Make<C>(name, position, trigger);
        c->gameObject().template AddComponent<engine::Rigidbody>()->isKinematic = true;
        return c;
    }
    static ContactLog* Log(engine::Component& c) {
        if (auto* l = c.GetComponent<ContactLog>()) return l;
        return c.gameObject().AddComponent<ContactLog>();
    }
};

}  // namespace testing_support

// The frame loop itself must not allocate: a scene whose components update every frame and whose
// routines wait and resume runs hundreds of frames without touching the heap.
#include "engine/Input.h"
#include "engine/Time.h"
#include "support/AllocationCounter.h"
#include "support/EngineTest.h"

namespace {

struct Spinner : engine::Behaviour {
    float angle = 0;
    int lates = 0;
    void Update() override {
        angle += 90.0f * engine::Time::deltaTime();
        transform().SetLocalEulerAngles({0, angle, 0});
    }
    void LateUpdate() override { ++lates; }
};

struct Ticker : engine::Behaviour {
    int ticks = 0, frames = 0;
    engine::Routine Tick() {
        for (;;) {
            co_await engine::WaitForSeconds{0.1f};
            ++ticks;
            co_await engine::NextFrame{};
            ++frames;
        }
    }
    void Start() override { StartCoroutine(Tick()); }
};

}  // namespace

using testing_support::EngineTest;

TEST_F(EngineTest, FrameLoopAllocatesNothingOnceRunning) {
    rt->Get<engine::InputSystem>();
    for (int i = 0; i < 50; ++i) {
        auto* go = engine::GameObject::Create("spinner");
        go->AddComponent<Spinner>();
        if (i % 5 == 0) go->AddComponent<Ticker>();
        engine::GameObject::Create("child", &go->transform())->AddComponent<Spinner>();
    }
    Step(30);  // let everything start and settle
    long allocations = 0;
    {
        testing_support::AllocationScope scope;
        Step(300);
        allocations = scope.Count();
    }
    EXPECT_EQ(allocations, 0);
    // The loop really ran: routines resumed many times.
    auto* t = engine::FindObjectOfType<Ticker>();
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->ticks, 40);
}

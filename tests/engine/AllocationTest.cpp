// The frame loop itself must not allocate: a scene whose components update every frame and whose
// routines wait and resume runs hundreds of frames without touching the heap.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Input.h"
#include "engine/Time.h"
#include "support/EngineTest.h"

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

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
    g_allocations = 0;
    g_counting = true;
    Step(300);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // The loop really ran: routines resumed many times.
    auto* t = engine::FindObjectOfType<Ticker>();
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->ticks, 40);
}

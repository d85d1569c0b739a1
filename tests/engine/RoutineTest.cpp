/*
 * Runs coroutines and delayed calls on components through simulated frames and checks when their
 * parts run, measured on the game clock. Waiter appends a name and the current game time to marks
 * from its routines and from Update, so a test can read back both the time and the order of
 * events. A test starts a routine, moves the clock with Step or RunFor, then looks up a name with
 * TimeOf. Stopping, nesting, a thrown exception and a refused start are checked through the
 * handle, the log or marks that must be absent.
 */
#include "engine/Time.h"
#include "support/EngineTest.h"

using engine::GameObject;
using engine::Routine;
using testing_support::EngineTest;

namespace {

struct Waiter : engine::Behaviour {
    // Kept in the order the marks were made, so the entry before another shows what ran just ahead
    // of it. Names repeat: update is added once for each call of Update.
    std::vector<std::pair<std::string, float>> marks;
    void Mark(const char* what) { marks.emplace_back(what, engine::Time::time()); }

    Routine TwoWaits(float first, float second) {
        Mark("start");
        co_await engine::WaitForSeconds{first};
        Mark("first");
        co_await engine::WaitForSeconds{second};
        Mark("second");
    }
    Routine Child() {
        Mark("child");
        co_await engine::WaitForSeconds{0.5f};
        Mark("child done");
    }
    Routine Parent() {
        Mark("parent");
        co_await Child();
        Mark("parent done");
    }
    Routine Instant() {
        Mark("instant");
        co_return;
    }
    Routine Deep() {
        co_await Instant();  // ends in its first part: the awaiting routine goes on at once
        Mark("after instant");
        co_await Parent();   // which awaits Child, which waits
        Mark("deep done");
    }
    // Marks before each wait, so the three marks need the start and two resumes; a third resume
    // only leaves the loop.
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            Mark("frame");
            co_await engine::NextFrame{};
        }
    }
    // The wait comes first so that the exception is raised on a later resume and not inside
    // StartCoroutine.
    Routine Throws() {
        co_await engine::NextFrame{};
        throw std::runtime_error("boom");
    }
    void Update() override { Mark("update"); }
};

// Gives the time of the earliest mark with that name, or -1 if there is none. The clock starts at
// 0, so the tests read a result below 0 as "has not happened".
float TimeOf(const Waiter& w, const std::string& what) {
    for (const auto& [m, t] : w.marks)
        if (m == what) return t;
    return -1;
}

}  // namespace

TEST_F(EngineTest, RoutineWaitsInGameTimeAndResumesAfterTheUpdates) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    Step();  // Start; time 1/60
    auto h = w->StartCoroutine(w->TwoWaits(0.5f, 1.0f));
    EXPECT_EQ(w->marks.back().first, "start");  // first part at once
    EXPECT_TRUE(rt->IsRoutineRunning(h));
    // 2 s outlasts both waits together, 0.5 + 1.0 = 1.5 s, so the routine has ended by the last
    // check of the handle.
    RunFor(2.0f);
    const float t0 = 1.0f / 60.0f;
    // A wait ends in the first frame whose time is at least N seconds after it began.
    EXPECT_NEAR(TimeOf(*w, "first"), t0 + 0.5f, 1e-4);
    EXPECT_NEAR(TimeOf(*w, "second"), t0 + 1.5f, 1e-4);
    EXPECT_FALSE(rt->IsRoutineRunning(h));
    // ...and after that frame's Update.
    auto it = std::find(w->marks.begin(), w->marks.end(), std::make_pair(std::string("first"), TimeOf(*w, "first")));
    // Without a mark ahead of it, it - 1 would point outside the vector, so this check has to end
    // the test.
    ASSERT_NE(it, w->marks.begin());
    EXPECT_EQ((it - 1)->first, "update");
}

TEST_F(EngineTest, RoutineWaitsFollowScaledTime) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    rt->SetTimeScale(0.5f);
    w->StartCoroutine(w->TwoWaits(1.0f, 0.0f));
    Step(119);  // 119 frames of real 1/60 s at half speed: 0.99 s of game time
    EXPECT_LT(TimeOf(*w, "first"), 0);
    // Frame 120 brings game time to 120 / 60 * 0.5 = 1.0 s, which is what the first wait asks for.
    Step(1);
    EXPECT_GT(TimeOf(*w, "first"), 0);
}

TEST_F(EngineTest, RoutineStopsByHandleAndWithItsObject) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    auto h = w->StartCoroutine(w->TwoWaits(0.1f, 0.1f));
    w->StopCoroutine(h);
    RunFor(0.5f);
    EXPECT_LT(TimeOf(*w, "first"), 0);

    // Disabling the component alone does not stop it...
    w->marks.clear();
    w->StartCoroutine(w->TwoWaits(0.1f, 0.1f));
    w->SetEnabled(false);
    // The waits end about 0.1 s and 0.2 s after the start, so at 0.15 s the routine is caught in
    // its second wait when the object is deactivated.
    RunFor(0.15f);
    EXPECT_GT(TimeOf(*w, "first"), 0);
    // ...deactivating the object does, for good.
    w->gameObject().SetActive(false);
    w->gameObject().SetActive(true);
    // Long enough for the second wait to end, had reactivating the object brought the routine
    // back.
    RunFor(0.5f);
    EXPECT_LT(TimeOf(*w, "second"), 0);

    // A routine of a destroyed object never resumes.
    auto* w2 = GameObject::Create("w2")->AddComponent<Waiter>();
    auto h2 = w2->StartCoroutine(w2->TwoWaits(0.1f, 0.1f));
    engine::Destroy(w2->gameObject());
    Step();
    EXPECT_FALSE(rt->IsRoutineRunning(h2));
}

TEST_F(EngineTest, RoutineAwaitsANestedRoutineToItsEnd) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Parent());
    EXPECT_GE(TimeOf(*w, "child"), 0);  // the child's first part runs at once too
    RunFor(1.0f);
    // No Step came before the start, so the routine began at time 0 and the 0.5 s wait ends at
    // clock time 0.5. The parent bears the same time because it goes on in the frame in which its
    // child ends.
    EXPECT_NEAR(TimeOf(*w, "child done"), 0.5f, 1e-4);
    EXPECT_NEAR(TimeOf(*w, "parent done"), 0.5f, 1e-4);
}

TEST_F(EngineTest, RoutinesNestSeveralDeepAndInstantOnesDoNotWait) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->Deep());
    // Compared exactly with 0, since both marks are made inside StartCoroutine before a frame has
    // run. A frame spent on awaiting Instant would give 1/60 instead.
    EXPECT_EQ(TimeOf(*w, "after instant"), 0.0f);
    EXPECT_EQ(TimeOf(*w, "child"), 0.0f);
    RunFor(1.0f);
    EXPECT_NEAR(TimeOf(*w, "deep done"), 0.5f, 1e-4);
}

TEST_F(EngineTest, NextFrameResumesOncePerFrame) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    Step();
    w->marks.clear();
    w->StartCoroutine(w->Frames());
    // More frames than the routine needs: one mark is made at the start and two on resumes, so a
    // count of 3 also shows that the loop ended.
    Step(5);
    int frames = 0;
    for (auto& m : w->marks) frames += m.first == "frame";
    EXPECT_EQ(frames, 3);
}

TEST_F(EngineTest, AFailingRoutineIsLoggedAndEnds) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    auto h = w->StartCoroutine(w->Throws());
    // The exception must end the routine without leaving Step; if it came through here, the test
    // would fail at this line.
    Step(2);
    EXPECT_FALSE(rt->IsRoutineRunning(h));
    EXPECT_TRUE(engine::Debug::Contains("routine failed: boom"));
}

TEST_F(EngineTest, StartingARoutineOnAnInactiveObjectIsRefused) {
    auto* w = GameObject::Create("w")->AddComponent<Waiter>();
    w->gameObject().SetActive(false);
    auto h = w->StartCoroutine(w->TwoWaits(0.1f, 0.1f));
    // The refused start gives an empty handle, and not even the first part runs, as that would
    // have marked start.
    EXPECT_FALSE(h);
    EXPECT_TRUE(w->marks.empty());
}

TEST_F(EngineTest, DelayedCallFiresOnceAndCanBeCancelled) {
    struct Caller : engine::Behaviour {
        int fired = 0, other = 0;
        void Fire() { ++fired; }
        void Other() { ++other; }
    };
    auto* c = GameObject::Create("c")->AddComponent<Caller>();
    c->Invoke(&Caller::Fire, 0.5f);
    auto cancel = c->Invoke(&Caller::Other, 0.5f);
    c->CancelInvoke(cancel);
    // 0.45 s and then 0.1 s more make 0.55 s, so the two runs lie on either side of the due time
    // of 0.5 s.
    RunFor(0.45f);
    EXPECT_EQ(c->fired, 0);
    RunFor(0.1f);
    EXPECT_EQ(c->fired, 1);
    EXPECT_EQ(c->other, 0);
    // A call that repeated every 0.5 s would raise the count again within this second.
    RunFor(1.0f);
    EXPECT_EQ(c->fired, 1);

    // Not after the object is destroyed.
    auto* d = GameObject::Create("d")->AddComponent<Caller>();
    bool called = false;
    d->Invoke([&] { called = true; }, 0.1f);
    engine::Destroy(d->gameObject());
    RunFor(0.5f);
    EXPECT_FALSE(called);
}

// Modules made in the middle of a frame: a sound source or an effect created by a callback that a
// module runs (a tween completion) brings its module to life while the frame walks the modules.
#include <vector>

#include "support/EngineTest.h"

using testing_support::EngineTest;

namespace {

std::vector<int>* g_calls = nullptr;

template <int N>
struct Late : engine::Module {
    int Order() const override { return N; }
    void AfterLateUpdate(float) override { g_calls->push_back(N); }
};

struct Spawner : engine::Module {
    int Order() const override { return 100; }
    void AfterRoutines(float) override {
        if (spawned) return;
        spawned = true;
        auto& rt = engine::Runtime::Current();
        rt.Get<Late<7>>(), rt.Get<Late<3>>(), rt.Get<Late<5>>(), rt.Get<Late<1>>();
        rt.Get<Late<6>>(), rt.Get<Late<2>>(), rt.Get<Late<4>>(), rt.Get<Late<8>>();
    }
    bool spawned = false;
};

}  // namespace

TEST_F(EngineTest, ModulesMadeDuringAFrameRunThatFrameAndTakeTheirOrderAfterIt) {
    std::vector<int> calls;
    g_calls = &calls;
    rt->Get<Spawner>();
    Step();
    EXPECT_EQ(calls, (std::vector<int>{7, 3, 5, 1, 6, 2, 4, 8}));
    calls.clear();
    Step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    g_calls = nullptr;
}

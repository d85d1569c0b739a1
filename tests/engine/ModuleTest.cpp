#include <vector>

#include "engine/Module.h"
#include "support/EngineTest.h"

using testing_support::EngineTest;

namespace {

std::vector<int>* g_calls = nullptr;

template <int N, int Rank = 0>
struct Recorder : engine::Module {
    int Order() const override { return Rank; }
    void BeginFrame() override { g_calls->push_back(N); }
};

// Makes other modules the first time it runs, as a button press would make the tween system.
struct Maker : engine::Module {
    void BeginFrame() override {
        g_calls->push_back(0);
        auto& rt = engine::Runtime::Current();
        rt.Get<Recorder<1, -5>>();
        rt.Get<Recorder<2>>();
        rt.Get<Recorder<3>>();
    }
};

}  // namespace

TEST_F(EngineTest, AModuleMadeDuringAFramePhaseTakesItsTurnInOrderFromThenOn) {
    std::vector<int> calls;
    g_calls = &calls;
    rt->Get<Recorder<9, 10>>();
    rt->Get<Maker>();
    Step(1);
    calls.clear();
    Step(1);
    // Lower order first; the rest in the order they were made.
    EXPECT_EQ(calls, (std::vector<int>{1, 0, 2, 3, 9}));
    g_calls = nullptr;
}

// The rider's character state machine: triggers fire transitions once, integer conditions pick
// idle variants, exit times bring the character back, and a state hook ends an idle variant.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorModule.h"
#include "support/EngineTest.h"

using engine::Animator;
using testing_support::EngineTest;
using testing_support::TempResources;

namespace {

// Drives an Animator through small JSON controllers and checks which state layer 0 is in
// afterwards. The fixture writes the rider controller as a resource, loads it and gives it to a
// new object; tests then set parameters or call Play, advance frames with Step or RunFor, and read
// the state back by name. Parameter changes move the machine on the next step, while Play switches
// at once. The state hook logs into this shared vector, which must be empty when a test starts.
// The last test gives broken controllers to the loader instead.
std::vector<std::string> g_hookCalls;

// Ends an idle variant when its state is left, as the character's idle hook does.
class EndIdleVariant : public engine::StateMachineBehaviour {
public:
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo&, int) override { g_hookCalls.push_back("enter"); }
    void OnStateExit(Animator& a, const engine::AnimatorStateInfo& info, int layer) override {
        g_hookCalls.push_back("exit " + std::to_string(layer) + (info.IsName("Dance") ? " Dance" : " ?"));
        // Without this reset the parameter would still equal 1 back in the Idle state, and the
        // Idle to Dance transition would fire again on a following step.
        a.SetInteger("Idle", -1);
    }
};
// The string is the name that a state's "behaviours" list uses; the loader refuses a controller
// that lists an unregistered name.
ENGINE_REGISTER_STATE_BEHAVIOUR(EndIdleVariant, "EndIdleVariant");

// Jump, Win and Idle each name both a parameter and a state, so read "param" and "from"/"to"
// apart. The Idle default of -1 matches no transition. Jump and Dance leave when their full length
// has passed, after 0.5 s and 1 s. Win has no transition out, so only Play or a reset to the
// defaults gets the character away from it.
const char* kRider = R"({
  "type": "AnimatorController",
  "parameters": [
    {"name": "Jump", "type": "trigger"}, {"name": "Win", "type": "trigger"},
    {"name": "Idle", "type": "int", "default": -1}, {"name": "Dizzy", "type": "float", "default": 0.5},
    {"name": "Happy", "type": "bool", "default": true}
  ],
  "layers": [{
    "name": "Base Layer", "defaultState": "Idle",
    "states": [
      {"name": "Idle", "length": 2, "loop": true},
      {"name": "Jump", "length": 0.5},
      {"name": "Dance", "length": 1, "behaviours": ["EndIdleVariant"]},
      {"name": "Win", "length": 1, "loop": true}
    ],
    "transitions": [
      {"from": "Any", "to": "Win", "conditions": [{"param": "Win", "mode": "trigger"}]},
      {"from": "Idle", "to": "Jump", "conditions": [{"param": "Jump", "mode": "trigger"}]},
      {"from": "Jump", "to": "Idle", "hasExitTime": true, "exitTime": 1},
      {"from": "Idle", "to": "Dance", "conditions": [{"param": "Idle", "mode": "equals", "value": 1}]},
      {"from": "Dance", "to": "Idle", "hasExitTime": true, "exitTime": 1}
    ]
  }]
})";

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is a global and outlives each fixture, so entries from an earlier test would
        // break the exact comparisons below.
        g_hookCalls.clear();
        // The file has to exist before the load further down, which names it without the ".json"
        // extension.
        res.Write("Anim/Rider.json", kRider);
        go = engine::GameObject::Create("Character");
        anim = go->AddComponent<Animator>();
        anim->controller = engine::Resources::Load<engine::AnimatorController>("Anim/Rider");
    }
    bool In(const char* state) const { return anim->GetCurrentAnimatorStateInfo(0).IsName(state); }

    TempResources res;
    engine::GameObject* go = nullptr;
    Animator* anim = nullptr;
};

}  // namespace

TEST(AnimatorHash, IsStableFnv1a) {
    // The hash is returned as a signed int, and this value has its top bit set, so it is cast to
    // unsigned before it is compared with the constant.
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("a")), 0xe40c292cu);
    EXPECT_EQ(static_cast<uint32_t>(Animator::StringToHash("")), 0x811c9dc5u);
    EXPECT_NE(Animator::StringToHash("Jump"), Animator::StringToHash("jump"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_TRUE(In("Idle"));
    // A state answers to its bare name and to the name prefixed with its layer. No frame has run
    // yet, so the default state is in force as soon as the controller is assigned.
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Idle"));
    EXPECT_FALSE(In("Jump"));
    EXPECT_EQ(anim->GetInteger("Idle"), -1);
    EXPECT_FLOAT_EQ(anim->GetFloat("Dizzy"), 0.5f);
    EXPECT_TRUE(anim->GetBool("Happy"));
    // A trigger can be read like a bool: false while unset, true from SetTrigger until a
    // transition consumes it or ResetTrigger clears it.
    EXPECT_FALSE(anim->GetBool("Jump"));
}

TEST_F(AnimatorTest, TriggerFiresItsTransitionOnceAndExitTimeReturnsToIdle) {
    // The calls accept either this hash or the plain name; the other tests pass names.
    const int jump = Animator::StringToHash("Jump");
    anim->SetTrigger(jump);
    EXPECT_TRUE(In("Idle"));  // the state machine moves in the frame's animation step
    Step();
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(anim->GetBool(jump)) << "the transition consumes its trigger";
    // Jump is 0.5 s long: at 0.25 s it is half way, at its end it goes back to Idle.
    RunFor(0.25f);
    EXPECT_TRUE(In("Jump"));
    // 0.25 s of a 0.5 s state is a normalized time of 0.5. The tolerance of 0.05 is 0.025 s, about
    // one and a half frames.
    EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 0.05f);
    // This brings the total to 0.55 s, just past the exit time of 1, which falls at 0.5 s.
    RunFor(0.3f);
    EXPECT_TRUE(In("Idle"));
    Step(10);
    EXPECT_TRUE(In("Idle")) << "a consumed trigger does not fire again";
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanUseItAndResetTriggerClearsIt) {
    anim->Play("Win");
    anim->SetTrigger("Jump");  // no Jump transition out of Win
    Step(5);
    EXPECT_TRUE(In("Win"));
    EXPECT_TRUE(anim->GetBool("Jump"));
    // Play changes the state but leaves the waiting trigger alone, so the next step finds it set
    // and goes on to Jump.
    anim->Play("Idle");
    Step();
    EXPECT_TRUE(In("Jump")) << "the trigger stayed set until Idle could use it";

    anim->Play("Win");
    anim->SetTrigger("Jump");
    // The reset comes before Idle is entered. Otherwise the step below would take the Jump
    // transition, as it did in the first half.
    anim->ResetTrigger("Jump");
    anim->Play("Idle");
    Step();
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotReenterItsOwnTarget) {
    anim->SetTrigger("Win");
    Step();
    EXPECT_TRUE(In("Win"));
    RunFor(0.5f);
    const float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
    anim->SetTrigger("Win");
    Step();
    EXPECT_TRUE(In("Win"));
    // A restart would have put the time back near 0, below the roughly 0.5 reached before the
    // second trigger. Since the transition is skipped while its target is already the current
    // state, its trigger stays set as well.
    EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "Win was not restarted";
    EXPECT_TRUE(anim->GetBool("Win")) << "the trigger was not used";
}

TEST_F(AnimatorTest, IdleVariantEndsThroughTheStateExitHook) {
    anim->SetInteger("Idle", 1);
    Step();
    EXPECT_TRUE(In("Dance"));
    EXPECT_EQ(g_hookCalls, (std::vector<std::string>{"enter"}));
    // Dance lasts 1 s and leaves at its end, so 1.05 s is enough for the exit hook to run once.
    // The hook is told layer 0 and the state being left, not the one entered.
    RunFor(1.05f);
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(g_hookCalls, (std::vector<std::string>{"enter", "exit 0 Dance"}));
    EXPECT_EQ(anim->GetInteger("Idle"), -1) << "the hook ended the variant";
    // More than three seconds of idling would show a second Dance if the parameter were still 1.
    Step(200);
    EXPECT_TRUE(In("Idle")) << "with the variant ended the character stays idle";
}

TEST_F(AnimatorTest, IntegerConditionModes) {
    struct Case {
        const char* mode;
        float threshold;
        int value;
        bool fires;
    };
    // Each mode is tried on both sides of its outcome with threshold 2. "greater" with 2 and
    // "less" with 2 must not fire, so both comparisons are strict.
    for (auto c : {Case{"equals", 2, 2, true}, Case{"equals", 2, 3, false}, Case{"notEqual", 2, 3, true},
                   Case{"notEqual", 2, 2, false}, Case{"greater", 2, 3, true}, Case{"greater", 2, 2, false},
                   Case{"less", 2, 1, true}, Case{"less", 2, 2, false}}) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.value));
        // Mode and value together make a distinct file name, such as "Anim/equals2" and
        // "Anim/equals3", so no case loads another's controller.
        res.Write(std::string("Anim/") + c.mode + std::to_string(c.value) + ".json",
                  std::string(R"({"type": "AnimatorController", "parameters": [{"name": "N", "type": "int"}],
            "layers": [{"states": [{"name": "A"}, {"name": "B"}],
                        "transitions": [{"from": "A", "to": "B",
                                         "conditions": [{"param": "N", "mode": ")") +
                      c.mode + "\", \"value\": " + std::to_string(c.threshold) + "}]}]}]}");
        // Every case gets a new animator, which starts in A because no defaultState is given and A
        // is listed first.
        auto* a = engine::GameObject::Create()->AddComponent<Animator>();
        a->controller = engine::Resources::Load<engine::AnimatorController>(std::string("Anim/") + c.mode +
                                                                            std::to_string(c.value));
        a->SetInteger("N", c.value);
        Step();
        EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).IsName("B"), c.fires);
    }
}

TEST_F(AnimatorTest, PlaySwitchesAtOnceWithHooks) {
    anim->Play("Dance");
    EXPECT_TRUE(In("Dance"));
    // The parameter already defaults to -1, so it is set to 1 first; the -1 read below can then
    // only come from the exit hook, which runs inside Play.
    anim->SetInteger("Idle", 1);
    anim->Play("Idle");
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(g_hookCalls, (std::vector<std::string>{"enter", "exit 0 Dance"}));
    EXPECT_EQ(anim->GetInteger("Idle"), -1);

    // An unknown state name leaves the current state in place and logs a message instead of
    // throwing.
    anim->Play("Nowhere");
    EXPECT_TRUE(In("Idle"));
    EXPECT_TRUE(engine::Debug::Contains("no state named 'Nowhere'"));
}

TEST_F(AnimatorTest, LoopingStateOffersItsExitTimeOncePerPass) {
    // State A lasts 1 s and loops, so its exit time of 0.5 is crossed at 0.5, 1.5 and so on. The
    // bool condition is written as "equals" 1, meaning true.
    res.Write("Anim/Loop.json", R"({"type": "AnimatorController", "parameters": [{"name": "Go", "type": "bool"}],
        "layers": [{"states": [{"name": "A", "length": 1, "loop": true}, {"name": "B"}],
                    "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5,
                                     "conditions": [{"param": "Go", "mode": "equals", "value": 1}]}]}]})");
    anim->controller = engine::Resources::Load<engine::AnimatorController>("Anim/Loop");
    // The first crossing passes while Go is false. Setting Go at 0.7 must not use that missed
    // chance; the transition waits for 1.5.
    RunFor(0.7f);
    anim->SetBool("Go", true);
    RunFor(0.5f);  // normalized 1.2: the next pass has not reached 0.5 yet
    EXPECT_TRUE(In("A"));
    RunFor(0.35f);  // 1.55: crossed 1.5
    EXPECT_TRUE(In("B"));
}

TEST_F(AnimatorTest, DeactivationReturnsToDefaultsUnlessKept) {
    anim->SetTrigger("Win");
    // 0 differs from the default of -1 but starts no variant, so the later check shows that
    // parameters are reset along with the state.
    anim->SetInteger("Idle", 0);
    Step();
    ASSERT_TRUE(In("Win"));
    go->SetActive(false);
    Step(3);
    go->SetActive(true);
    EXPECT_TRUE(In("Idle"));
    EXPECT_EQ(anim->GetInteger("Idle"), -1);

    anim->keepAnimatorStateOnDisable = true;
    anim->SetTrigger("Win");
    Step();
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_TRUE(In("Win"));
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotAdvance) {
    // With the flag set the state survives disabling, so the test can tell a stopped clock from a
    // reset to Idle.
    anim->keepAnimatorStateOnDisable = true;
    anim->Play("Jump");
    anim->SetEnabled(false);
    Step(60);  // twice the length of Jump
    anim->SetEnabled(true);
    EXPECT_TRUE(In("Jump"));
    EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    RunFor(0.55f);
    EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, CharacterTemplateCarriesItsAnimator) {
    res.Write("Characters/Rider.json", R"({"type": "Template", "root": {"name": "Rider",
        "components": [{"type": "Animator", "controller": "Anim/Rider"}]}})");
    auto* t = engine::Resources::Load<engine::Template>("Characters/Rider");
    ASSERT_NE(t, nullptr);
    // Instantiate with a component type returns that component of the new object. The template
    // names its controller by resource path, the one SetUp wrote.
    Animator* a = engine::Instantiate<Animator>(*t);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    a->SetTrigger("Jump");
    Step();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Jump"));
}

TEST_F(AnimatorTest, FaultyControllersAreRefusedWithTheEntry) {
    struct Case {
        const char* body;
        const char* message;
    };
    // Each body is spliced in after the "type" entry, and the message is only a part of the
    // expected error text.
    const Case cases[] = {
        {R"("layers": [])", "at least one layer"},
        {R"("layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "hasExitTime": true}]}])",
         "layers[0].transitions[0]: no state named 'B' to enter"},
        {R"("layers": [{"states": [{"name": "A"}], "transitions": [{"from": "X", "to": "A", "hasExitTime": true}]}])",
         "no state named 'X' to leave"},
        {R"("layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}])",
         "conditions or an exit time"},
        {R"("parameters": [{"name": "N", "type": "int"}], "layers": [{"states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"param": "N", "mode": "trigger"}]}]}])",
         "needs a trigger parameter"},
        {R"("layers": [{"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"param": "Q", "mode": "trigger"}]}]}])",
         "no parameter named 'Q'"},
        {R"("layers": [{"states": [{"name": "A", "behaviours": ["Nope"]}]}])", "no state behaviour type named 'Nope'"},
        {R"("layers": [{"states": [{"name": "A", "length": 0}]}])", "more than 0 seconds"},
        {R"("layers": [{"defaultState": "Z", "states": [{"name": "A"}]}])", "defaultState: no state named 'Z'"},
        {R"("parameters": [{"name": "N", "type": "integer"}], "layers": [{"states": [{"name": "A"}]}])",
         "must be one of"},
        {R"("layers": [{"states": [{"name": "A"}, {"name": "A"}]}])", "listed twice"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::string name = "Anim/Bad" + std::to_string(i++);
        res.Write(name + ".json", std::string(R"({"type": "AnimatorController", )") + c.body + "}");
        try {
            engine::Resources::Load<engine::AnimatorController>(name);
            // Reached only if the load did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

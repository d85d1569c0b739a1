#include "support/EngineTest.h"
#include "support/Recorder.h"

using engine::GameObject;
using testing_support::EngineTest;
using testing_support::Recorder;
using Lines = std::vector<std::string>;

TEST_F(EngineTest, ComponentLifecycleRunsInOrder) {
    Recorder::Journal().clear();
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("A");
    EXPECT_EQ(Recorder::Take(), (Lines{"A:Awake", "A:OnEnable"}));  // before AddComponent returns
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"A:Start", "A:Update", "A:LateUpdate"}));
    go->SetActive(false);
    EXPECT_EQ(Recorder::Take(), (Lines{"A:OnDisable"}));  // at once
    Step();
    EXPECT_TRUE(Recorder::Take().empty());  // an inactive object gets no updates
    go->SetActive(true);
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"A:OnEnable", "A:Update", "A:LateUpdate"}));  // Start only once
    engine::Destroy(*go);
    EXPECT_TRUE(Recorder::Take().empty());  // deferred to the end of the frame
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"A:Update", "A:LateUpdate", "A:OnDisable", "A:OnDestroy"}));
}

TEST_F(EngineTest, ComponentMadeDuringAFrameStartsOnTheNextFrame) {
    Recorder::Journal().clear();
    struct Spawner : engine::Behaviour {
        void Update() override {
            if (spawned) return;
            spawned = true;
            GameObject::Create("B")->AddComponent<Recorder>("B");
        }
        bool spawned = false;
    };
    GameObject::Create("S")->AddComponent<Spawner>();
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"B:Awake", "B:OnEnable"}));
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"B:Start", "B:Update", "B:LateUpdate"}));
}

TEST_F(EngineTest, DeactivatingAParentDisablesActiveDescendantsOnly) {
    Recorder::Journal().clear();
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    GameObject* hidden = GameObject::Create("H", &parent->transform());
    child->AddComponent<Recorder>("C");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("H");  // inactive: no Awake yet
    EXPECT_EQ(Recorder::Take(), (Lines{"C:Awake", "C:OnEnable"}));
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(Recorder::Take(), (Lines{"C:OnDisable"}));
    hidden->SetActive(true);  // still under an inactive parent
    EXPECT_TRUE(Recorder::Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Recorder::Take(), (Lines{"C:OnEnable", "H:Awake", "H:OnEnable"}));
}

TEST_F(EngineTest, DisabledBehaviourIsAwakeButNotUpdated) {
    Recorder::Journal().clear();
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("A");
    r->SetEnabled(false);
    Recorder::Take();
    Step(2);
    EXPECT_EQ(r->updates, 0);
    EXPECT_FALSE(r->HasStarted());
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"A:OnEnable", "A:Start", "A:Update", "A:LateUpdate"}));
}

TEST_F(EngineTest, HandlesReadAbsentOnceTheObjectIsGone) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    engine::Ref<GameObject> p(parent), c(child);
    engine::Ref<Recorder> comp(child->AddComponent<Recorder>("C"));
    engine::Destroy(*parent);
    EXPECT_TRUE(p && c && comp);  // still there for the rest of the frame
    Step();
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);  // children go with their parent
    EXPECT_FALSE(comp);
    EXPECT_EQ(comp.get(), nullptr);
    EXPECT_THROW((void)comp->label, std::logic_error);
    // A new object never revives an old handle, even if it reuses the memory slot.
    GameObject* again = GameObject::Create("again");
    EXPECT_FALSE(p);
    EXPECT_TRUE(engine::Ref<GameObject>(again));
}

TEST_F(EngineTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>("A");
    engine::Ref<Recorder> ref(r);
    engine::Destroy(*r);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(engine::Ref<GameObject>(go));
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = GameObject::Create("fx");
    engine::Ref<GameObject> ref(go);
    engine::Destroy(*go, 1.0f);
    RunFor(0.9f);
    EXPECT_TRUE(ref);
    RunFor(0.15f);
    EXPECT_FALSE(ref);
}

namespace {
struct Quiet : engine::Behaviour {};
struct Ticks : engine::Behaviour {
    void Update() override { Recorder::Journal().push_back(name + ":Update"); }
    std::string name;
};
struct TicksToo : Ticks {};  // its base's Update is its own
struct Steps : engine::Behaviour {
private:
    void FixedUpdate() override {}  // not seen from outside: taken as its own
};
}  // namespace

// A behaviour takes only the turns of the frame its type has a hook for, and the ones that take a
// turn keep the order they were made in, whatever sits between them.
TEST_F(EngineTest, BehavioursTakeOnlyTheTurnsTheyHaveAUseFor) {
    using namespace engine::detail;
    static_assert(TurnsOf<Quiet>() == 0);
    static_assert(TurnsOf<Ticks>() == kUpdateTurn);
    static_assert(TurnsOf<TicksToo>() == kUpdateTurn);
    static_assert(TurnsOf<Steps>() == kFixedUpdateTurn);
    static_assert(TurnsOf<Recorder>() == (kUpdateTurn | kLateUpdateTurn));

    Recorder::Journal().clear();
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Ticks>()->name = "first";
    go->AddComponent<Quiet>();
    go->AddComponent<TicksToo>()->name = "second";
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"first:Update", "second:Update"}));
    engine::Destroy(*go->GetComponent<Quiet>());
    Step();
    go->AddComponent<Ticks>()->name = "third";
    Step();
    EXPECT_EQ(Recorder::Take(), (Lines{"first:Update", "second:Update", "first:Update", "second:Update", "third:Update"}));
}

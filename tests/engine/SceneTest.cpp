/*
 * Checks loading, switching and unloading scenes, and which objects outlive them. Tests write
 * small scene files into temporary resources, each with one Recorder component, and then read the
 * Recorder journal to see which objects woke, started or were destroyed. The journal is shared by
 * the tests, so it is cleared or taken before the part whose lines matter. Asynchronous work moves
 * on with Step, while LoadScene finishes its switch before returning.
 */
#include "engine/SceneManager.h"
#include "support/EngineTest.h"
#include "support/Recorder.h"

using engine::GameObject;
using testing_support::EngineTest;
using testing_support::Recorder;
using testing_support::TempResources;

namespace {
// The label goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string SceneWith(const std::string& label) {
    return R"({"type": "Scene", "objects": [{"name": "Root", "components": [{"type": "Recorder", "label": ")" + label +
           R"("}]}]})";
}
// Matches a whole journal line wherever it stands, for tests where other lines may come in
// between.
bool Has(const std::vector<std::string>& j, const std::string& s) { return std::find(j.begin(), j.end(), s) != j.end(); }
}  // namespace

TEST_F(EngineTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    TempResources res;
    res.Write("Scenes/A.json", SceneWith("A"));
    Recorder::Journal().clear();
    auto op = engine::SceneManager::LoadSceneAsync("A");
    op->SetAllowSceneActivation(false);
    // Read and compiled when asked for: the first look already sees it ready.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    Step();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    Step(10);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    // Ready is not the same as active: while the load is held, no object of the scene has been
    // woken.
    EXPECT_TRUE(Recorder::Journal().empty());
    op->SetAllowSceneActivation(true);
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    // The objects are made within this frame, so they wake now but get Start in the next one.
    EXPECT_EQ(Recorder::Take(), (std::vector<std::string>{"A:Awake", "A:OnEnable"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "A");
    Step();
    EXPECT_TRUE(Has(Recorder::Take(), "A:Start"));
}

TEST_F(EngineTest, AsyncLoadOfABadSceneFailsInTheFrameNotWhenAskedFor) {
    TempResources res;
    res.Write("Scenes/Bad.json", R"({"type": "Template"})");
    // Declared outside the macro so that the operation can still be looked at after the call.
    std::shared_ptr<engine::AsyncOperation> op;
    ASSERT_NO_THROW(op = engine::SceneManager::LoadSceneAsync("Bad"));
    EXPECT_EQ(op->Progress(), 0.0f);
    // The wrong document type is reported by the frame that would have activated the scene. The
    // operation then stays unfinished, with no progress shown beforehand.
    EXPECT_THROW(Step(), engine::LoadError);
    EXPECT_FALSE(op->IsDone());
}

TEST_F(EngineTest, SingleLoadReplacesScenesButKeepsSurvivors) {
    TempResources res;
    res.Write("Scenes/A.json", SceneWith("A"));
    res.Write("Scenes/B.json", SceneWith("B"));
    engine::SceneManager::LoadScene("A");
    // Absent after the switch should it not survive it.
    engine::Ref<GameObject> keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>("K");
    engine::DontDestroyOnLoad(*keeper);
    EXPECT_EQ(keeper->GetHideFlags() & engine::HideFlags::DontSave, engine::HideFlags::DontSave);
    // Drops the lines from waking A and K, leaving those of the switch itself.
    Recorder::Journal().clear();
    engine::SceneManager::LoadScene("B");
    auto j = Recorder::Take();
    EXPECT_TRUE(Has(j, "A:OnDestroy"));
    EXPECT_FALSE(Has(j, "K:OnDestroy"));
    EXPECT_TRUE(Has(j, "B:Awake"));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("A"), nullptr);
    // Stops here if the object is gone, as the next line reaches through the handle.
    ASSERT_TRUE(keeper);
    EXPECT_EQ(keeper->GetScene()->Name(), "DontDestroyOnLoad");
}

TEST_F(EngineTest, AdditiveSceneStaysBesideTheActiveOneUntilUnloaded) {
    TempResources res;
    res.Write("Scenes/Play.json", SceneWith("Play"));
    res.Write("Scenes/Shop.json", SceneWith("Shop"));
    engine::SceneManager::LoadScene("Play");
    auto op = engine::SceneManager::LoadSceneAsync("Shop", engine::LoadSceneMode::Additive);
    // Both scenes are now loaded, but an additive load must not change which one is active.
    Step(2);
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "Play");
    ASSERT_NE(engine::SceneManager::GetSceneByName("Shop"), nullptr);
    // The first active instance in load order.
    EXPECT_EQ(engine::FindObjectOfType<Recorder>()->label, "Play");
    Recorder::Journal().clear();
    engine::SceneManager::UnloadSceneAsync("Shop");
    Step();
    auto j = Recorder::Take();
    // Guards the step back from the end below. The frame's update lines may come first, so the
    // last two are compared: the unload happens after the updates.
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ((std::vector<std::string>(j.end() - 2, j.end())), (std::vector<std::string>{"Shop:OnDisable", "Shop:OnDestroy"}));
    EXPECT_FALSE(Has(j, "Play:OnDestroy"));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Shop"), nullptr);
    EXPECT_NE(engine::SceneManager::GetSceneByName("Play"), nullptr);
}

TEST_F(EngineTest, FindObjectOfTypeSkipsInactiveObjects) {
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Recorder>("first");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("second");
    // The first match in order is now inactive, so the search has to go on to b instead of giving
    // up.
    a->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>()->label, "second");
    b->SetActive(false);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
}

TEST_F(EngineTest, MovingUnderAnObjectOfAnotherSceneMovesTheObject) {
    engine::Scene* other = rt->CreateScene("Other");
    GameObject* host = rt->CreateObject("host", other);
    GameObject* go = GameObject::Create("go");
    GameObject* child = GameObject::Create("child", &go->transform());
    // Only go is given a new parent, yet its child has to change scene with it, or one hierarchy
    // would be split over two scenes.
    go->transform().SetParent(&host->transform());
    EXPECT_EQ(go->GetScene(), other);
    EXPECT_EQ(child->GetScene(), other);
}

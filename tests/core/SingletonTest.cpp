/*
 * Checks how a singleton component is looked up while its object is created, destroyed and
 * replaced. The instance is found among the live components rather than registered by the tests,
 * and a destroyed one gives way to another after the frame ends. Destroying an object marked to
 * outlive scene loads is different: it puts the type into a quitting state in which lookups give
 * null.
 */
#include "core/Singleton.h"
#include "support/EngineTest.h"

using engine::GameObject;
using testing_support::EngineTest;

namespace {
class Manager : public Singleton<Manager> {
public:
    int id = 0;
};
// A type of its own for the quitting case, so that ending its lookups leaves those of Manager
// alone.
class Survivor : public Singleton<Survivor> {};

class SingletonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The quitting state outlives the world, so without the resets a repeated run in one
        // process would start with Survivor already ended.
        Manager::ResetForTests();
        Survivor::ResetForTests();
    }
};
}  // namespace

TEST_F(SingletonTest, AbsentUntilAnInstanceExists) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance(), nullptr);  // searched again, still none
    auto* m = GameObject::Create("m")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), m);
}

TEST_F(SingletonTest, KeepsTheFirstFoundWhileItLivesThenFindsTheNewOne) {
    auto* first = GameObject::Create("a")->AddComponent<Manager>();
    auto* second = GameObject::Create("b")->AddComponent<Manager>();
    first->id = 1;
    second->id = 2;
    EXPECT_EQ(Manager::Instance(), first);
    engine::Destroy(first->gameObject());
    EXPECT_EQ(Manager::Instance(), first);  // alive until the end of the frame
    Step();
    EXPECT_EQ(Manager::Instance(), second);  // a destroyed instance counts as absent
}

TEST_F(SingletonTest, OnlyASurvivingInstanceEndsTheLookupsForGood) {
    auto* m = GameObject::Create("m")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), m);
    engine::Destroy(m->gameObject());
    Step();
    EXPECT_FALSE(Manager::IsQuitting());  // a plain scene object: not quitting
    GameObject::Create("m2")->AddComponent<Manager>();
    EXPECT_NE(Manager::Instance(), nullptr);

    auto* s = GameObject::Create("s")->AddComponent<Survivor>();
    engine::DontDestroyOnLoad(s->gameObject());
    EXPECT_EQ(Survivor::Instance(), s);
    engine::Destroy(s->gameObject());
    Step();
    EXPECT_TRUE(Survivor::IsQuitting());
    GameObject::Create("s2")->AddComponent<Survivor>();
    EXPECT_EQ(Survivor::Instance(), nullptr);  // for the rest of the process
}

// Characters built of primitive parts move by their Animator's state: the pose follows the state
// and its time, and moves only what is drawn.
#include "engine/Resources.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/CharacterPose.h"
#include "engine/render/RenderFixture.h"

using namespace engine;
using testing_support::RenderTest;
using testing_support::TempResources;

TEST(CharacterPose, EachStateOfTheRiderMovesItsOwnWay) {
    auto pose = [](const char* state, float t, float clock = 0.3f) {
        return CharacterPose::ForState(Animator::StringToHash(state), t, clock);
    };
    EXPECT_TRUE(pose("Unknown", 0.5f).IsRest());
    EXPECT_FALSE(pose("Run", 0.5f).IsRest());
    EXPECT_FALSE(pose("Idle", 0.3f).IsRest());
    EXPECT_NE(pose("Idle", 0, 0.1f).scale.y, pose("Idle", 0, 0.5f).scale.y) << "breathing goes on with the clock";
    // A jump rises and comes back down to the feet.
    EXPECT_GT(pose("Jump", 0.5f).offset.y, 0.3f);
    EXPECT_NEAR(pose("Jump", 1).offset.y, 0, 1e-4);
    EXPECT_NEAR(pose("Jump", 3).offset.y, 0, 1e-4) << "a jump that outlasts its length stays landed";
    EXPECT_NE(pose("Falling", 0, 0.1f).euler.z, pose("Falling", 0, 0.2f).euler.z);
    EXPECT_GT(pose("Win", 0, 0.2f).offset.y, 0.1f);
    // The dead topple over and stay down.
    EXPECT_NEAR(pose("Dead", 0).euler.x, 0, 1e-4);
    EXPECT_NEAR(pose("Dead", 0.6f).euler.x, -90, 1e-3);
    EXPECT_NEAR(pose("Dead", 5).euler.x, -90, 1e-3);
    // The rider's own states: three ways to fall, two idle variants.
    EXPECT_NEAR(pose("Dead_Back", 5).euler.x, -90, 1e-3);
    EXPECT_NEAR(pose("Dead_Front", 5).euler.x, 90, 1e-3);
    EXPECT_NEAR(pose("Dead_Spin", 5).euler.z, 90, 1e-3);
    EXPECT_NE(pose("Idle_Look", 0.25f).euler.y, 0) << "looks to the side";
    EXPECT_GT(pose("Idle_Stretch", 0.5f).scale.y, 1.1f) << "stretches up";
    EXPECT_NEAR(pose("Idle_Stretch", 1).scale.y, 1, 1e-4);
}

TEST_F(RenderTest, ADeadCharacterIsDrawnLyingDownWhileItsTransformStaysUp) {
    TempResources res;
    res.Write("Anim/Body.json", R"({"type": "AnimatorController", "parameters": [{"name": "Dead", "type": "trigger"}],
        "layers": [{"name": "Base Layer", "defaultState": "Run",
                    "states": [{"name": "Run", "length": 1, "loop": true}, {"name": "Dead", "length": 1}],
                    "transitions": [{"from": "Any", "to": "Dead", "conditions": [{"param": "Dead", "mode": "trigger"}]}]}]})");
    Camera* cam = MakeCamera({0, 1.5f, -6}, {0, 0, 0});
    cam->backgroundColor = Color::black();
    // A tall body standing on its feet at the origin, a part under the object with the Animator.
    auto* character = GameObject::Create("Character");
    auto* anim = character->AddComponent<Animator>();
    anim->controller = Resources::Load<AnimatorController>("Anim/Body");
    auto* body = GameObject::Create("Body", &character->transform());
    body->transform().SetLocalPosition({0, 1.25f, 0});
    body->transform().SetLocalScale({0.5f, 2.5f, 0.5f});
    auto* r = body->AddComponent<MeshRenderer>();
    r->material = MakeMaterial({1, 1, 1}, "Unlit");
    const Vector3 head = cam->WorldToScreenPoint({0, 2.3f, 0});

    Step();
    EXPECT_GT(Pixel(Draw(), head).r, 200) << "running upright";
    anim->SetTrigger("Dead");
    RunFor(1.0f);
    ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Dead"));
    EXPECT_LT(Pixel(Draw(), head).r, 20) << "toppled: nothing where the head was";
    EXPECT_NEAR(body->transform().Position().y, 1.25f, 1e-4) << "the game's transform is not posed";
}

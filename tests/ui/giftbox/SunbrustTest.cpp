#include <cmath>

#include "support/EngineTest.h"
#include "ui/giftbox/Sunbrust.h"

using testing_support::EngineTest;

// An even clockwise spin (seen on the screen) of one turn per `duration`, going on past each half turn.
TEST_F(EngineTest, SunbrustTurnsOnceEveryDuration) {
    auto* rays = engine::GameObject::Create("Rays")->AddComponent<Tessaly::GiftBox::Sunbrust>();
    rays->duration = 4;
    Step();  // Start
    struct Case {
        float after;  // seconds since the previous case
        float z;      // degrees, in [0, 360)
    };
    for (auto c : {Case{1, 270}, Case{1, 180}, Case{1.5f, 45}, Case{0.5f, 0}}) {
        RunFor(c.after);
        const float off = std::remainder(rays->transform().LocalEulerAngles().z - c.z, 360.0f);
        EXPECT_NEAR(off, 0, 2.0f) << c.z;  // the tween starts a frame after Start
    }
    engine::TweenHandle spin = rays->_mTween;  // kept: the component goes with its object
    EXPECT_TRUE(spin.IsPlaying());
    engine::DestroyImmediate(rays->gameObject());
    EXPECT_FALSE(spin.IsActive());
}

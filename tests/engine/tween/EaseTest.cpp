/*
 * Checks the easing curves by sampling Evaluate: the two ends of every curve, known values in
 * between, and the highest point of one curve that overshoots and one that must not.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::Ease;

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    // Walks the enum by number, so InOutBounce has to stay the last value; a curve added after it
    // would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_NEAR(engine::Evaluate(e, 0), 0, 1e-6) << i;
        EXPECT_NEAR(engine::Evaluate(e, 1), 1, 1e-6) << i;
        // Time outside the tween is held at its ends.
        EXPECT_NEAR(engine::Evaluate(e, -0.5f), 0, 1e-6) << i;
        EXPECT_NEAR(engine::Evaluate(e, 1.5f), 1, 1e-6) << i;
    }
}

TEST(Ease, KeyPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The values can be worked out by hand. OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and an In
    // curve mirrors its Out curve, so InBounce at 0.5 is 1 - 0.765625 = 0.234375.
    for (auto c : {
             Case{Ease::Linear, 0.5f, 0.5f},
             Case{Ease::Linear, 0.25f, 0.25f},
             Case{Ease::InQuad, 0.5f, 0.25f},
             Case{Ease::OutQuad, 0.5f, 0.75f},
             Case{Ease::OutQuad, 0.25f, 0.4375f},
             Case{Ease::InOutQuad, 0.25f, 0.125f},
             Case{Ease::InOutQuad, 0.5f, 0.5f},
             Case{Ease::InOutQuad, 0.75f, 0.875f},
             Case{Ease::OutBack, 0.5f, 1.0876975f},
             Case{Ease::InBack, 0.5f, -0.0876975f},
             // The bounce lands at 4/11 of the time, then bounces a quarter, a sixteenth...
             Case{Ease::OutBounce, 1 / 2.75f, 1.0f},
             Case{Ease::OutBounce, 0.5f, 0.765625f},
             Case{Ease::OutBounce, 2 / 2.75f, 1.0f},
             Case{Ease::OutBounce, 0.8f, 0.94f},
             Case{Ease::InBounce, 0.5f, 0.234375f},
             Case{Ease::OutCubic, 0.5f, 0.875f},
             Case{Ease::InOutSine, 0.5f, 0.5f},
         }) {
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease) << " at " << c.t;
    }
}

TEST(Ease, OutBackOvershootsByAboutATenthAndOutBounceNeverDoes) {
    float peak = 0, bounceTop = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = i / 1000.0f;
        peak = std::max(peak, engine::Evaluate(Ease::OutBack, t));
        bounceTop = std::max(bounceTop, engine::Evaluate(Ease::OutBounce, t));
    }
    // The highest of 1001 samples can lie slightly below the true top of the curve, which the
    // tolerance of 1e-3 allows for.
    EXPECT_NEAR(peak, 1.0998f, 1e-3);
    EXPECT_LE(bounceTop, 1.0f + 1e-6f);
}

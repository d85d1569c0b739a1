/*
 * Checks how a Sequence lays tweens, waits and callbacks out on one time line and plays them as a
 * unit. The fixture supplies one object to animate; a test builds a sequence, advances the runtime
 * by frames of a chosen length, and compares transforms and counters with values worked out by
 * hand. RunSequence makes a runtime of its own per call instead, so the same sequence can be
 * replayed under different frame lengths and the outcomes compared.
 */
#include <algorithm>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "support/EngineTest.h"

using engine::Ease;
using engine::Sequence;
using engine::Tween;
using engine::Vector3;
using testing_support::EngineTest;

namespace {

class SequenceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        go = engine::GameObject::Create("Popup");
    }
    engine::Transform& T() { return go->transform(); }
    float X() const { return go->transform().LocalPosition().x; }
    // A raw pointer that nothing clears when the object is destroyed, so T() and X() may be used
    // only while the object lives.
    engine::GameObject* go = nullptr;
};

}  // namespace

TEST_F(SequenceTest, PartsRunOneAfterAnotherAndTheCompletionFiresOnceAfterTheLast) {
    // A popup text: grow to 1.5, shrink to nothing, then go.
    int completions = 0;
    // Unlike go, a Ref reads as false once its object is gone, which is how the test sees that the
    // completion's Destroy took effect.
    engine::Ref<engine::GameObject> popup(go);
    Sequence::Create()
        .Append(Tween::Scale(T(), 1.5f, 0.25f))
        .Append(Tween::Scale(T(), 0, 0.5f))
        .OnComplete([&completions, popup] {
            ++completions;
            engine::Destroy(popup.get());
        });
    // This frame ends exactly on the seam: the first part has reached 1.5 and the second has not
    // changed the scale yet.
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(T().LocalScale().x, 1.5f);
    Step(1, 0.25f);
    // The second part starts from the 1.5 the first one left. After 0.25 of its 0.5 s, out-quad
    // gives 1 - (1 - 0.5)^2 = 0.75, so the scale is 0.375.
    EXPECT_FLOAT_EQ(T().LocalScale().x, 1.5f * (1 - 0.75f));  // out-quad, halfway down
    EXPECT_EQ(completions, 0);
    Step(1, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popup);
    // One more second of frames, in which a repeated completion would show.
    Step(4, 0.25f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, IntervalsWaitAndCallbacksFireWhenReached) {
    std::vector<float> calls;
    auto* other = engine::GameObject::Create("Other");
    // Time line: x moves out from 0 to 1 s, the wait lasts until 1.5 s, the callback sits there,
    // and x moves back until 2.5 s. Join starts the y move with that last part, at 1.5 s; Insert
    // places the z move at an absolute 0.25 s, under the first part.
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMoveX(T(), 2, 1).SetEase(Ease::Linear))
                       .AppendInterval(0.5f)
                       .AppendCallback([&] { calls.push_back(X()); })
                       .Append(Tween::LocalMoveX(T(), 0, 1).SetEase(Ease::Linear))
                       .Join(Tween::LocalMoveY(other->transform(), 4, 0.5f).SetEase(Ease::Linear))
                       .Insert(0.25f, Tween::LocalMoveZ(other->transform(), 1, 0.25f).SetEase(Ease::Linear));
    // 1 + 0.5 + 1: the callback takes no time, and the joined and inserted parts end at 2 s and
    // 0.5 s, inside that span, so they do not lengthen it.
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Step(5, 0.25f);  // 1.25 s: the first move is over, the interval runs
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_FLOAT_EQ(other->transform().LocalPosition().z, 1);
    EXPECT_TRUE(calls.empty());
    // Now at 1.5 s, the end of the wait. The callback recorded x, so the next checks show both
    // that it ran once and that the move back had not shifted x by then.
    Step(1, 0.25f);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0], 2);
    Step(1, 0.25f);  // the joined part runs together with the move back
    // At 1.75 s the move back is a quarter done, 2 - 2 * 0.25 = 1.5, while the half-second y move
    // is halfway to 4.
    EXPECT_FLOAT_EQ(X(), 1.5f);
    EXPECT_FLOAT_EQ(other->transform().LocalPosition().y, 2);
    Step(10, 0.25f);
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, APingPongLoopsForever) {
    // A sliding obstacle starting at the right end of its range.
    T().SetLocalPosition({1, 0, 0});
    // One loop is 2 s, and its second part ends where the first began, so a new loop starts
    // without a jump.
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMoveX(T(), -1, 1).SetEase(Ease::Linear))
                       .Append(Tween::LocalMoveX(T(), 1, 1).SetEase(Ease::Linear))
                       .SetLoops(-1);
    struct Case {
        int quarterSeconds;
        float x;
    };
    // The last case is 100 s, or 50 whole loops, and so the right end again. The 1e-6 in the loop
    // below keeps a rounding error in the clock from adding a frame.
    for (auto c : {Case{2, 0}, Case{4, -1}, Case{6, 0}, Case{8, 1}, Case{10, 0}, Case{12, -1}, Case{400, 1}}) {
        while (rt->TimeNow() < c.quarterSeconds * 0.25 - 1e-6) Step(1, 0.25f);
        EXPECT_NEAR(X(), c.x, 1e-5) << "at " << c.quarterSeconds * 0.25f << " s";
    }
    EXPECT_TRUE(seq.IsPlaying());
}

namespace {
struct Outcome {
    float x, y, scale;
    int callbacks, zeroSteps, completions;
};

// One run of a looping sequence with a zero-length step and a callback, stepped by `frames`
// until `seconds` have passed.
Outcome RunSequence(const std::vector<float>& frames, double seconds) {
    engine::Runtime runtime;
    auto* obj = engine::GameObject::Create("Mover");
    engine::Transform& t = obj->transform();
    Outcome out{};
    // Within a loop the x move ends at 0.7 s, where the callback and the zero-length move both
    // fall. The joined scale also starts at 0.7 s and runs until 1.3 s, outlasting the wait that
    // ends at 1.0 s, so the last move starts at 1.3 s and the loop takes 1.7 s. With the delay the
    // whole is over at 0.15 + 3 * 1.7 = 5.25 s.
    Sequence::Create()
        .Append(Tween::LocalMoveX(t, 4, 0.7f))
        .AppendCallback([&] { ++out.callbacks; })
        .Append(Tween::LocalMoveY(t, 3, 0).OnComplete([&] { ++out.zeroSteps; }))
        .AppendInterval(0.3f)
        .Join(Tween::Scale(t, 2, 0.6f).SetEase(Ease::OutBounce))
        .Append(Tween::LocalMove(t, {0, 0, 0}, 0.4f).SetEase(Ease::InOutQuad))
        .SetLoops(3)
        .SetDelay(0.15f)
        .OnComplete([&] { ++out.completions; });
    for (float dt : frames) {
        if (runtime.TimeNow() >= seconds - 1e-6) break;
        // The last frame is cut to the time that remains, so runs with different frame lengths
        // stop at the same moment and can be compared.
        runtime.Frame(std::min(dt, static_cast<float>(seconds - runtime.TimeNow())));
    }
    out.x = t.LocalPosition().x;
    out.y = t.LocalPosition().y;
    out.scale = t.LocalScale().x;
    return out;
}
}  // namespace

TEST(SequenceTiming, ALongFrameEndsWhereManyShortOnesDo) {
    // Both lists last longer than the 6 s needed, 7 s and about 27 s, so a run is ended by its
    // time and not by running out of frames.
    std::vector<float> shortFrames(700, 0.01f), uneven;
    for (int i = 0; uneven.size() < 700; ++i) uneven.push_back(i % 3 == 0 ? 0.11f : 0.003f);
    for (bool toTheEnd : {false, true}) {
        // A loop takes 1.7 s after a delay of 0.15 s: at 3 s the second loop is 1.15 s in; at 6 s
        // all three are over.
        const double seconds = toTheEnd ? 6 : 3;
        // The reference run covers the whole time in a single frame, so loop ends, callbacks and
        // the zero-length step all have to be worked through inside it.
        Outcome a = RunSequence({static_cast<float>(seconds)}, seconds);
        Outcome b = RunSequence(shortFrames, seconds), c = RunSequence(uneven, seconds);
        for (const Outcome& o : {b, c}) {
            EXPECT_NEAR(o.x, a.x, 2e-3) << toTheEnd;
            EXPECT_NEAR(o.y, a.y, 2e-3) << toTheEnd;
            EXPECT_NEAR(o.scale, a.scale, 2e-3) << toTheEnd;
            EXPECT_EQ(o.callbacks, a.callbacks) << toTheEnd;
            EXPECT_EQ(o.zeroSteps, a.zeroSteps) << toTheEnd;
            EXPECT_EQ(o.completions, a.completions) << toTheEnd;
        }
        // The callback and the zero-length step come 0.7 s into a loop. At 3 s the second loop is
        // already past that point, hence 2.
        EXPECT_EQ(a.callbacks, toTheEnd ? 3 : 2);
        EXPECT_EQ(a.zeroSteps, toTheEnd ? 3 : 2);
        EXPECT_EQ(a.completions, toTheEnd ? 1 : 0);
        if (toTheEnd) {
            // The last move brings x and y back to 0, but nothing in the loop undoes the scale, so
            // it stays at 2.
            EXPECT_EQ(Vector3(a.x, a.y, a.scale), Vector3(0, 0, 2));
        }
    }
}

TEST_F(SequenceTest, KillAndPauseActOnTheWholeSequence) {
    int completions = 0, callbacks = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMoveX(T(), 4, 1).SetEase(Ease::Linear))
                       .AppendCallback([&] { ++callbacks; })
                       .Append(Tween::LocalMoveX(T(), 0, 1).SetEase(Ease::Linear))
                       .OnComplete([&] { ++completions; });
    Step(1, 0.5f);
    seq.Pause();
    Step(4, 0.5f);
    // Still the value from 0.5 s: the two seconds spent paused do not count.
    EXPECT_FLOAT_EQ(X(), 2);
    seq.Play();
    Step(1, 0.75f);  // past the callback and a quarter into the move back
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_EQ(callbacks, 1);
    seq.Kill();
    Step(4, 0.5f);
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(seq.IsActive());

    // Kill with completion runs what is left, callbacks too, and then the completion.
    Sequence rest = Sequence::Create()
                        .Append(Tween::LocalMoveX(T(), 8, 1))
                        .AppendCallback([&] { ++callbacks; })
                        .Append(Tween::LocalMoveY(T(), 5, 1))
                        .OnComplete([&] { ++completions; });
    Step(1, 0.25f);
    rest.Kill(true);
    // The killed sequence left x at 3. Finishing this one sets both end values, although the y
    // move had not begun when Kill was called.
    EXPECT_EQ(T().LocalPosition(), Vector3(8, 5, 0));
    EXPECT_EQ(callbacks, 2);
    // The one completion is from this sequence; the first was killed without any.
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTest, ASequenceDiesWithATargetOfAnyOfItsParts) {
    auto* coin = engine::GameObject::Create("Coin");
    int callbacks = 0, completions = 0;
    Sequence seq = Sequence::Create()
                       .Append(Tween::LocalMoveX(T(), 4, 1))
                       .Append(Tween::LocalMoveX(coin->transform(), 4, 1))
                       .AppendCallback([&] { ++callbacks; })
                       .OnComplete([&] { ++completions; });
    Step(1, 0.5f);
    // The coin's own part would start only at 1 s, yet losing its target already ends the sequence
    // during the x move.
    engine::Destroy(*coin);
    Step(1, 0.25f);
    float x = X();
    EXPECT_FALSE(seq.IsActive());
    // Four seconds, twice the length of the sequence, so a surviving part or callback would have
    // shown.
    Step(8, 0.5f);
    EXPECT_EQ(X(), x);  // the surviving target is left where it was
    EXPECT_EQ(callbacks + completions, 0);
    EXPECT_EQ(rt->Get<engine::TweenSystem>().ActiveCount(), 0);
}

TEST_F(SequenceTest, ASequenceTakesOnlyFreshTweensBeforeItStarts) {
    auto running = Tween::LocalMoveY(T(), 4, 1);
    // One frame is enough to make the tween no longer fresh, which is why Append turns it down.
    Step(1, 0.25f);
    Sequence seq = Sequence::Create().Append(running).AppendInterval(1);
    EXPECT_TRUE(engine::Debug::Contains("can join a sequence"));
    Step(1, 0.25f);
    seq.Append(Tween::LocalMoveX(T(), 4, 1));
    EXPECT_TRUE(engine::Debug::Contains("no new parts once it has started"));
    // Only the interval counts; neither refused tween added its second.
    EXPECT_FLOAT_EQ(seq.Duration(), 1);
    EXPECT_TRUE(running.IsPlaying());  // refused, it runs on its own
}

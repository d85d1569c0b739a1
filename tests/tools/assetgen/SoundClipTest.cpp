// Every sound the game ships: a moderate peak, no offset, no click at either end, and loops whose
// end flows into their start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "assetgen/SoundClip.h"

namespace {

double MeanStep(const assetgen::synth::Samples& s) {
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::fabs(s[i] - s[i - 1]);
    return sum / static_cast<double>(s.size() - 1);
}

}  // namespace

TEST(AssetgenSounds, EveryClipIsCleanAndModerate) {
    auto clips = assetgen::MakeSoundClips();
    ASSERT_GE(clips.size(), 11u);
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        const auto& s = clip.samples;
        ASSERT_GT(clip.rate, 0);
        ASSERT_GE(s.size(), static_cast<size_t>(clip.rate / 25)) << "at least 40 ms";
        EXPECT_EQ(assetgen::synth::kRate % clip.rate, 0) << "a whole fraction of the synthesis rate";
        float seconds = static_cast<float>(s.size()) / static_cast<float>(clip.rate);
        if (clip.loops) {
            EXPECT_GE(seconds, 1.0f);
        } else {
            EXPECT_LE(seconds, 2.5f);
        }

        float peak = 0;
        double sum = 0;
        for (float v : s) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            sum += v;
        }
        EXPECT_NEAR(20 * std::log10(peak), -3.0, 0.05);
        EXPECT_LT(std::fabs(sum / static_cast<double>(s.size())), 0.005);  // no offset

        if (clip.loops) {
            // Wrapping from the last sample to the first is no bigger a step than the clip takes anyway.
            EXPECT_LE(std::fabs(s.back() - s.front()), 4 * MeanStep(s) + 1e-4);
        } else {
            EXPECT_LT(std::fabs(s.front()), 1e-3f);
            EXPECT_LT(std::fabs(s.back()), 1e-3f);
            // The sound itself starts at once: something is heard within the first 30 ms.
            float early = 0;
            for (size_t i = 0; i < static_cast<size_t>(0.03f * clip.rate); ++i) early = std::max(early, std::fabs(s[i]));
            EXPECT_GT(early, 0.05f);
        }
    }
}

TEST(AssetgenSounds, ClipsAreTheSameOnEveryRun) {
    auto a = assetgen::MakeSoundClips(), b = assetgen::MakeSoundClips();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].samples, b[i].samples) << a[i].name;
}

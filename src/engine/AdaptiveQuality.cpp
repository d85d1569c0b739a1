/*
 * Counts slow frames in windows of thirty and moves an index along kLadder, down on too many
 * misses, up after enough calm windows. Feed decides, while Move switches the step, records the
 * reason and clears the counters. Nothing outside the object changes until a caller passes
 * Current() to Apply.
 */
#include "engine/AdaptiveQuality.h"

#include <algorithm>
#include <cstdio>

#include "engine/Application.h"
#include "engine/render/Renderer.h"

namespace engine {

AdaptiveQuality::AdaptiveQuality(double budgetMs, int startQuality)
    : budgetMs_(budgetMs), step_(startQuality >= 2 ? 0 : 1) {}

// The step and the wait held in windowsToStepUp_ survive; only the counts go.
void AdaptiveQuality::Restart() {
    frames_ = misses_ = slowForHeadroom_ = 0;
    calmWindows_ = 0;
}

bool AdaptiveQuality::Feed(double ms) {
    ++frames_;
    if (ms > budgetMs_) ++misses_;
    // With the default budget of about 16.7 ms the headroom line lies at 10 ms, so a 12 ms frame
    // is no miss yet spoils the window for a step up.
    if (ms > budgetMs_ * kHeadroom) ++slowForHeadroom_;
    const int last = static_cast<int>(kLadder.size()) - 1;
    // Down as soon as a window shows it, without waiting for the window's end.
    if (misses_ > kMissesToStepDown && step_ < last) {
        // A step up taken back right away: the next try waits twice as long.
        if (steppedUpFrom_ == step_ + 1) windowsToStepUp_ = std::min(windowsToStepUp_ * 2, 64);
        Move(step_ + 1, "over");
        return true;
    }
    if (frames_ < kWindow) return false;
    calmWindows_ = slowForHeadroom_ == 0 ? calmWindows_ + 1 : 0;
    frames_ = misses_ = slowForHeadroom_ = 0;
    if (calmWindows_ >= windowsToStepUp_ && step_ > 0) {
        Move(step_ - 1, "headroom");
        // Move has already changed step_, so this names the step just left: going from 2 to 1
        // stores 2.
        steppedUpFrom_ = step_ + 1;
        return true;
    }
    return false;
}

void AdaptiveQuality::Move(int to, const char* why) {
    const Step from = Current();
    const int misses = misses_, frames = frames_;
    step_ = to;
    const Step& now = Current();
    char line[160];
    if (std::string(why) == "over")
        std::snprintf(line, sizeof line,
                      "quality %d at scale %.2g -> quality %d at scale %.2g (%d of %d frames over %.1f ms)",
                      from.quality, from.worldScale, now.quality, now.worldScale, misses, frames, budgetMs_);
    else
        std::snprintf(line, sizeof line,
                      "quality %d at scale %.2g -> quality %d at scale %.2g (%d windows of frames under %.1f ms)",
                      from.quality, from.worldScale, now.quality, now.worldScale, calmWindows_, budgetMs_ * kHeadroom);
    lastChange_ = line;
    Restart();
}

void AdaptiveQuality::Apply(const Step& step, Renderer* renderer) {
    QualitySettings::SetQualityLevel(step.quality);
    if (renderer) renderer->SetWorldScale(step.worldScale);
}

}  // namespace engine

#pragma once
// Quality that follows the device: fed the time of each frame of play, it steps the drawing down
// when the frames miss their budget over a short window (quality 2, then quality 1, then the
// world at 0.75 and then 0.5 of the screen's resolution; the 2D layers always at full) and back
// up when they have clear headroom. Hysteresis keeps it from flickering: a step up needs frames
// well under the budget for longer than a step down needs misses, and a step up that had to be
// taken back waits twice as long before it is tried again.
#include <array>
#include <string>

namespace engine {

class Renderer;

class AdaptiveQuality {
public:
    struct Step {
        int quality;
        float worldScale;
    };
    /// From the richest to the cheapest.
    static constexpr std::array<Step, 4> kLadder{{{2, 1.0f}, {1, 1.0f}, {1, 0.75f}, {1, 0.5f}}};
    /// Frames looked at together.
    static constexpr int kWindow = 30;
    /// A window with more than this many frames over the budget steps down.
    static constexpr int kMissesToStepDown = 6;
    /// Frames this far under the budget, a whole window of them at least kWindowsToStepUp times in
    /// a row, step up.
    static constexpr double kHeadroom = 0.6;
    static constexpr int kWindowsToStepUp = 4;

    /// Starts at the step of the ladder with this quality at full resolution (quality 2 or 1).
    explicit AdaptiveQuality(double budgetMs = 1000.0 / 60.0, int startQuality = 1);

    /// One frame of play took `ms`. True when the step changed (read Current()).
    bool Feed(double ms);
    /// Forgets the frames seen (after a pause, a load): the next window starts afresh.
    void Restart();

    int StepIndex() const { return step_; }
    const Step& Current() const { return kLadder[static_cast<size_t>(step_)]; }
    double BudgetMs() const { return budgetMs_; }
    /// What the last change was, for the log: "quality 2 -> 1 at scale 1 (9 of 30 frames over 16.7 ms)".
    const std::string& LastChange() const { return lastChange_; }

    /// Puts `step` into effect: the quality level, and the world's scale on `renderer` (if any).
    static void Apply(const Step& step, Renderer* renderer);

private:
    void Move(int to, const char* why);

    double budgetMs_;
    int step_ = 1;
    int frames_ = 0, misses_ = 0, slowForHeadroom_ = 0;
    int calmWindows_ = 0;
    // Windows of headroom needed before the next step up; doubled when one is taken back.
    int windowsToStepUp_ = kWindowsToStepUp;
    int steppedUpFrom_ = -1;
    std::string lastChange_;
};

}  // namespace engine

#pragma once
// How a looping tween begins its next loop.
namespace engine {

enum class LoopType {
    /// Back to the start value and over again.
    Restart,
    /// Forth, then back: every second loop runs from the end value to the start value.
    Yoyo,
    /// The same change again from where the last loop ended: a spin keeps turning.
    Incremental,
};

}  // namespace engine

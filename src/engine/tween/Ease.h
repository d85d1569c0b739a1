#pragma once
// Easing curves: how a tween's progress over its duration maps to progress of its value.
// Out-quad is the default of every tween that names none.
namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// Eased progress for time progress t in [0, 1] (clamped). Every curve gives 0 at 0 and 1 at 1;
/// the back curves overshoot (OutBack peaks near 1.1), the bounce curves touch 1 several times.
float Evaluate(Ease ease, float t);

}  // namespace engine

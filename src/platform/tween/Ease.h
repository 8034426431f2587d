#pragma once
#include <cstdint>

namespace lumo {

// The shape of a tween's progress over its duration: how far along (0 at the start, 1 at the end)
// the value is at each point in time. Back and Elastic overshoot past 0 or 1 on their way.
enum class Ease : uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// What a tween eases with unless told otherwise: fast at first, settling gently.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The knobs of the eases that have them; the others ignore these.
struct EaseParams {
    float overshoot = 1.70158f; // Back: how far past the end it swings (1.70158 overshoots by about 10%)
    float amplitude = 1.0f;     // Elastic: height of the swings (values below 1 read as 1)
    float period = 0.3f;        // Elastic: length of one swing, as a fraction of the duration
};

// The eased progress at `t` (clamped to 0..1); 0 at t = 0 and 1 at t = 1 for every ease.
float EvaluateEase(Ease ease, float t);
float EvaluateEase(Ease ease, float t, const EaseParams& params);

} // namespace lumo

#include "platform/sdl/RasterSizing.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Rounding noise in a transform (1.0000001) must not push a picture at rest to the next step.
constexpr float kStepTolerance = 1e-3f;
constexpr float kSmallestScale = 1.0f / 256.0f; // a step itself: 2^(-32/4)

int WholePixels(float pixels, int maxSide) {
    // A side that is a whole number up to float noise stays that number.
    const float rounded = std::ceil(pixels - 1e-3f);
    return std::clamp(static_cast<int>(std::min(rounded, 1e9f)), 1, std::max(maxSide, 1));
}

} // namespace

float RasterSizing::StepUp(float scale) {
    if (!std::isfinite(scale) || scale <= kSmallestScale) return kSmallestScale;
    const float k = std::ceil(std::log2(scale) * kStepsPerOctave - kStepTolerance);
    return std::exp2(k / kStepsPerOctave);
}

PixelSize RasterSizing::RasterSize(Vector2 restPixels, Vector2 drawnPixels, int maxSide) {
    const bool restKnown = restPixels.x > 0.0f && restPixels.y > 0.0f && std::isfinite(restPixels.x) &&
                           std::isfinite(restPixels.y);
    if (!restKnown) {
        const float side = std::isfinite(drawnPixels.x) ? drawnPixels.x : 1.0f;
        const float other = std::isfinite(drawnPixels.y) ? drawnPixels.y : 1.0f;
        return {WholePixels(std::max(side, 1.0f), maxSide), WholePixels(std::max(other, 1.0f), maxSide)};
    }
    const float sx = std::isfinite(drawnPixels.x) ? std::abs(drawnPixels.x) / restPixels.x : 1.0f;
    const float sy = std::isfinite(drawnPixels.y) ? std::abs(drawnPixels.y) / restPixels.y : 1.0f;
    float step = StepUp(std::max(sx, sy));
    // A picture that would outgrow the largest bitmap is capped as a whole, keeping its shape.
    const float longest = std::max(restPixels.x, restPixels.y) * step;
    if (longest > static_cast<float>(maxSide)) step *= static_cast<float>(maxSide) / longest;
    return {WholePixels(restPixels.x * step, maxSide), WholePixels(restPixels.y * step, maxSide)};
}

} // namespace lumo

#pragma once
#include "platform/Math.h"

namespace lumo {

// A picture's size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// Picks the pixel size an SVG is rasterised at for the size it is drawn at. Sizes go up in steps
// of a quarter octave from the picture's resting size (its own size at the window's scale), so a
// picture at rest is pixel-exact, a tweened scale re-rasterises only when it crosses a step, and
// a bitmap is only ever scaled down (by less than one step), never up. Stateless.
class RasterSizing {
public:
    static constexpr float kStepsPerOctave = 4.0f;
    static constexpr int kMaxSide = 4096; // no bitmap side grows past this

    // The smallest step (2^(k/4), k whole) at or above `scale`; scale 1 is a step itself.
    static float StepUp(float scale);
    // The bitmap size for a picture whose resting size is `restPixels`, drawn covering
    // `drawnPixels`. Keeps the resting proportions; each side at least 1 and at most `maxSide`.
    static PixelSize RasterSize(Vector2 restPixels, Vector2 drawnPixels, int maxSide = kMaxSide);
};

} // namespace lumo

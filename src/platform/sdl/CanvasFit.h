#pragma once
#include "platform/Math.h"

namespace lumo {

// How the 720 x 1280 design canvas sits in a window's real output pixels: scaled to fit whole,
// centred, with bars on the two sides it does not fill. World positions (origin at the canvas
// centre, y up) map to pixels (origin top-left, y down) and back. A plain value the renderer and
// the input mapping each keep for the current output size.
class CanvasFit {
public:
    static constexpr float kCanvasWidth = 720.0f;
    static constexpr float kCanvasHeight = 1280.0f;

    CanvasFit() = default;
    // The fit for an output of `pixelWidth` x `pixelHeight`; an empty output gives scale 0.
    CanvasFit(int pixelWidth, int pixelHeight);

    Vector2 WorldToPixel(Vector2 world) const;
    Vector2 PixelToWorld(Vector2 pixel) const;
    // A point in window coordinates (what mouse events carry; smaller than pixels on a high-DPI
    // screen) to world units, for a window of `windowWidth` x `windowHeight`.
    Vector2 WindowToWorld(Vector2 point, int windowWidth, int windowHeight) const;
    // A world rectangle as the pixel rectangle it covers (x, y of its top-left corner, y down).
    Rect WorldRectToPixels(const Rect& world) const;

    float Scale() const { return scale; }             // pixels per canvas unit
    const Rect& CanvasPixels() const { return canvas; } // the canvas in pixels (top-left, y down)
    int OutputWidth() const { return outputWidth; }
    int OutputHeight() const { return outputHeight; }

private:
    int outputWidth = 0;
    int outputHeight = 0;
    float scale = 0.0f;
    Rect canvas; // whole pixels, so the canvas edges stay sharp
};

} // namespace lumo

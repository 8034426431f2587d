#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Transform.h"

#include <array>
#include <string>
#include <vector>

namespace lumo {

// One corner of a textured triangle: world position (canvas units), texture coordinate (0..1,
// v down), colour tint.
struct RenderVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

// Measures text for layout; the backend's fonts implement it.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    virtual float MeasureWidth(const std::string& utf8, float pixelSize, bool bold) = 0;
    virtual float Ascent(float pixelSize) = 0;
    virtual float Descent(float pixelSize) = 0;
    virtual float LineHeight(float pixelSize) = 0;
};

// What the engine draws with. Positions are world (canvas) units: the canvas is 720 x 1280 with
// its origin at the centre and y up; the backend maps them to the window's real pixels, so
// pictures and text are rasterised at the size they appear. One renderer per window, owned by the
// platform driver; the headless backend's renderer draws nothing.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void BeginFrame(Color clear) = 0;
    virtual void EndFrame() = 0; // presents

    // A picture (a path under data/, SVG or PNG) on a quad given by its world corners
    // (lower-left, upper-left, upper-right, lower-right); `uv` picks a part of the picture.
    virtual void DrawImage(const std::string& image, const std::array<Vector2, 4>& corners, Color tint,
                           Rect uv = {0.0f, 0.0f, 1.0f, 1.0f}) = 0;
    // Triangles (three vertices each) of one picture; an empty image name draws flat colour.
    virtual void DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) = 0;
    // One run of text with its baseline starting at the origin of `toWorld` (units: canvas).
    virtual void DrawText(const std::string& utf8, float pixelSize, bool bold, Color color, const Affine2D& toWorld) = 0;
    // Clips what follows to a world rectangle (axis-aligned on screen); pushes intersect.
    virtual void PushClip(const Rect& worldRect) = 0;
    virtual void PopClip() = 0;

    // The picture's own width and height (an SVG's width and height attributes); {0,0} if unknown.
    virtual Vector2 ImageSize(const std::string& image) = 0;
    virtual TextMeasurer& Text() = 0;
};

} // namespace lumo

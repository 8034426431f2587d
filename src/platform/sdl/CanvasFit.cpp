#include "platform/sdl/CanvasFit.h"

#include <algorithm>
#include <cmath>

namespace lumo {

CanvasFit::CanvasFit(int pixelWidth, int pixelHeight)
    : outputWidth(std::max(pixelWidth, 0)), outputHeight(std::max(pixelHeight, 0)) {
    const float w = static_cast<float>(outputWidth);
    const float h = static_cast<float>(outputHeight);
    scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    const float width = kCanvasWidth * scale;
    const float height = kCanvasHeight * scale;
    // The bars split evenly; the canvas starts on a whole pixel so its edges do not blur.
    canvas = {std::floor((w - width) * 0.5f), std::floor((h - height) * 0.5f), width, height};
}

Vector2 CanvasFit::WorldToPixel(Vector2 world) const {
    return {canvas.x + (world.x + kCanvasWidth * 0.5f) * scale,
            canvas.y + (kCanvasHeight * 0.5f - world.y) * scale};
}

Vector2 CanvasFit::PixelToWorld(Vector2 pixel) const {
    if (scale <= 0.0f) return {};
    return {(pixel.x - canvas.x) / scale - kCanvasWidth * 0.5f,
            kCanvasHeight * 0.5f - (pixel.y - canvas.y) / scale};
}

Vector2 CanvasFit::WindowToWorld(Vector2 point, int windowWidth, int windowHeight) const {
    // A high-DPI window reports events in points; the output has more pixels than that.
    const float sx = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0f;
    return PixelToWorld({point.x * sx, point.y * sy});
}

Rect CanvasFit::WorldRectToPixels(const Rect& world) const {
    const Vector2 topLeft = WorldToPixel({world.x, world.y + world.height});
    return {topLeft.x, topLeft.y, world.width * scale, world.height * scale};
}

} // namespace lumo

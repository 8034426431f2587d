#pragma once
#include "platform/render/Renderer.h"

namespace lumo {

// Measures text without a font, from average proportions of a sans-serif face: what labels lay
// out with when the interface runs with no renderer at all. Owned by the UiSystem.
class RoughTextMeasurer : public TextMeasurer {
public:
    float MeasureWidth(const std::string& utf8, float pixelSize, bool bold) override;
    float Ascent(float pixelSize) override;
    float Descent(float pixelSize) override;
    float LineHeight(float pixelSize) override;
};

} // namespace lumo

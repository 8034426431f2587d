#pragma once
#include <string_view>

namespace lumo {

// What the text layout needs to know about a font, in pixels. The backend's fonts implement it
// (SDL2_ttf on the desktop); tests use a fake. Owned by the backend; the layout only borrows it
// for one call. Not const: a font may open a face at a new size the first time it is asked.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // Advance width of the UTF-8 string drawn as one run.
    virtual float MeasureWidth(std::string_view utf8, float pixelSize, bool bold) = 0;
    // Distance from the baseline up to the top of the tallest glyphs.
    virtual float Ascent(float pixelSize) = 0;
    // Distance from the baseline down to the bottom of the lowest glyphs (a positive number).
    virtual float Descent(float pixelSize) = 0;
    // Distance from one baseline to the next.
    virtual float LineHeight(float pixelSize) = 0;
};

} // namespace lumo

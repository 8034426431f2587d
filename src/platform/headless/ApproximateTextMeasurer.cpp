/*
 * Estimates text measurements as fixed proportions of the pixel size, with width also scaled by
 * the character count.
 */
#include "platform/headless/ApproximateTextMeasurer.h"

#include <cmath>

namespace lumo {
namespace {

// A NaN, infinite or negative size becomes 0, so every measurement is then 0.
float Size(float pixelSize) { return std::isfinite(pixelSize) && pixelSize > 0.0f ? pixelSize : 0.0f; }

} // namespace

int ApproximateTextMeasurer::CountCharacters(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) {
        // Continuation bytes look like 10xxxxxx. The two bytes C3 A9 count as one character.
        if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
    }
    return count;
}

float ApproximateTextMeasurer::MeasureWidth(const std::string& utf8, float pixelSize, bool /*bold*/) {
    return static_cast<float>(CountCharacters(utf8)) * kCharacterWidth * Size(pixelSize);
}

float ApproximateTextMeasurer::Ascent(float pixelSize) { return kAscent * Size(pixelSize); }
float ApproximateTextMeasurer::Descent(float pixelSize) { return kDescent * Size(pixelSize); }
float ApproximateTextMeasurer::LineHeight(float pixelSize) { return kLineHeight * Size(pixelSize); }

} // namespace lumo

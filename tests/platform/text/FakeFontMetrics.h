#pragma once
#include "platform/text/FontMetrics.h"

#include <string_view>

namespace lumo {

// A monospace font for layout tests: at size 20 every code point is 10 px wide, the ascent is 16,
// the descent 4 and the line height 24; everything scales with the size. Bold is as wide as
// regular unless a test sets `boldWidthPerPixel`.
class FakeFontMetrics : public FontMetrics {
public:
    float MeasureWidth(std::string_view utf8, float pixelSize, bool bold) override {
        return static_cast<float>(CodePoints(utf8)) * pixelSize * (bold ? boldWidthPerPixel : 0.5f);
    }
    float Ascent(float pixelSize) override { return pixelSize * 4.0f / 5.0f; }
    float Descent(float pixelSize) override { return pixelSize / 5.0f; }
    float LineHeight(float pixelSize) override { return pixelSize * 6.0f / 5.0f; }

    float boldWidthPerPixel = 0.5f; // width of one bold character per pixel of size

private:
    // Counted by lead bytes, independently of the code under test.
    static int CodePoints(std::string_view utf8) {
        int count = 0;
        for (const char c : utf8) {
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++count;
        }
        return count;
    }
};

} // namespace lumo

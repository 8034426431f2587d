#pragma once
#include "platform/text/FontMetrics.h"

namespace lumo {

class TextMeasurer;

// Lets the text layout measure through the renderer's fonts: forwards FontMetrics to a
// TextMeasurer. Borrows the measurer for as long as it lives (one layout).
class TextMeasurerMetrics : public FontMetrics {
public:
    explicit TextMeasurerMetrics(TextMeasurer& measurer) : fonts(measurer) {}

    float MeasureWidth(std::string_view utf8, float pixelSize, bool bold) override;
    float Ascent(float pixelSize) override;
    float Descent(float pixelSize) override;
    float LineHeight(float pixelSize) override;

private:
    TextMeasurer& fonts;
};

} // namespace lumo

/*
 * Forwards the text layout's measurements to the borrowed renderer fonts, which must outlive this
 * object; each width query copies its view into a std::string first.
 */
#include "platform/ui/TextMeasurerMetrics.h"

#include "platform/render/Renderer.h"

#include <string>

namespace lumo {

float TextMeasurerMetrics::MeasureWidth(std::string_view utf8, float pixelSize, bool bold) {
    return fonts.MeasureWidth(std::string(utf8), pixelSize, bold);
}

float TextMeasurerMetrics::Ascent(float pixelSize) { return fonts.Ascent(pixelSize); }
float TextMeasurerMetrics::Descent(float pixelSize) { return fonts.Descent(pixelSize); }
float TextMeasurerMetrics::LineHeight(float pixelSize) { return fonts.LineHeight(pixelSize); }

} // namespace lumo

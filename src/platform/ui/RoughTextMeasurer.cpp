#include "platform/ui/RoughTextMeasurer.h"

#include "platform/text/Utf8.h"

namespace lumo {
namespace {

// Average advance of a character of a sans-serif face, in ems; bold runs a little wider.
constexpr float kAdvance = 0.55f;
constexpr float kBoldAdvance = 0.6f;

} // namespace

float RoughTextMeasurer::MeasureWidth(const std::string& utf8, float pixelSize, bool bold) {
    const auto characters = static_cast<float>(Utf8::CountCharacters(utf8));
    return characters * pixelSize * (bold ? kBoldAdvance : kAdvance);
}

float RoughTextMeasurer::Ascent(float pixelSize) { return pixelSize * 0.93f; }
float RoughTextMeasurer::Descent(float pixelSize) { return pixelSize * 0.25f; }
float RoughTextMeasurer::LineHeight(float pixelSize) { return pixelSize * 1.36f; }

} // namespace lumo

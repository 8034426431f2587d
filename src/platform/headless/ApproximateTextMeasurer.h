#pragma once
#include "platform/render/Renderer.h"

namespace lumo {

// Text measured without any font: every character 0.55 of the size wide. The headless backend
// falls back to it when no font is installed, so layouts still come out close. Stateless.
class ApproximateTextMeasurer : public TextMeasurer {
public:
    static constexpr float kCharacterWidth = 0.55f; // of the size, per character
    static constexpr float kAscent = 0.8f;
    static constexpr float kDescent = 0.2f;
    static constexpr float kLineHeight = 1.2f;

    float MeasureWidth(const std::string& utf8, float pixelSize, bool bold) override;
    float Ascent(float pixelSize) override;
    float Descent(float pixelSize) override;
    float LineHeight(float pixelSize) override;

    // Characters in UTF-8 text (bytes that do not continue a sequence).
    static int CountCharacters(const std::string& utf8);
};

} // namespace lumo

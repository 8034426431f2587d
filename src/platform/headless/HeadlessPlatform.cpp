/*
 * Drives an engine frame by frame without a window, wrapping each step in the renderer's begin and
 * end. Advance splits a span of time into such frames, and MakeMeasurer decides once, at
 * construction, how text is measured.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/Log.h"
#include "platform/headless/ApproximateTextMeasurer.h"
#include "platform/sdl/SdlFonts.h"

#include <cmath>

namespace lumo {
namespace {

// Below this a remaining slice of time is float noise, not a frame.
constexpr double kSmallestFrame = 1e-9;

} // namespace

// realFonts must stay declared before drawing: members initialise in that order, and MakeMeasurer
// writes the flag while drawing is being built.
HeadlessPlatform::HeadlessPlatform(Engine& engine, const HeadlessPlatformOptions& options)
    : driven(engine), drawing(options.dataFolder, MakeMeasurer(options, realFonts)) {}

std::unique_ptr<TextMeasurer> HeadlessPlatform::MakeMeasurer(const HeadlessPlatformOptions& options, bool& real) {
    real = false;
    if (!options.realFontMetrics) return std::make_unique<ApproximateTextMeasurer>();
    std::string error;
    std::unique_ptr<SdlFonts> fonts = SdlFonts::OpenDefault(error, options.fontQuery);
    if (!fonts) {
        Log::Info("Headless: " + error + "; text is measured approximately");
        return std::make_unique<ApproximateTextMeasurer>();
    }
    real = true;
    return fonts;
}

void HeadlessPlatform::RunFrame(double seconds) {
    drawing.BeginFrame({0.0f, 0.0f, 0.0f, 1.0f});
    // A negative or non-finite time still runs a frame, with zero seconds.
    driven.Step(std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0);
    drawing.EndFrame();
}

int HeadlessPlatform::Advance(double seconds, double frameSeconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) return 0;
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0.0) frameSeconds = kFrameSeconds;
    // Counted in whole frames first, so long waits do not gather rounding from repeated subtraction.
    const double whole = std::floor(seconds / frameSeconds + kSmallestFrame);
    // The tiny addition before the floor keeps a quotient just under a whole number from losing a
    // frame.
    int frames = 0;
    for (double i = 0; i < whole; i += 1.0) {
        RunFrame(frameSeconds);
        ++frames;
    }
    // For 1.0 s in 0.3 s frames, three whole frames leave 0.1 s, so four run. Rounding can make
    // this slightly negative, which the test below ignores.
    const double rest = seconds - whole * frameSeconds;
    if (rest > kSmallestFrame) {
        RunFrame(rest);
        ++frames;
    }
    return frames;
}

} // namespace lumo

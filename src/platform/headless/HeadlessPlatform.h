#pragma once
#include "platform/FileSystem.h"
#include "platform/headless/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/FontLocator.h"

#include <filesystem>

namespace lumo {

struct HeadlessPlatformOptions {
    std::filesystem::path dataFolder = FileSystem::DefaultGameDataFolder(); // picture sizes are read under it
    bool realFontMetrics = true;   // measure text with the installed font when there is one
    FontLocator::Query fontQuery = FontLocator::FontconfigQuery; // how that font is found
};

// The driver without a window, for tests, automation and simulation: the same scene, layout,
// tweens, routines and timers run frame by frame with a frame time the caller gives; drawing
// goes to a NullRenderer that only counts. Text is measured with the real font when one is
// installed (so layouts match the window), else approximately. The caller owns it, after the
// Engine it drives.
class HeadlessPlatform {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0; // the automation runner's frame

    explicit HeadlessPlatform(Engine& engine, const HeadlessPlatformOptions& options = {});

    // One frame of `seconds`: begin, engine step, end.
    void RunFrame(double seconds = kFrameSeconds);
    // Frames of `frameSeconds` until `seconds` have passed; the last one takes what remains.
    // Returns the frames run.
    int Advance(double seconds, double frameSeconds = kFrameSeconds);

    // True when text is measured with a real font.
    bool HasFontMetrics() const { return realFonts; }

    Input& input() { return events; }
    NullRenderer& renderer() { return drawing; }
    Engine& engine() { return driven; }

private:
    Engine& driven;   // stepped once per frame
    bool realFonts = false; // text measured with the installed font
    NullRenderer drawing;
    Input events;

    static std::unique_ptr<TextMeasurer> MakeMeasurer(const HeadlessPlatformOptions& options, bool& real);
};

} // namespace lumo

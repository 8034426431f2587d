// lumo-tower: the game's program. Until the play screen arrives it opens the developers' widget
// gallery (also with --gallery); with --headless it runs without a window, with --script it plays
// an automation script and exits 0 when every line passed, 1 when one failed.
#include "ProgramHost.h"
#include "ProgramOptions.h"

#include "devtools/gallery/GalleryScene.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/ui/UiSystem.h"

#include <cstdio>
#include <iostream>

#ifndef LUMO_VERSION
#define LUMO_VERSION "0.1.0"
#endif

namespace {

using namespace lumo;

int RunScript(const std::string& file, ProgramHost& host) {
    const std::optional<std::string> text = FileSystem::ReadTextFile(file);
    if (!text) {
        std::cerr << "lumo-tower: " << file << ": cannot be read\n";
        return 2;
    }
    std::string error;
    const auto commands = ScriptRunner::Parse(*text, &error);
    if (!commands) {
        std::cerr << "lumo-tower: " << file << ": " << error << '\n';
        return 2;
    }
    if (!ScriptRunner::Run(*commands, host, &error)) {
        std::cerr << "lumo-tower: " << file << ": " << error << '\n';
        return 1;
    }
    return 0;
}

int Run(const ProgramOptions& options) {
    const std::filesystem::path saveDir = options.saveDir.value_or(FileSystem::DefaultDataFolder().string());
    const std::filesystem::path dataDir = options.dataDir.value_or(FileSystem::DefaultGameDataFolder().string());
    Log::SetVerbose(options.verbose);
    Log::OpenFile(saveDir.string());
    Log::Info(std::string("lumo-tower ") + LUMO_VERSION + " starting; data in " + dataDir.string());

    Engine engine;
    ProgramClock clock(options.clock);
    clock.FollowRealTime(!options.script);
    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<HeadlessPlatform> headless;
    Renderer* renderer = nullptr;
    Input* input = nullptr;
    if (options.headless) {
        HeadlessPlatformOptions o;
        o.dataFolder = dataDir;
        headless = std::make_unique<HeadlessPlatform>(engine, o);
        renderer = &headless->renderer();
        input = &headless->input();
    } else {
        SdlPlatformOptions o;
        o.windowWidth = options.windowWidth;
        o.windowHeight = options.windowHeight;
        o.fullscreen = options.fullscreen;
        o.renderer.dataFolder = dataDir;
        std::string error;
        window = SdlPlatform::Create(engine, o, error);
        if (!window) {
            std::cerr << "lumo-tower: " << error << '\n'
                      << "(without a display, run it under xvfb-run, or use lumo-tower --headless --script FILE)\n";
            return 2;
        }
        renderer = &window->renderer();
        input = &window->input();
    }
    UiSystem ui(engine, *input, renderer);
    // The window driver opens and presents each frame itself.
    ui.managesFrames = headless != nullptr;
    PhysicsWorld physics(engine);
    std::unique_ptr<AudioDevice> audio = CreateAudioDevice(options.headless);
    audio->SetMuted(options.mute);

    GalleryScene gallery(dataDir, audio.get());
    engine.LoadScene(gallery);

    ProgramHost host(engine, ui, clock, window.get(), headless.get());
    if (options.script) {
        const int status = RunScript(*options.script, host);
        engine.SendQuit();
        return status;
    }
    if (headless) {
        std::cerr << "lumo-tower: --headless needs --script FILE to drive it\n";
        return 2;
    }
    while (window->RunFrame()) audio->Update(engine.time().unscaledDeltaTime);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<ProgramOptions> options =
        ProgramOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), &error);
    if (!options) {
        std::cerr << "lumo-tower: " << error << '\n';
        return 2;
    }
    if (options->help) {
        std::cout << ProgramOptions::Usage();
        return 0;
    }
    if (options->version) {
        std::cout << "lumo-tower " << LUMO_VERSION << '\n';
        return 0;
    }
    return Run(*options);
}

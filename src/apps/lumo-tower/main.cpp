// lumo-tower: the game's program. It shows the logo, then the loading screen, then the play scene;
// --gallery opens the developers' widget gallery instead. With --headless it runs without a
// window; with --script it plays an automation script (from the moment the play scene is live)
// and exits 0 when every line passed, 1 when one failed.
#include "GameServices.h"
#include "ProgramHost.h"
#include "ProgramOptions.h"
#include "StartupProblem.h"

#include "devtools/gallery/GalleryScene.h"
#include "economy/DataManager.h"
#include "economy/PreferenceKeys.h"
#include "economy/SkipTutorial.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/Log.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneList.h"
#include "presentation/GameClips.h"
#include "platform/sdl/SdlMessageWindow.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/UiSystem.h"
#include "scenes/LoadingScene.h"
#include "scenes/LogoScene.h"
#include "scenes/PlayScene.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#ifndef LUMO_VERSION
#define LUMO_VERSION "0.1.0"
#endif

namespace {

using namespace lumo;

// How long a script waits, in its own frames, for the logo and the loading screen to give way to
// the play scene (they take about 3.1 s; the rest is slack for a slow build).
constexpr double kPlaySceneWaitSeconds = 30.0;
constexpr const char* kPlaySceneName = "play";
constexpr const char* kWindowIcon = "art/app/lumo-tower.svg";
constexpr const char* kStartupBackground = "art/startup/background.svg";

// The longest script read: far beyond any written by hand, and a limit for an endless file.
constexpr std::uintmax_t kMaxScriptBytes = 4u << 20;

std::optional<std::vector<ScriptCommand>> ReadScript(const std::string& file, std::string* error) {
    const std::optional<std::string> text = FileSystem::ReadTextFile(file, kMaxScriptBytes, error);
    if (!text) return std::nullopt;
    return ScriptRunner::Parse(*text, error);
}

// The scenes in the order they follow each other. The play scene's recipe is made when the
// loading screen asks for it, so it gets the sound output opened after the first frame.
void ListScenes(SceneList& scenes, GameServices& services) {
    scenes.Add("logo", [&scenes] { return std::make_unique<LogoScene>(scenes, "loading"); });
    scenes.Add("loading", [&scenes] { return std::make_unique<LoadingScene>(scenes); });
    scenes.Add(kPlaySceneName, [&services] { return std::make_unique<PlayScene>(services.ForPlayScene()); });
}

// The save record as the game would write it now; null before the play scene has loaded it.
std::string SaveRecordJson() {
    const DataManager* data = DataManager::Instance();
    return data != nullptr ? data->localSave.ToJson() : std::string("null");
}

// The window or the headless backend, whichever the options ask for.
// Every picture of the play screen, at its own size, rasterised (or read from the disk cache) on
// worker threads while the logo plays, so the play scene's first frame finds them ready.
void PrewarmPlayPictures(SdlRenderer& renderer, const std::filesystem::path& dataDir) {
    std::vector<PrewarmRequest> requests;
    for (const char* folder : {"art/studios", "art/tower/skin-0", "art/ui", "art/icons", "art/figures"}) {
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(dataDir / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() != ".svg") continue;
            requests.push_back({std::filesystem::relative(it->path(), dataDir).generic_string(), 0, 0});
        }
    }
    renderer.Prewarm(requests);
}

struct Backend {
    std::unique_ptr<SdlPlatform> window;
    std::unique_ptr<HeadlessPlatform> headless;
    Renderer* renderer = nullptr;
    Input* input = nullptr;
};

std::optional<Backend> OpenBackend(Engine& engine, const ProgramOptions& options, const std::filesystem::path& dataDir) {
    Backend b;
    if (options.headless) {
        HeadlessPlatformOptions o;
        o.dataFolder = dataDir;
        b.headless = std::make_unique<HeadlessPlatform>(engine, o);
        b.renderer = &b.headless->renderer();
        b.input = &b.headless->input();
        return b;
    }
    SdlPlatformOptions o;
    o.windowWidth = options.windowWidth;
    o.windowHeight = options.windowHeight;
    o.fullscreen = options.fullscreen;
    o.iconPath = kWindowIcon;
    o.renderer.dataFolder = dataDir;
    // A window of another shape than the phone's shows the start-up sky beside the canvas.
    o.renderer.barPicture = kStartupBackground;
    std::string error;
    b.window = SdlPlatform::Create(engine, o, error);
    if (!b.window) {
        std::cerr << "lumo-tower: " << error << '\n'
                  << "(without a display, run it under xvfb-run, or use lumo-tower --headless --script FILE)\n";
        return std::nullopt;
    }
    b.renderer = &b.window->renderer();
    b.input = &b.window->input();
    return b;
}

// A script starts once the play scene is live: the logo and the loading screen run first, in the
// script's own frames.
int RunScript(const std::string& file, const std::vector<ScriptCommand>& commands, ProgramHost& host, bool game) {
    if (game && !host.AdvanceUntil([&host] { return host.LiveSceneName() == kPlaySceneName; }, kPlaySceneWaitSeconds)) {
        std::cerr << "lumo-tower: " << file << ": the play scene did not start within " << kPlaySceneWaitSeconds
                  << " s\n";
        return 1;
    }
    std::string error;
    const bool passed = ScriptRunner::Run(commands, host, &error);
    host.Quit();
    if (!passed) {
        std::cerr << "lumo-tower: " << file << ": " << error << '\n';
        return 1;
    }
    return 0;
}

// When the process started: the start-up figures in the log count from here.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();

long long MillisecondsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - since).count();
}

// Writes to the log when the loading screen came and when the play scene took over from it.
class StartupTimes {
public:
    void Frame(const std::string& liveScene) {
        if (liveScene == scene) return;
        scene = liveScene;
        if (scene == "loading") {
            loadingFrom = std::chrono::steady_clock::now();
            Log::Info("Loading screen live " + std::to_string(MillisecondsSince(kProcessStart)) + " ms after start");
        } else if (scene == kPlaySceneName && loadingFrom) {
            Log::Info("Play scene live " + std::to_string(MillisecondsSince(kProcessStart)) +
                      " ms after start; the loading screen took " + std::to_string(MillisecondsSince(*loadingFrom)) +
                      " ms");
        }
    }

private:
    std::string scene;
    std::optional<std::chrono::steady_clock::time_point> loadingFrom;
};

// The window's own loop: real time, until the window is closed. The sound output opens once the
// first frame is on screen.
int RunWindow(SdlPlatform& window, ProgramHost& host, GameServices& services, const ProgramOptions& options) {
    StartupTimes startup;
    while (window.RunFrame()) {
        if (services.audio() == nullptr) {
            Log::Info("First frame shown " + std::to_string(MillisecondsSince(kProcessStart)) + " ms after start");
            services.OpenAudio(false, options.mute);
            host.SetAudio(services.audio());
        }
        services.audio()->Update(window.engine().time().unscaledDeltaTime);
        services.TickNotifications();
        startup.Frame(host.LiveSceneName());
    }
    return 0;
}

// Tells the player why the game cannot start: stderr always, a message window too unless headless.
int Refuse(const StartupProblem& problem, const ProgramOptions& options) {
    SdlMessageWindow window;
    problem.Report(std::cerr, options.headless ? nullptr : &window);
    return 2;
}

// One game per save folder: a second one would overwrite the first one's progress when it quits.
// The hold is taken before the log or the store is opened, so a refused start touches neither.
std::unique_ptr<FolderLock> HoldSaveFolder(const std::filesystem::path& saveDir, const ProgramOptions& options) {
    FolderLock::Attempt attempt = FolderLock::Take(saveDir);
    if (attempt.outcome == FolderLock::Outcome::Busy) Refuse(StartupProblem::FolderInUse(saveDir), options);
    if (attempt.outcome == FolderLock::Outcome::Failed) {
        Refuse(StartupProblem::FolderUnusable(saveDir, attempt.error), options);
    }
    return std::move(attempt.lock);
}

int Run(const ProgramOptions& options) {
    const std::optional<std::filesystem::path> home = FileSystem::DefaultDataFolder();
    if (!options.saveDir && !home) {
        // Rather than leave the progress in whatever folder the game happened to start from.
        std::cerr << "lumo-tower: " << kNoDataFolder << '\n';
        return 2;
    }
    const std::filesystem::path saveDir = options.saveDir.value_or(home.value_or("").string());
    const std::filesystem::path dataDir = options.dataDir.value_or(FileSystem::DefaultGameDataFolder().string());
    // Kept until Run returns, after the services that write into the folder are gone.
    const std::unique_ptr<FolderLock> saveFolderHold = HoldSaveFolder(saveDir, options);
    if (!saveFolderHold) return 2;
    Log::SetVerbose(options.verbose);
    Log::OpenFile(saveDir.string());
    Log::Info(std::string("lumo-tower ") + LUMO_VERSION + " starting; data in " + dataDir.string());

    std::optional<std::vector<ScriptCommand>> commands;
    if (options.script) {
        std::string error;
        commands = ReadScript(*options.script, &error);
        if (!commands) {
            std::cerr << "lumo-tower: " << *options.script << ": " << error << '\n';
            return 2;
        }
    } else if (options.headless) {
        std::cerr << "lumo-tower: --headless needs --script FILE to drive it\n";
        return 2;
    }

    // Made before the engine: the scenes refer to the clock and the services until they are dropped.
    ProgramClock clock(options.clock);
    clock.FollowRealTime(!options.script);
    std::string error;
    StoreFailure failure = StoreFailure::None;
    const std::unique_ptr<GameServices> services = GameServices::Create(saveDir, dataDir, clock, &error, &failure);
    if (!services) {
        Log::Warning("Not starting: " + error);
        const std::filesystem::path storeFile = saveDir / GameServices::kStoreFileName;
        return Refuse(failure == StoreFailure::Full ? StartupProblem::DiskFull(storeFile)
                                                    : StartupProblem::StoreUnusable(storeFile, error),
                      options);
    }
    services->OpenDeveloperPanel(options.dev);
    // Before any scene exists, so the play scene (and its tutorial) reads the finished step.
    if (options.skipTutorial && !SkipTutorial(services->store())) {
        std::cerr << "lumo-tower: --skip-tutorial: the save store in " << saveDir.string() << " cannot be written\n";
        return 2;
    }

    Engine engine;
    std::optional<Backend> backend = OpenBackend(engine, options, dataDir);
    if (!backend) return 2;
    UiSystem ui(engine, *backend->input, backend->renderer);
    // The window driver opens and presents each frame itself.
    ui.managesFrames = backend->headless != nullptr;
    PhysicsWorld physics(engine);
    ProgramHost host(engine, ui, clock, backend->window.get(), backend->headless.get());
    host.stateJson = SaveRecordJson;
    host.tutorialStep = [&services]() -> std::optional<int32_t> {
        const PreferenceStore& store = services->store();
        if (!store.HasKey(PreferenceKeys::PREF_TUTORIAL_STATE)) return std::nullopt;
        return store.GetInt(PreferenceKeys::PREF_TUTORIAL_STATE);
    };
    // Due notifications go to the desktop's timers when it has them, else they are shown while
    // the game runs; a headless run only logs them.
    if (options.HandsNotificationsToDesktop()) services->HandNotificationsToDesktop();
    services->UseDesktopNotifications(!options.headless);
    host.afterFrame = [&services] { services->TickNotifications(); };

    SceneList scenes(engine);
    std::unique_ptr<GalleryScene> gallery;
    if (options.gallery) {
        // The gallery plays its sounds from the start.
        services->OpenAudio(options.headless, options.mute);
        gallery = std::make_unique<GalleryScene>(dataDir, services->audio());
        engine.LoadScene(*gallery);
    } else {
        // The sounds are made on a worker while the logo plays, and the loading screen builds as
        // much of the play scene a frame as fits in about half a frame.
        GameClips::PrepareInBackground();
        if (backend->window) PrewarmPlayPictures(backend->window->renderer(), dataDir);
        engine.loadBudgetSeconds = 0.030;
        ListScenes(scenes, *services);
        scenes.SwitchTo("logo");
    }

    int status = 0;
    if (commands) {
        // Headless there is nothing to wait for; with a window the first frame is shown first.
        if (backend->window) host.AdvanceFrame(ScriptRunner::kFrameSeconds);
        services->OpenAudio(options.headless, options.mute);
        host.SetAudio(services->audio());
        status = RunScript(*options.script, *commands, host, !options.gallery);
    } else {
        status = RunWindow(*backend->window, host, *services, options);
    }
    // The scenes go before the services and the window they refer to.
    engine.SetScene(nullptr);
    return status;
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

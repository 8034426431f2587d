// The desktop driver on the dummy video driver: events into Input, pause and focus around a
// minimised window (and no frames while it is), quitting, fullscreen keys, and the font error.
#include "platform/sdl/SdlPlatform.h"

#include "platform/Log.h"
#include "platform/headless/HeadlessPlatform.h"
#include "support/SdlTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

// Writes the application notices it hears.
class Notices : public Component {
public:
    // Holds a reference, so the vector must outlive this component. The fixture declares it before
    // the engine, which owns the scene, for that reason.
    explicit Notices(std::vector<std::string>& heard) : log(heard) {}
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
    // Counted apart from the notices, so that frames do not fill the list the tests compare.
    void Update() override { ++updates; }

    std::vector<std::string>& log;
    int updates = 0;
};

class SdlPlatformTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp opens a window.
    static void SetUpTestSuite() { UseDummyVideo(); }

    void SetUp() override {
        auto scene = std::make_unique<Scene>("s");
        // A plain pointer into the scene. It stays valid when the scene is handed to the engine,
        // because only the owning pointer moves and the objects stay where they are.
        notices = scene->root().AddChild("n")->AddComponent<Notices>(heard);
        engine.SetScene(std::move(scene));
        SdlPlatformOptions options;
        options.windowWidth = 360;
        options.windowHeight = 640;
        options.renderer.dataFolder = data.Path();
        options.renderer.cacheFolder.clear();
        std::string error;
        platform = SdlPlatform::Create(engine, options, error);
        ASSERT_TRUE(platform) << error;
        platform->RunFrame(); // the window's own start-up events
        // Drops whatever the start-up events reported, so each test compares against an empty
        // list.
        heard.clear();
    }

    void PushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        // Events carry the id of the real window, as SDL's own would, so they count as meant for
        // this platform.
        e.window.windowID = SDL_GetWindowID(platform->window());
        e.window.event = what;
        // SDL copies the event into its queue, so the local variable may go out of scope before
        // RunFrame reads it.
        SDL_PushEvent(&e);
    }

    void PushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(platform->window());
        e.key.keysym.sym = sym;
        // The modifier travels in the event itself, so no separate Alt key press has to be pushed.
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }

    // Members are destroyed in reverse order: the platform goes before the engine it was created
    // with, the engine with its scene before the list its component writes to, and the folder
    // last.
    TempFolder data;
    std::vector<std::string> heard;
    Notices* notices = nullptr;
    Engine engine;
    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, EachFrameStepsTheEngineWithTheMeasuredTime) {
    // Compared as differences, since SetUp has already run a frame.
    const int64_t before = engine.time().frameCount;
    const int updates = notices->updates;
    EXPECT_TRUE(platform->RunFrame());
    EXPECT_TRUE(platform->RunFrame());
    EXPECT_EQ(engine.time().frameCount, before + 2);
    EXPECT_EQ(notices->updates, updates + 2);
    EXPECT_GT(engine.time().unscaledDeltaTime, 0.0f);
}

TEST_F(SdlPlatformTest, MouseEventsArriveInCanvasUnits) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.windowID = SDL_GetWindowID(platform->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 180;
    e.button.y = 160;
    SDL_PushEvent(&e);
    platform->RunFrame();
    const std::vector<InputEvent> events = platform->input().Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    // The 720 x 1280 canvas is shown at half scale in this 360 x 640 window: 180 / 0.5 - 360 = 0
    // and 640 - 160 / 0.5 = 320.
    EXPECT_NEAR(events[0].position.x, 0.0f, 1e-3f);
    EXPECT_NEAR(events[0].position.y, 320.0f, 1e-3f);
}

TEST_F(SdlPlatformTest, MinimisedPausesAndStopsFramesUntilRestored) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(platform->RunFrame());
    EXPECT_TRUE(platform->IsMinimised());
    // Focus goes before the pause, and the restore below reports the reverse order, resume before
    // focus.
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause"}));
    const int64_t frames = engine.time().frameCount;
    EXPECT_TRUE(platform->RunFrame()); // waits on events, runs no frame
    EXPECT_TRUE(platform->RunFrame());
    EXPECT_EQ(engine.time().frameCount, frames);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED); // told twice: heard once
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    // Both queued events are handled in this one call, so the repeated minimise and the restore
    // add just two notices.
    EXPECT_TRUE(platform->RunFrame());
    EXPECT_FALSE(platform->IsMinimised());
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(platform->RunFrame());
    // Two calls were made since the restore was pushed but only one frame was added: the call that
    // handles the restore does not step the engine itself.
    EXPECT_EQ(engine.time().frameCount, frames + 1);
}

TEST_F(SdlPlatformTest, HiddenAndShownCountAsMinimisedAndRestored) {
    PushWindowEvent(SDL_WINDOWEVENT_HIDDEN);
    platform->RunFrame();
    PushWindowEvent(SDL_WINDOWEVENT_SHOWN);
    platform->RunFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(SdlPlatformTest, ClosingTheWindowQuitsOnce) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // SDL sends a quit event of its own when the last window closes, so both arriving together is
    // the usual case and must give a single notice.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    const int64_t frames = engine.time().frameCount;
    EXPECT_FALSE(platform->RunFrame());
    EXPECT_TRUE(platform->IsDone());
    // Once done, further calls keep returning false and do not repeat the notice.
    EXPECT_FALSE(platform->RunFrame());
    EXPECT_EQ(heard, (std::vector<std::string>{"quit"}));
    // The call that sees the quit steps no frame.
    EXPECT_EQ(engine.time().frameCount, frames);
}

// A game that answers close requests decides: the window stays while it asks, and ends once it
// accepts, with one quit notice whatever was requested before.
TEST_F(SdlPlatformTest, ClosingGoesToTheGamesAnswerFirst) {
    int requests = 0;
    // The lambda refers to a local counter while the engine belongs to the fixture and outlives
    // it, so the handler has to be cleared before the test returns.
    engine.quitRequest = [&requests] { ++requests; };
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_TRUE(platform->RunFrame());
    EXPECT_FALSE(platform->IsDone());
    // With a handler set, the close and the quit event each reach the game as a request, and
    // neither ends the program.
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(heard.empty());
    engine.AcceptQuit();
    EXPECT_FALSE(platform->RunFrame());
    EXPECT_TRUE(platform->IsDone());
    EXPECT_EQ(heard, (std::vector<std::string>{"quit"}));
    engine.quitRequest = nullptr;
}

TEST_F(SdlPlatformTest, QuitWhileMinimisedEndsTheProgram) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    platform->RunFrame();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A minimised platform runs no frames but still reads its events, so a quit is not held back
    // until the window is restored.
    EXPECT_FALSE(platform->RunFrame());
    EXPECT_EQ(heard.back(), "quit");
}

TEST_F(SdlPlatformTest, EscapeIsBackF12TheDeveloperKeyAndF11AndAltEnterToggleFullscreen) {
    // Read rather than assumed, so the test holds whichever mode the window starts in.
    const bool start = platform->IsFullscreen();
    PushKey(SDLK_F11);
    platform->RunFrame();
    EXPECT_NE(platform->IsFullscreen(), start);
    PushKey(SDLK_RETURN, KMOD_LALT);
    platform->RunFrame();
    EXPECT_EQ(platform->IsFullscreen(), start);
    PushKey(SDLK_RETURN); // Enter alone does nothing
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_F12);
    platform->RunFrame();
    EXPECT_EQ(platform->IsFullscreen(), start);
    const std::vector<InputEvent> events = platform->input().Take();
    // The input was not emptied between frames, so two events also prove that F11, Alt+Enter and
    // Enter alone reached the game as nothing.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Back);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::DeveloperPanel);
}

TEST_F(SdlPlatformTest, HeadlessTextMeasuresLikeTheWindow) {
    // Layouts made headless (scenario tests, automation) must match what the window shows.
    HeadlessPlatform headless(engine, {data.Path()});
    // Without a font there are no real measurements to compare, so the test is skipped rather than
    // failed.
    if (!headless.HasFontMetrics()) GTEST_SKIP() << "no font installed";
    for (const float size : {18.0f, 24.0f, 56.0f}) {
        // Compared exactly: even a small difference in width could break a line at another word in
        // one of the two.
        EXPECT_EQ(headless.renderer().Text().MeasureWidth("Rp1,235 Juta", size, true),
                  platform->renderer().Text().MeasureWidth("Rp1,235 Juta", size, true));
    }
}

TEST(SdlPlatformFonts, NoFontIsAClearErrorAndNoWindow) {
    UseDummyVideo();
    Engine engine;
    SdlPlatformOptions options;
    options.renderer.cacheFolder.clear();
    // Answers every font lookup with nothing, so the result does not depend on the fonts of the
    // machine.
    options.fontQuery = [](const std::string&, bool) -> std::optional<std::string> { return std::nullopt; };
    std::string error;
    EXPECT_EQ(SdlPlatform::Create(engine, options, error), nullptr);
    EXPECT_EQ(error, "No font found: install the Debian package fonts-noto-core");
    // A failed Create must not leave SDL's video system running behind it.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

TEST(SdlPlatformIcon, TheIconIsAPictureAndAMissingOneIsOnlyWarned) {
    UseDummyVideo();
    const TempFolder data;
    std::filesystem::create_directories(data.Path() / "art");
    WriteSvg(data, "art/icon.svg", 32, 32, FilledRect(0, 0, 32, 32, "#ff6c64"));
    // The same steps run with a picture that exists and one that does not. Create succeeds for
    // both, and only the second may log its path.
    for (const auto& [icon, warned] : {std::pair{"art/icon.svg", false}, std::pair{"art/none.svg", true}}) {
        Engine engine;
        SdlPlatformOptions options;
        options.renderer.dataFolder = data.Path();
        options.renderer.cacheFolder.clear();
        options.iconPath = icon;
        // Icon messages come during Create, so the capture has to start first.
        LogCapture log;
        std::string error;
        const std::unique_ptr<SdlPlatform> platform = SdlPlatform::Create(engine, options, error);
        ASSERT_TRUE(platform) << error;
        EXPECT_EQ(log.Contains(std::string("icon ") + icon), warned) << icon;
    }
}

} // namespace
} // namespace lumo

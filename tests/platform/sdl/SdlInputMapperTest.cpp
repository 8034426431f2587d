// SDL's mouse, wheel, finger and key events as the engine's input events in canvas units.
#include "platform/sdl/SdlInputMapper.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo {
namespace {

// The default `which` of 0 stands for an ordinary mouse, as opposed to SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports touches, not pixels.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

class SdlInputMapperTest : public ::testing::Test {
protected:
    // A 1000 x 1000 window: the canvas is 562.5 wide in the middle, bars left and right.
    CanvasFit fit{1000, 1000};
    // Keeps the fingers that are down between calls, so the order of Send calls within a test
    // matters.
    SdlInputMapper mapper;
    Input input;

    // The window size is in window points while the fit is in output pixels, and they differ on a
    // high-density screen. The result tells whether the event became an input event.
    bool Send(const SDL_Event& e, int windowW = 1000, int windowH = 1000) {
        return mapper.Translate(e, fit, windowW, windowH, input);
    }
};

TEST_F(SdlInputMapperTest, MouseBecomesPointerZeroInCanvasUnits) {
    EXPECT_TRUE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, 500, 500)));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // The scale is 1000 / 1280 = 0.78125, so the canvas is 562.5 pixels wide and half of the
    // remaining 437.5 is 218.75. The expected -360 at x = 218 puts the edge on the whole pixel
    // below.
    move.motion.x = 218; // the canvas's left edge
    move.motion.y = 0;
    EXPECT_TRUE(Send(move));
    EXPECT_TRUE(Send(MouseButton(SDL_MOUSEBUTTONUP, 500, 1000)));
    const std::vector<InputEvent> events = input.Take();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::PointerDown);
    // From an edge at 218, x = 500 gives 282 / 0.78125 - 360 = 0.96, hence the tolerance of a
    // whole unit.
    EXPECT_NEAR(events[0].position.x, 0.0f, 1.0f);
    EXPECT_NEAR(events[0].position.y, 0.0f, 1.0f);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::PointerMove);
    EXPECT_NEAR(events[1].position.x, -360.0f, 0.01f);
    EXPECT_NEAR(events[1].position.y, 640.0f, 0.01f);
    EXPECT_EQ(events[2].kind, InputEvent::Kind::PointerUp);
    // Canvas y points up: the window's top row is 640 and its bottom is -640.
    EXPECT_NEAR(events[2].position.y, -640.0f, 0.01f);
    for (const InputEvent& e : events) EXPECT_EQ(e.pointerId, 0);
}

TEST_F(SdlInputMapperTest, HighDpiWindowPointsAreScaledToOutputPixels) {
    fit = CanvasFit(720, 1280); // a 360 x 640 point window on a 2x screen
    Send(MouseButton(SDL_MOUSEBUTTONDOWN, 90, 160), 360, 640);
    const std::vector<InputEvent> events = input.Take();
    ASSERT_EQ(events.size(), 1u);
    // 90 of 360 points is pixel 180 of 720, and at scale 1 that is 180 - 360 = -180. Likewise 160
    // points is pixel 320, and 640 - 320 = 320.
    EXPECT_NEAR(events[0].position.x, -180.0f, 1e-3f);
    EXPECT_NEAR(events[0].position.y, 320.0f, 1e-3f);
}

TEST_F(SdlInputMapperTest, OtherButtonsAndTouchMadeMouseEventsAreIgnored) {
    EXPECT_FALSE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT)));
    // SDL can send a mouse event for a touch as well; taking it would report the same touch twice,
    // once as pointer 0 and once as a finger.
    EXPECT_FALSE(Send(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(input.empty());
}

TEST_F(SdlInputMapperTest, FingersGetTheLowestFreeIdFromOne) {
    Send(Finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 2002, 0.25f, 0.5f));
    Send(Finger(SDL_FINGERUP, 1001, 0.5f, 0.5f));
    Send(Finger(SDL_FINGERDOWN, 3003, 0.5f, 0.5f)); // takes the freed 1
    Send(Finger(SDL_FINGERMOTION, 2002, 0.5f, 0.0f));
    // A finger without an id adds no event, which is why five events come from six sends.
    EXPECT_FALSE(Send(Finger(SDL_FINGERMOTION, 4004, 0.5f, 0.5f))); // never went down
    const std::vector<InputEvent> events = input.Take();
    ASSERT_EQ(events.size(), 5u);
    // In order: 1001 down, 2002 down, 1001 up, 3003 down, 2002 moves. The up event still carries
    // the id that it frees.
    const int ids[] = {1, 2, 1, 1, 2};
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].pointerId, ids[i]) << i;
    EXPECT_EQ(events[2].kind, InputEvent::Kind::PointerUp);
    // Finger positions are fractions of the window, mapped through the letterbox.
    EXPECT_NEAR(events[0].position.x, 0.0f, 1.0f);
    EXPECT_NEAR(events[4].position.y, 640.0f, 0.01f);
    // 2002 and 3003 are still down.
    EXPECT_EQ(mapper.FingersDown(), 2);
}

TEST_F(SdlInputMapperTest, WheelAwayFromTheUserScrollsTowardsTheStart) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 2.0f;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    wheel.wheel.mouseX = 500;
    wheel.wheel.mouseY = 500;
    EXPECT_TRUE(Send(wheel));
    // Flipped means the system has already reversed the sign, so the same 2.0 must come out with
    // the opposite one.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    EXPECT_TRUE(Send(wheel));
    wheel.wheel.preciseY = 0.0f;
    EXPECT_FALSE(Send(wheel)); // a sideways scroll only
    const std::vector<InputEvent> events = input.Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Wheel);
    EXPECT_EQ(events[0].wheel, -2.0f);
    EXPECT_EQ(events[1].wheel, 2.0f);
    EXPECT_NEAR(events[0].position.x, 0.0f, 1.0f);
}

TEST_F(SdlInputMapperTest, EscapeAndTheBackKeyAreBackOncePerPress) {
    EXPECT_TRUE(Send(Key(SDLK_ESCAPE)));
    EXPECT_TRUE(Send(Key(SDLK_AC_BACK)));
    // Repeats are dropped so that holding the key does not go back through several screens.
    EXPECT_FALSE(Send(Key(SDLK_ESCAPE, 1))); // key repeat
    EXPECT_FALSE(Send(Key(SDLK_a)));
    const std::vector<InputEvent> events = input.Take();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Back);
    EXPECT_EQ(events[1].kind, InputEvent::Kind::Back);
}

TEST_F(SdlInputMapperTest, F12IsTheDeveloperKeyOncePerPress) {
    EXPECT_TRUE(Send(Key(SDLK_F12)));
    EXPECT_FALSE(Send(Key(SDLK_F12, 1))); // key repeat
    EXPECT_FALSE(Send(Key(SDLK_F11)));    // the fullscreen key is the window's, not an input event
    const std::vector<InputEvent> events = input.Take();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::DeveloperPanel);
}

} // namespace
} // namespace lumo

/*
 * Feeds hand-built SDL events to SdlInput and checks what the engine's Input reports after them.
 * Events go in through handle(), and the tests read touches, axes and keys only after
 * Input::beginFrame(), so each beginFrame() marks the frame in which the preceding events are
 * seen. The mouse is touch 0 and fingers take ids from 1, so both can be down at once. SdlInput
 * keeps track of which presses are open between events, which is why the order of downs, motions
 * and ups matters in each test.
 */
#include "engine/platform/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/runtime.h"

namespace engine {
namespace {

// SDL_Event is a union, so the type decides which member gets filled: motion carries a mask of
// held buttons, a press or release names one button. A caller that needs a motion with nothing
// held must clear the mask itself.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;  // moved with the button held
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, unlike the mouse's, which are in
// window points.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlInput, KeysMapByPhysicalPosition) {
    const std::pair<SDL_Scancode, Key> table[] = {
        {SDL_SCANCODE_A, Key::A},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_0, Key::Num0},
        {SDL_SCANCODE_1, Key::Num1},
        {SDL_SCANCODE_9, Key::Num9},
        {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_RETURN, Key::Enter},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
    };
    for (auto [sc, key] : table) EXPECT_EQ(keyFromScancode(sc), key) << SDL_GetScancodeName(sc);
}

TEST(SdlInput, MouseIsTouchZeroInDrawablePixels) {
    Runtime runtime;
    Input& in = Input::of(runtime);
    SdlInput sdl;
    const glm::vec2 points{640.f, 360.f}, scale{2.f, 2.f};
    sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 50), in, points, scale);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].fingerId, 0);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.touches()[0].position, glm::vec2(200.f, 100.f));
    sdl.handle(mouse(SDL_MOUSEMOTION, 110, 50), in, points, scale);
    // The motion and the release fall in one frame, so a single touch reports both: phase Ended at
    // the last position, 110 * 2 = 220.
    sdl.handle(mouse(SDL_MOUSEBUTTONUP, 110, 50), in, points, scale);
    // The mouse events SDL makes up from a touch are not a second pointer.
    sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), in, points, scale);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in.touches()[0].position, glm::vec2(220.f, 100.f));
    // An ended touch is reported for one frame and is gone in the next.
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(SdlInput, FingersGetSmallIdsThatAreReusedAfterLifting) {
    Runtime runtime;
    Input& in = Input::of(runtime);
    SdlInput sdl;
    // Fractions are multiplied by this size: (0.5, 0.5) gives (500, 250) and (0.1, 0.2) gives
    // (100, 100).
    const glm::vec2 points{1000.f, 500.f};
    sdl.handle(finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f), in, points);
    sdl.handle(finger(SDL_FINGERDOWN, 9123, 0.1f, 0.2f), in, points);
    in.beginFrame();
    ASSERT_NE(in.touchById(1), nullptr);
    EXPECT_EQ(in.touchById(1)->position, glm::vec2(500.f, 250.f));
    ASSERT_NE(in.touchById(2), nullptr);
    EXPECT_EQ(in.touchById(2)->position, glm::vec2(100.f, 100.f));
    sdl.handle(finger(SDL_FINGERUP, 7001, 0.5f, 0.5f), in, points);
    sdl.handle(finger(SDL_FINGERMOTION, 4242, 0.3f, 0.3f), in, points);  // never went down: ignored
    // This frame reports the lifted finger's end before id 1 is handed out again.
    in.beginFrame();
    EXPECT_EQ(sdl.fingersDown(), 1);
    sdl.handle(finger(SDL_FINGERDOWN, 5555, 0.9f, 0.9f), in, points);
    in.beginFrame();
    ASSERT_NE(in.touchById(1), nullptr);  // the freed id goes to the new finger
    EXPECT_EQ(in.touchById(1)->position, glm::vec2(900.f, 450.f));
    EXPECT_EQ(in.touchCount(), 2);
}

TEST(SdlInput, APressWhoseEndNeverArrivesIsLetGo) {
    Runtime runtime;
    Input& in = Input::of(runtime);
    SdlInput sdl;
    const glm::vec2 points{1000.f, 500.f};
    // The button went up over another window: a motion without it ends the mouse's touch.
    sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), in, points);
    in.beginFrame();
    // The helper marks the left button as held, so the mask is cleared to stand for a button
    // released unseen.
    SDL_Event unheld = mouse(SDL_MOUSEMOTION, 30, 10);
    unheld.motion.state = 0;
    sdl.handle(unheld, in, points);
    in.beginFrame();
    ASSERT_NE(in.touchById(0), nullptr);
    EXPECT_EQ(in.touchById(0)->phase, TouchPhase::Ended);
    // The window lost: fingers and the mouse alike are cancelled and forgotten.
    sdl.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), in, points);
    sdl.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f), in, points);
    in.beginFrame();
    // A second frame takes both touches past the one they began in, so the cancel meets presses
    // already under way.
    in.beginFrame();
    sdl.cancelTouches(in);
    in.beginFrame();
    EXPECT_EQ(sdl.fingersDown(), 0);
    ASSERT_EQ(in.touchCount(), 2);
    for (const Touch& t : in.touches()) EXPECT_EQ(t.phase, TouchPhase::Canceled);
    sdl.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f), in, points);
    sdl.handle(mouse(SDL_MOUSEBUTTONUP, 10, 10), in, points);
    in.beginFrame();
    EXPECT_EQ(in.touchCount(), 0) << "their late ends are nobody's";
}

TEST(SdlInput, ControllerDrivesAxesAndKeys) {
    Runtime runtime;
    Input& in = Input::of(runtime);
    SdlInput sdl;
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // SDL's vertical axis is negative upwards while the engine's is positive upwards, hence the
    // expected 1.
    axis.caxis.value = -32768;  // stick pushed up
    sdl.handle(axis, in, {1.f, 1.f});
    axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // About 0.09 of full travel. The -1 expected on Horizontal therefore comes from the D-pad
    // press alone.
    axis.caxis.value = 3000;  // inside the dead zone
    sdl.handle(axis, in, {1.f, 1.f});
    SDL_Event button{};
    button.type = SDL_CONTROLLERBUTTONDOWN;
    button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    sdl.handle(button, in, {1.f, 1.f});
    // The D-pad moves the focus and the axes, never the arrow keys' shortcuts.
    button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    sdl.handle(button, in, {1.f, 1.f});
    in.beginFrame();
    EXPECT_FLOAT_EQ(in.axis("Vertical"), 1.f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), -1.f);
    // One press of A sets two keys, PadA and Space.
    EXPECT_TRUE(in.getKeyDown(Key::PadA));
    EXPECT_TRUE(in.getKeyDown(Key::Space));
    EXPECT_TRUE(in.getKeyDown(Key::PadLeft));
    EXPECT_FALSE(in.getKey(Key::Left));
    EXPECT_EQ(keyFromControllerButton(SDL_CONTROLLER_BUTTON_START), Key::Escape);
    EXPECT_NEAR(stickValue(32767, false), 1.f, 1e-6f);
    // Half travel does not give 0.5: the range beyond the dead zone is stretched to fill 0 to 1. A
    // dead zone of 0.2 fits the number, (0.5 - 0.2) / 0.8 = 0.375, with the sign kept.
    EXPECT_NEAR(stickValue(-16384, false), -0.375f, 1e-3f);
}

}  // namespace
}  // namespace engine

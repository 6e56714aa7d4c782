// The rooms night played by fingers and by the mouse as one finger, in a real window:
// a table of gestures (SDL finger and mouse events) and what each does to the stick's
// values, the player's position, the look angles, the jump and the pause. Nothing a
// finger held stays held once it is lifted, cancelled or lost.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/platform/sdl_input.h"
#include "engine/ui/on_screen_joystick.h"
#include "first_person/controller.h"
#include "game_fixture.h"
#include "gestures.h"
#include "meta/scene_indices.h"

namespace {

using app_test::drag;
using app_test::Game;
using app_test::Gesture;
using app_test::kMouse;
using app_test::slide;
using app_test::tap;
using K = app_test::GestureStep::Kind;

// The rooms' touch layout (reference units): the stick bottom left, the look field over
// the right, the jump button bottom right, the pause button top right.
constexpr glm::vec2 kStick{260.f, 260.f};
constexpr glm::vec2 kLook{1300.f, 540.f};
constexpr glm::vec2 kJump{1690.f, 190.f};
constexpr glm::vec2 kPause{1830.f, 990.f};
constexpr int kSample = 60;  // the frame the stick's values are read on

struct Outcome {
    glm::vec2 stickAtSample{0.f};  // the joystick's values on kSample
    bool stickPressedAtEnd = false;
    glm::vec2 stickAtEnd{0.f};
    glm::vec3 moved{0.f};  // the player, world metres (+z forward at the start)
    float rose = 0.f;      // highest point above the start
    glm::vec2 look{0.f};   // yaw, pitch in degrees
    bool paused = false;
    bool captured = false;
};

struct GestureCase {
    const char* name;
    Gesture gesture;
    int frames;
    std::function<void(const Outcome&)> expect;
    float sensitivity = 0.f;  // the saved look sensitivity ("sens") the night starts with; 0 the default
};


void PrintTo(const GestureCase& c, std::ostream* os) {
    *os << c.name;
}

Outcome play(const GestureCase& c) {
    Game game(meta::scene::roomsNight, app_test::saveWithSensitivity(c.sensitivity));
    auto* controller = game.runtime.scene().findFirst<first_person::Controller>();
    auto* stick = game.find("Joystick").getComponent<engine::OnScreenJoystick>();
    engine::Object& player = game.find("Player");
    const glm::vec3 start = player.transform().position();
    Outcome out;
    engine::WindowLoopOptions o = app_test::windowOptions(c.frames);
    o.script = [&](engine::Runtime&, int frame) {
        app_test::pushGesture(c.gesture, frame);
        if (frame == kSample) out.stickAtSample = stick->Direction();
        out.rose = std::max(out.rose, player.transform().position().y - start.y);
    };
    EXPECT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    out.stickPressedAtEnd = stick->pressed();
    out.stickAtEnd = stick->Direction();
    out.moved = player.transform().position() - start;
    out.look = controller->lookAngles();
    out.paused = game.find("PausePanel").activeSelf();
    out.captured = engine::mouseCaptureWanted();
    return out;
}

class RoomsTouch : public testing::TestWithParam<GestureCase> {};

TEST_P(RoomsTouch, GestureDoesWhatAFingerWould) {
    engine::log::Capture log;
    const Outcome out = play(GetParam());
    GetParam().expect(out);
    EXPECT_FALSE(out.captured) << "played by touch, the mouse points";
    EXPECT_EQ(("\n" + log.text()).find("\nerror: "), std::string::npos) << log.text();
}

void stillAndLevel(const Outcome& o) {
    EXPECT_LT(glm::length(glm::vec2(o.moved.x, o.moved.z)), 0.05f) << "did not walk";
    EXPECT_LT(glm::length(o.look), 0.5f) << "did not turn";
}

const GestureCase kCases[] = {
    {"MouseDragOnTheStickWalksAndNeverTurns",
     drag(kMouse, kStick, kStick + glm::vec2(0.f, 150.f), 10, 10, 100), 130,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.y, 1.f, 0.02f);
         EXPECT_NEAR(o.stickAtSample.x, 0.f, 0.02f);
         EXPECT_GT(o.moved.z, 1.5f) << "walked forward";
         EXPECT_LT(glm::length(o.look), 0.5f) << "the drag on the stick turned the view";
         EXPECT_FALSE(o.stickPressedAtEnd);
         EXPECT_EQ(o.stickAtEnd, glm::vec2(0.f)) << "released";
     }},
    {"FingerHalfWayRightGivesAnAnalogueValue", drag(1, kStick, kStick + glm::vec2(54.f, 0.f), 10, 6, 100),
     110,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.x, 54.f / 110.f, 0.04f) << "half the range, half the value";
         EXPECT_NEAR(o.stickAtSample.y, 0.f, 0.02f);
         EXPECT_GT(o.moved.x, 0.3f) << "stepped right";
     }},
    {"MouseDragOnTheLookFieldTurnsAndNeverWalks",
     drag(kMouse, kLook, kLook + glm::vec2(90.f, 0.f), 10, 10, 40), 70,
     [](const Outcome& o) {
         // 90 reference px x 0.1 degrees x the saved sensitivity 2 x 1.75 for touch.
         EXPECT_NEAR(o.look.x, 31.5f, 1.5f);
         EXPECT_NEAR(o.look.y, 0.f, 0.5f);
         EXPECT_LT(glm::length(glm::vec2(o.moved.x, o.moved.z)), 0.05f);
     }},
    {"AtTwiceTheSavedSensitivityTheSameDragTurnsTwiceAsFar",
     drag(kMouse, kLook, kLook + glm::vec2(90.f, 0.f), 10, 10, 40), 70,
     [](const Outcome& o) { EXPECT_NEAR(o.look.x, 63.f, 3.f) << "90 x 0.1 x 4 x 1.75"; }, 4.f},
    {"FingerDragUpOnTheLookFieldLooksUp", drag(2, kLook, kLook + glm::vec2(0.f, 60.f), 10, 6, 40), 70,
     [](const Outcome& o) { EXPECT_NEAR(o.look.y, 21.f, 1.5f); }},
    {"LeftThumbWalksWhileTheRightLooks",
     drag(1, kStick, kStick + glm::vec2(0.f, 150.f), 10, 5, 110) +
         drag(2, kLook, kLook + glm::vec2(-60.f, 0.f), 30, 10, 60),
     130,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.y, 1.f, 0.02f) << "the look finger left the stick alone";
         EXPECT_NEAR(o.look.x, -21.f, 1.5f);
         EXPECT_GT(glm::length(glm::vec2(o.moved.x, o.moved.z)), 1.f);
     }},
    {"ASecondFingerOnTheLookFieldTakesItOver",
     Gesture{{10, K::Down, 1, kLook}, {12, K::Down, 2, kLook + glm::vec2(200.f, 0.f)}} +
         slide(1, kLook, kLook + glm::vec2(90.f, 0.f), 14, 6, 40) +
         slide(2, kLook + glm::vec2(200.f, 0.f), kLook + glm::vec2(260.f, 0.f), 14, 6, 40),
     60,
     [](const Outcome& o) { EXPECT_NEAR(o.look.x, 21.f, 1.5f) << "only the latest finger's 60 px count"; }},
    {"AFingerCancelledByTheLostFocusLetsTheStickGo",
     drag(1, kStick, kStick + glm::vec2(0.f, 150.f), 10, 5, -1) + Gesture{{70, K::FocusLost}}, 100,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.y, 1.f, 0.02f);
         EXPECT_FALSE(o.stickPressedAtEnd);
         EXPECT_EQ(o.stickAtEnd, glm::vec2(0.f)) << "the stick stayed tilted";
         EXPECT_TRUE(o.paused) << "the lost focus pauses";
     }},
    {"AMouseButtonReleasedOverAnotherWindowLetsTheStickGo",
     drag(kMouse, kStick, kStick + glm::vec2(150.f, 0.f), 10, 5, -1) +
         Gesture{{70, K::MouseLeftUnseen, kMouse, kStick}},
     100,
     [](const Outcome& o) {
         EXPECT_NEAR(o.stickAtSample.x, 1.f, 0.02f);
         EXPECT_FALSE(o.stickPressedAtEnd);
         EXPECT_EQ(o.stickAtEnd, glm::vec2(0.f));
     }},
    {"ATapOnTheJumpButtonJumps", tap(1, kJump, 20), 80,
     [](const Outcome& o) {
         EXPECT_GT(o.rose, 0.5f);
         stillAndLevel(o);
     }},
    {"AMouseClickOnThePauseButtonPauses", tap(kMouse, kPause, 20), 40,
     [](const Outcome& o) {
         EXPECT_TRUE(o.paused);
         stillAndLevel(o);
     }},
};

INSTANTIATE_TEST_SUITE_P(Gestures, RoomsTouch, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GestureCase>& p) { return p.param.name; });

}  // namespace

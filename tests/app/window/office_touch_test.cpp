// The office night worked by fingers alone in a real window: a table of taps and holds
// on its controls (SDL finger events) and what each does: a door shut, a light lit, the
// monitor up on the camera chosen, the view turned, hiding while the finger stays, the
// music box wound while held, the kitchen's work begun at the table, at the block and at
// the tap, a cucumber taken. A finger lost with the window lets go of the hide.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/ui/graphic.h"
#include "game_fixture.h"
#include "gestures.h"
#include "office_night/cctv.h"
#include "office_night/pirozhok.h"
#include "office_night/room_controls.h"
#include "office_night/timer_shkatulka.h"

namespace {

using app_test::Game;
using app_test::Gesture;
using app_test::press;
using K = app_test::GestureStep::Kind;

struct Outcome {
    bool hidingAtSample = false;  // frame 60
    bool hidingAtEnd = false;
    bool leftDoorShut = false;
    bool rightLightLit = false;
    bool monitorUp = false;
    int camera = -1;
    int view = 0;          // -2..2, 0 the TV
    float musicBox = 0.f;  // its timer's fill
    bool shaping = false, chopping = false, drawingWater = false, cucumberHeld = false;
};

// The music box run low before the fingers come, so a wind shows.
constexpr float kLowMusicBox = 0.3f;

struct TapCase {
    const char* name;
    Gesture gesture;
    int frames;
    std::function<void(const Outcome&)> expect;
};
void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name;
}

class OfficeTouch : public testing::TestWithParam<TapCase> {};

TEST_P(OfficeTouch, TapDoesWhatTheControlSays) {
    engine::log::Capture log;
    Game game(3);
    const auto centre = [&](const char* name) { return engine::layoutRectOf(game.find(name)).center(); };
    Outcome out;
    engine::WindowLoopOptions o = app_test::windowOptions(GetParam().frames);
    o.script = [&](engine::Runtime&, int frame) {
        app_test::pushGesture(GetParam().gesture, frame, centre);
        if (frame == 1) office::TimerShkatulka::instance->timerImage->setFillAmount(kLowMusicBox);
        if (frame == 60) out.hidingAtSample = office::CCTV::instance->isHideGG;
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    const office::CCTV& tv = *office::CCTV::instance;
    out.hidingAtEnd = tv.isHideGG;
    const office::RoomControls& room = *office::RoomControls::instance;
    const office::Pirozhok& kitchen = *office::Pirozhok::instance;
    out.leftDoorShut = room.doorLeftOpen;
    out.rightLightLit = room.lightRightOpen;
    out.monitorUp = tv.monitorShown();
    out.camera = tv.lastCamera;
    out.view = room.camPos;
    out.musicBox = office::TimerShkatulka::instance->timerImage->fillAmount();
    out.shaping = kitchen.lepka;
    out.chopping = kitchen.rubka;
    out.drawingWater = kitchen.water;
    out.cucumberHeld = tv.OGREZ;
    GetParam().expect(out);
    EXPECT_EQ(("\n" + log.text()).find("\nerror: "), std::string::npos) << log.text();
}

const TapCase kCases[] = {
    {"ATapOnTheLeftDoorShutsIt", press(1, "LeftDoorControl", 10, 12), 30,
     [](const Outcome& o) { EXPECT_TRUE(o.leftDoorShut); }},
    {"ATapOnTheMonitorThenOnCameraThreeShowsIt",
     press(1, "CamButton", 10, 12) + press(2, "CamButton3", 130, 132), 180,
     [](const Outcome& o) {
         EXPECT_TRUE(o.monitorUp);
         EXPECT_EQ(o.camera, 3);
     }},
    {"ATapOnTheRightLightLightsIt", press(1, "RightLightControl", 10, 12), 30,
     [](const Outcome& o) { EXPECT_TRUE(o.rightLightLit); }},
    {"ATapOnTheRightArrowTurnsTheView", press(1, "LookRightButton", 10, 12), 60,
     [](const Outcome& o) { EXPECT_EQ(o.view, 1); }},
    {"HoldingWindOnCameraEightWindsTheMusicBox",
     press(1, "CamButton", 10, 12) + press(2, "CamButton8", 130, 132) + press(3, "MusicBoxButton", 160, 280),
     290,
     [](const Outcome& o) {
         EXPECT_EQ(o.camera, 8);
         EXPECT_GT(o.musicBox, kLowMusicBox + 0.1f);
     }},
    {"TwoTurnsLeftAndATapOnPiesShapesABatch",
     press(1, "LookLeftButton", 10, 12) + press(2, "LookLeftButton", 50, 52) +
         press(3, "PirogButton", 90, 92),
     110,
     [](const Outcome& o) {
         EXPECT_EQ(o.view, -2);
         EXPECT_TRUE(o.shaping);
     }},
    {"ATurnLeftAndATapOnWoodChops", press(1, "LookLeftButton", 10, 12) + press(2, "RubkaButton", 50, 52), 70,
     [](const Outcome& o) {
         EXPECT_EQ(o.view, -1);
         EXPECT_TRUE(o.chopping);
     }},
    // The bucket and the cucumbers are the kitchen's, two turns away from the TV.
    {"TwoTurnsAndTapsOnWaterAndCucumberDrawWaterAndTakeOne",
     press(1, "LookLeftButton", 10, 12) + press(2, "LookLeftButton", 50, 52) +
         press(3, "WaterButton", 90, 92) + press(4, "CucumberButton", 100, 102),
     120,
     [](const Outcome& o) {
         EXPECT_TRUE(o.drawingWater);
         EXPECT_TRUE(o.cucumberHeld);
     }},
    {"HoldingTheHidePadHidesUntilTheFingerLifts", press(1, "HideButton", 10, 90), 110,
     [](const Outcome& o) {
         EXPECT_TRUE(o.hidingAtSample);
         EXPECT_FALSE(o.hidingAtEnd);
     }},
    {"AFingerOnTheHidePadLostWithTheWindowLetsGo",
     Gesture{{10, K::Down, 1, {0.f, 0.f}, "HideButton"}, {70, K::FocusLost}}, 100,
     [](const Outcome& o) {
         EXPECT_TRUE(o.hidingAtSample);
         EXPECT_FALSE(o.hidingAtEnd) << "still hiding with no finger on the pad";
     }},
};

INSTANTIATE_TEST_SUITE_P(Taps, OfficeTouch, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TapCase>& p) { return p.param.name; });

}  // namespace

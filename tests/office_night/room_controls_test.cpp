// The office room controls: the view turning, the TV, the doors and lights, the
// clickable door and light buttons and their refusals while the power is out.
#include "office_night/room_controls.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "office_night/cctv.h"
#include "office_night/door_manager.h"
#include "office_night/energy_gg.h"
#include "office_night/look_timer.h"
#include "tests/office_night/office_fixture.h"

using office::RoomControls;
using office_test::OfficeNight;

namespace {

RoomControls& rc() {
    return *RoomControls::instance;
}

class RoomControlsTest : public ::testing::Test {
  protected:
    RoomControlsTest() { night.holdOffThreats(); }
    office::DoorManager& button(const char* name) { return night.get<office::DoorManager>(name); }
    OfficeNight night{2};
};

TEST_F(RoomControlsTest, TurningTheViewShowsTheButtonsOfEachDirection) {
    struct Step {
        int turn;  // -1 left, +1 right
        int camPos;
        bool cam, pirog, rubka;
    };
    // Right runs 0, 1, 2, -1, 0; left runs 0, -1, -2, 1, 0: 2 and -2 are one direction
    // reached from either side, and the wrap lands where no direction button is shown
    // except the chopping one at -1.
    const std::vector<Step> steps = {{+1, 1, false, false, false}, {+1, 2, false, true, false},
                                     {+1, -1, false, false, true}, {+1, 0, true, false, false},
                                     {-1, -1, false, false, true}, {-1, -2, false, true, false},
                                     {-1, 1, false, false, false}, {-1, 0, true, false, false}};
    auto& eye = night.get<engine::Animator>("OfficeCamera");
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        night.click(s.turn < 0 ? "LookLeftButton" : "LookRightButton");
        SCOPED_TRACE(i);
        EXPECT_EQ(rc().camPos, s.camPos);
        EXPECT_EQ(eye.getInteger("CamRotate"), s.camPos);
        EXPECT_EQ(night.visible("CamButton"), s.cam);
        EXPECT_EQ(night.visible("PirogButton"), s.pirog);
        EXPECT_EQ(night.visible("RubkaButton"), s.rubka);
        night.runSeconds(0.5);  // past the rotation lock
    }
}

TEST_F(RoomControlsTest, TheRotationLockLetsOneTurnThroughIn041Seconds) {
    rc().OnRightButtonClick();
    EXPECT_TRUE(office::lookTimer::instance->CameraMove);
    night.runSeconds(0.3);
    rc().OnRightButtonClick();
    EXPECT_EQ(rc().camPos, 1) << "0.3 s apart: one step";
    night.runSeconds(0.2);
    EXPECT_FALSE(office::lookTimer::instance->CameraMove);
    rc().OnRightButtonClick();
    EXPECT_EQ(rc().camPos, 2) << "0.5 s after the first: a second step";
}

TEST_F(RoomControlsTest, ADoorChangesOnceIn06SecondsAndItsFlagFollowsTheAnimator) {
    auto& door = night.get<engine::Animator>("LeftDoor");
    rc().OnLeftDoorClick();
    EXPECT_TRUE(rc().doorLeftOpen) << "the flag is true while the door is shut";
    EXPECT_TRUE(door.getBool("Close"));
    night.runSeconds(0.4);
    rc().OnLeftDoorClick();
    EXPECT_TRUE(rc().doorLeftOpen) << "inside the lock: refused";
    night.runSeconds(0.25);
    rc().OnLeftDoorClick();
    EXPECT_FALSE(rc().doorLeftOpen);
    EXPECT_FALSE(door.getBool("Close"));
    EXPECT_FALSE(rc().doorRightOpen) << "each door has its own lock and flag";
    rc().OnRightDoorClick();
    EXPECT_TRUE(rc().doorRightOpen);
}

TEST_F(RoomControlsTest, ADoorButtonTogglesItsDoorOnceAndALightButtonLightsForHalfASecond) {
    button("RightDoorButton").pointerDown();
    night.runSeconds(0.55);  // the second press falls inside the door's lock
    EXPECT_TRUE(rc().doorRightOpen);

    rc().OnRightLightClick();  // the other side is lit
    button("LeftLightButton").pointerDown();
    EXPECT_TRUE(rc().lightLeftOpen);
    EXPECT_FALSE(rc().lightRightOpen) << "lighting one side switches the other off";
    button("LeftLightButton").pointerDown();
    EXPECT_TRUE(rc().lightLeftOpen) << "a second click within 0.5 s is ignored";
    night.runSeconds(0.45);
    EXPECT_TRUE(rc().lightLeftOpen);
    night.runSeconds(0.1);
    EXPECT_FALSE(rc().lightLeftOpen) << "the button's second press puts it out";
    EXPECT_FALSE(night.get<engine::Animator>("LeftLight").getBool("Light"));
}

// Two light presses in quick succession, in every order and gap: each light is out
// half a second after its own last press, and only the last-pressed side is lit
// between the two presses' ends.
TEST_F(RoomControlsTest, TwoQuickLightPressesNeverLeaveALightOn) {
    struct Case {
        const char* first;
        const char* second;
        double gap;  // seconds between the presses
    };
    const Case cases[] = {
        {"LeftLightButton", "RightLightButton", 0.1},  {"LeftLightButton", "RightLightButton", 0.3},
        {"LeftLightButton", "RightLightButton", 0.45}, {"RightLightButton", "LeftLightButton", 0.1},
        {"RightLightButton", "LeftLightButton", 0.3},  {"RightLightButton", "LeftLightButton", 0.45},
        {"LeftLightButton", "LeftLightButton", 0.3},   {"RightLightButton", "RightLightButton", 0.3},
        {"LeftLightButton", "RightLightButton", 0.6},  {"RightLightButton", "LeftLightButton", 0.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " then " + c.second + " after " + std::to_string(c.gap));
        button(c.first).pointerDown();
        night.runSeconds(c.gap);
        button(c.second).pointerDown();
        const bool secondIsRight = std::string(c.second) == "RightLightButton";
        if (std::string(c.first) != c.second) {
            EXPECT_EQ(rc().lightRightOpen, secondIsRight) << "the later press lights its side";
            EXPECT_EQ(rc().lightLeftOpen, !secondIsRight) << "and puts the other out";
        }
        night.runSeconds(0.55);  // past the second press's own half second
        EXPECT_FALSE(rc().lightLeftOpen);
        EXPECT_FALSE(rc().lightRightOpen);
        EXPECT_FALSE(night.get<engine::Animator>("LeftLight").getBool("Light"));
        EXPECT_FALSE(night.get<engine::Animator>("RightLight").getBool("Light"));
        night.runSeconds(0.6);  // both buttons free again
    }
}

TEST_F(RoomControlsTest, WithThePowerOutEveryButtonAndTheTvRefuseWithTheErrorSoundButTheTvStillCloses) {
    office::EnergyGG::instance->no_energy = true;
    night.clearSounds();
    for (const char* name : {"LeftDoorButton", "RightDoorButton", "LeftLightButton", "RightLightButton"}) {
        button(name).pointerDown();
    }
    night.runSeconds(0.6);  // the second presses refuse too
    EXPECT_EQ(night.plays(engine::clips::refusal, "NightSystems"), 8);
    EXPECT_FALSE(rc().doorLeftOpen || rc().doorRightOpen || rc().lightLeftOpen || rc().lightRightOpen);

    auto& eye = night.get<engine::Animator>("OfficeCamera");
    night.click("CamButton");
    EXPECT_EQ(night.plays(engine::clips::refusal, "NightSystems"), 9);
    EXPECT_NE(eye.currentState(), "Open-TV");
    rc().OnCloseTVClick();
    EXPECT_EQ(eye.currentState(), "Close-TV");
    EXPECT_EQ(night.plays(engine::clips::refusal, "NightSystems"), 9);
}

TEST_F(RoomControlsTest, WhileTheEnemyWaitsAtTheDoorsEachLightButtonGrowlsOnceOnly) {
    office::CCTV::instance->gromdalWaiting = true;
    night.clearSounds();
    for (int use = 0; use < 3; ++use) {
        button("LeftLightButton").pointerDown();
        button("RightLightButton").pointerDown();
        button("LeftDoorButton").pointerDown();
        night.runSeconds(0.7);
    }
    EXPECT_EQ(night.plays(engine::clips::growl, "LeftLightButton"), 1);
    EXPECT_EQ(night.plays(engine::clips::growl, "RightLightButton"), 1);
    EXPECT_EQ(night.plays(engine::clips::growl, "LeftDoorButton"), 0) << "doors do not check";
    EXPECT_EQ(button("LeftLightButton").x, 1);
}

TEST_F(RoomControlsTest, AButtonWithAnIndexOutsideZeroToThreeDoesNothingAndSaysSoOnce) {
    auto& stray = button("LeftDoorButton");
    stray.index = 7;
    engine::log::Capture log;
    stray.press();
    stray.press();
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_FALSE(rc().doorLeftOpen);
}

// The scene's bindings: the camera button leans in to the TV, whose animation raises
// the monitor at its end; the close button leans back, whose end puts it down and
// frees the view.
TEST_F(RoomControlsTest, TheTvAnimationsOpenAndCloseTheMonitor) {
    office::CCTV& monitor = *office::CCTV::instance;
    night.click("CamButton");
    night.runSeconds(0.55);  // the lean-in (0.5 s) ends: the monitor starts to open
    EXPECT_FALSE(monitor.allowInteractions);
    night.runSeconds(1.25);
    EXPECT_TRUE(monitor.monitorShown());
    EXPECT_TRUE(night.visible("MonitorCanvas"));
    EXPECT_FALSE(night.visible("RoomCanvas"));

    rc().allowCameraMove = false;
    night.click("CloseTVButton");
    night.runSeconds(0.3);  // the lean-back (0.25 s) ends
    EXPECT_FALSE(monitor.monitorShown());
    EXPECT_FALSE(monitor.tv_bool);
    EXPECT_TRUE(night.visible("RoomCanvas"));
    EXPECT_TRUE(rc().allowCameraMove);
}

}  // namespace

// The office scene as its editor: the bindings the builder chooses, every button wired,
// and the night's components surviving a scene that wires none of their references.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "office_night/cam_manager.h"
#include "office_night/camera_view.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/door_manager.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/hide_control.h"
#include "office_night/look_timer.h"
#include "office_night/pirozhok.h"
#include "office_night/podnos_instance.h"
#include "office_night/power_drain.h"
#include "office_night/rand_sound_play.h"
#include "office_night/random_animation.h"
#include "office_night/room_controls.h"
#include "office_night/save_manager.h"
#include "office_night/scrimer_sound.h"
#include "office_night/sound_stop.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office_test::OfficeNight;

namespace {

// Dereferences the static instance with no null check, so it is valid only while a scene holding
// this component is loaded. Being a free function, it can be called from lambdas that capture
// nothing, which the runUntil predicates and the plain function pointers in ShapingEnd depend on.
office::Pirozhok& kitchen() {
    return *office::Pirozhok::instance;
}
office::RoomControls& rc() {
    return *office::RoomControls::instance;
}

class OfficeScene : public ::testing::Test {
  protected:
    // The night member is built before this body runs, so the threats are already held off when a
    // test's first line executes. Tests that run the night for many seconds count on that.
    OfficeScene() { night.holdOffThreats(); }
    bool shown(const std::string& name) { return night.visible(name); }
    OfficeNight night{2};
};

TEST_F(OfficeScene, EveryButtonOfTheNightCallsSomething) {
    int buttons = 0;
    for (const auto& o : night.runtime.scene().objects()) {
        const auto* b = o->getComponent<engine::Button>();
        if (!b) continue;
        // Counted before the exemption below, so the two reward buttons still count towards the
        // minimum at the end.
        ++buttons;
        // The rewarded-video buttons are the menu side's to bind (the shipped scene table).
        if (o->name() == "HungerRewardButton" || o->name() == "ThirstRewardButton") continue;
        EXPECT_FALSE(b->onClick.empty()) << o->name();
    }
    // Without a minimum, a scene in which no buttons were found would pass, since the loop would
    // have checked nothing.
    EXPECT_GT(buttons, 20);
}

TEST_F(OfficeScene, ThePieButtonOpensTheShapingTableAndItsHintsComeAndGo) {
    rc().OnRightButtonClick();
    // Half a second of night runs between the two turns, so the second press comes frames after
    // the first and not in the same one.
    night.runSeconds(0.5);
    rc().OnRightButtonClick();  // facing 2: the kitchen
    ASSERT_TRUE(shown("PirogButton"));
    EXPECT_FALSE(shown("ShapingUI"));
    night.click("PirogButton");
    EXPECT_TRUE(kitchen().lepka);
    EXPECT_TRUE(shown("ShapingUI"));
    EXPECT_TRUE(shown("ShapingHint"));
    night.runSeconds(4.0);
    night.click("StopShapingButton");
    night.runSeconds(0.1);
    EXPECT_FALSE(shown("ShapingHint")) << "the hint lasts while shaping does";
    EXPECT_TRUE(shown("BakeHint"));
    // 0.1 s has already run since the stop, so this brings the total to 3.1 s, just past the
    // three-second walk.
    night.runSeconds(3.0);
    EXPECT_FALSE(shown("BakeHint")) << "the walk to the stove takes three seconds";
}

// One batch at a time: presses of the pie button while a batch is shaped, baked or waits
// are refused, so the shaped count is the count of the pies that go into the stove and
// of those handed in.
TEST_F(OfficeScene, ThePieButtonShapesOneBatchAtATimeAndTheCountIsThePiesInTheStove) {
    kitchen().drova = 32;  // wood enough to bake the batch
    rc().OnRightButtonClick();
    night.runSeconds(0.5);
    rc().OnRightButtonClick();
    for (int press = 0; press < 3; ++press) {  // three quick presses: one batch
        night.click("PirogButton");
        night.runSeconds(0.2);
    }
    // Stopping at exactly five gives the label, bakeCount and the later stock difference one
    // number to agree on. If five is not reached within 20 s the run simply ends, and the
    // comparisons below report it.
    night.runUntil([] { return kitchen().bakeCount == 5; }, 20.0);
    night.click("StopShapingButton");
    // One frame lets the label catch up with the count before its text is read.
    night.runtime.frame(OfficeNight::kDt);
    EXPECT_EQ(night.object("BatchLabel")->getComponent<engine::Text>()->text, "5");
    EXPECT_EQ(kitchen().bakeCount, 5);
    night.runSeconds(4.0);  // into the stove, baking
    // An assertion and not an expectation: if nothing were baking, the refused press below would
    // prove nothing about a busy stove.
    ASSERT_TRUE(kitchen().bake);
    night.click("PirogButton");  // refused while the batch bakes
    EXPECT_FALSE(kitchen().lepka);
    night.runUntil([] { return !kitchen().bake; }, 40.0);
    ASSERT_TRUE(shown("HandInButton"));
    night.click("PirogButton");  // refused while the baked batch waits
    EXPECT_FALSE(kitchen().lepka);
    // Read before the hand-in, so the check is on the difference: whatever the stock was, it must
    // grow by the five shaped pies.
    const int stock = kitchen().pirogi_count;
    night.click("HandInButton");
    EXPECT_EQ(kitchen().pirogi_count, stock + 5);
    night.runtime.frame(OfficeNight::kDt);
    night.click("PirogButton");
    EXPECT_TRUE(kitchen().lepka) << "the next batch once this one is handed in";
}

// The doors start open: no slam at the start of the night, one sound per movement after.
TEST_F(OfficeScene, ADoorSoundsWhenItMovesNotWhenTheNightStarts) {
    night.runSeconds(1.0);
    // Slam and creak are added together, so the test does not care which clip goes with which
    // direction. The sum is a running total, hence 0, then 1 after the first movement and 2 after
    // the second.
    const auto doorSounds = [&] {
        return night.plays(engine::clips::doorSlam, "LeftDoor") +
               night.plays(engine::clips::doorCreak, "LeftDoor");
    };
    EXPECT_EQ(doorSounds(), 0);
    rc().OnLeftDoorClick();
    night.runSeconds(1.0);
    EXPECT_EQ(doorSounds(), 1);
    rc().OnLeftDoorClick();
    night.runSeconds(1.0);
    EXPECT_EQ(doorSounds(), 2);
}

// "Shape the pies" is shown when shaping starts and nothing in the kitchen hides it: the
// scene does, whichever way shaping ends, so it never stands beside "Into the stove".
struct ShapingEnd {
    // Becomes the suffix of the generated test's name, so it must be unique in the list and use
    // only characters that GoogleTest accepts in a name.
    const char* name;
    // A plain function pointer: the lambdas given here cannot capture, and get the night as their
    // argument.
    void (*end)(OfficeNight&);
};

// Adds only the parameter interface, because OfficeScene already derives from testing::Test. Using
// TestWithParam here would bring in a second Test base and make the fixture ambiguous.
class ShapingHint : public OfficeScene, public ::testing::WithParamInterface<ShapingEnd> {};

TEST_P(ShapingHint, GoesWhenShapingEnds) {
    kitchen().startLepka();
    night.runSeconds(1.5);
    // The hint has to be up first, or its absence after the end would say nothing.
    ASSERT_TRUE(shown("ShapingHint"));
    GetParam().end(night);
    ASSERT_FALSE(kitchen().lepka);
    EXPECT_TRUE(shown("BakeHint"));
    EXPECT_FALSE(shown("ShapingHint"));
    // Five seconds outlast the three-second walk to the stove, so the hint is checked again once
    // the baking stage has been reached.
    night.runSeconds(5.0);
    EXPECT_FALSE(shown("ShapingHint")) << "not back with the baking";
}

INSTANTIATE_TEST_SUITE_P(Ends, ShapingHint,
                         ::testing::Values(ShapingEnd{"ByTheBakeButton",
                                                      [](OfficeNight& n) {
                                                          // This test starts shaping with startLepka() and not
                                                          // through the pie button, so the shaping view is
                                                          // switched on by hand before its stop button is
                                                          // clicked.
                                                          n.object("ShapingUI")->setActive(true);
                                                          n.click("StopShapingButton");
                                                          n.runtime.frame(OfficeNight::kDt);
                                                      }},
                                           ShapingEnd{"WithAFullBatch",
                                                      [](OfficeNight& n) {
                                                          // Nothing is clicked here: shaping has to end by
                                                          // itself, within 40 s, and the count of 12 below is
                                                          // what a full batch comes to.
                                                          n.runUntil([] { return !kitchen().lepka; }, 40.0);
                                                          n.runtime.frame(OfficeNight::kDt);
                                                          EXPECT_EQ(kitchen().bakeCount, 12);
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OfficeScene, TheWoodButtonOpensTheChoppingViewAndTheAxeStopsWithTheChopping) {
    rc().OnLeftButtonClick();  // facing -1: the chopping block
    ASSERT_TRUE(night.click("RubkaButton"));
    EXPECT_TRUE(night.object("ChoppingView")->activeSelf());
    // The interface appears one second after the press, so 1.1 s is just enough to see the axe
    // moving.
    night.runSeconds(1.1);
    EXPECT_TRUE(night.object("ChoppingAnimation")->activeSelf());
    night.click("StopChoppingButton");
    night.runSeconds(0.1);
    EXPECT_FALSE(night.object("ChoppingAnimation")->activeSelf());
    // The animation stops at once but the view closes later, which is why the two are checked at
    // 0.1 s and at 3.1 s after the stop.
    night.runSeconds(3.0);
    EXPECT_FALSE(night.object("ChoppingView")->activeSelf());

    // Stopped within its first second, the start would show the interface after the stop.
    ASSERT_TRUE(night.click("RubkaButton"));
    night.runSeconds(0.5);
    // Called directly because the chopping interface is not up yet, half a second after the press.
    // The 0.7 s that follow bring the total to 1.2 s, past the moment when a start still pending
    // would show it.
    kitchen().stoppedRubka();
    night.runSeconds(0.7);
    EXPECT_FALSE(night.object("ChoppingUI")->activeSelf());
    EXPECT_FALSE(night.object("ChoppingAnimation")->activeSelf());
}

TEST_F(OfficeScene, TheBottlesButtonHidesTheBottlesOneByOneFromTheLast) {
    // Six taps for four bottles. Tap 0 leaves bottles 0 to 2, tap 3 leaves none, and on taps 4 and
    // 5 the bound 3 - tap is negative, so the extra taps must leave all four hidden.
    for (int tap = 0; tap < 6; ++tap) {
        night.click("BottlesButton");
        for (int b = 0; b < 4; ++b)
            EXPECT_EQ(shown("Bottle" + std::to_string(b)), b < 3 - tap) << "tap " << tap << ", bottle " << b;
    }
}

TEST_F(OfficeScene, TheTurnArrowsLeaveWithTheLeanInAndComeBackWithTheLeanBack) {
    night.openMonitor();
    // The arrows' own flags are read, so a hidden parent cannot be what makes this pass.
    EXPECT_FALSE(night.object("LookLeftButton")->activeSelf());
    EXPECT_FALSE(night.object("LookRightButton")->activeSelf());
    night.click("CloseTVButton");
    night.runSeconds(0.3);
    EXPECT_TRUE(shown("LookLeftButton"));
    EXPECT_TRUE(shown("LookRightButton"));
}

TEST_F(OfficeScene, CaptionsOfAMomentHideThemselves) {
    kitchen().waterCount = 9;
    kitchen().startWater();
    night.runSeconds(0.9);
    EXPECT_TRUE(shown("WaterStoppedHint"));
    night.runSeconds(2.0);
    EXPECT_FALSE(shown("WaterStoppedHint"));

    // The poisoned state is set by hand and followed by a move. The wait is taken from otravaTime
    // itself, so a change to that duration does not break the test.
    office::CCTV::instance->GromdalPosition(7);
    office::CCTV::instance->otrav = true;
    office::CCTV::instance->MoveGromdalRandomly();
    night.runSeconds(office::CCTV::instance->otravaTime + 0.1);
    EXPECT_TRUE(shown("PoisonOverCaption"));
    night.runSeconds(3.0);
    EXPECT_FALSE(shown("PoisonOverCaption"));
}

// A scene that adds every component of the night and wires none of its references.
TEST(UnwiredOffice, EveryComponentSkipsItsMissingReferencesThroughANight) {
    engine::Runtime runtime({.seed = 5});
    // The store and the ad network are in place before the scene loads, so components can find
    // them from their first call on.
    runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
    engine::SimulatedAdNetwork::install(runtime);
    // A nearly empty scene 0 gives the night somewhere to go when it ends; reaching it is the
    // final check.
    runtime.registerScene(0, "menu", [](engine::Scene& s) { s.createObject("menu"); });
    runtime.registerScene(1, "bare", [](engine::Scene& s) {
        engine::Object& o = s.createObject("Night");
        o.addComponent<office::EnergyGG>().speed_am = 5.f;
        o.addComponent<office::SaveManager>();
        o.addComponent<office::sound_Stop>();
        o.addComponent<office::CCTV>();
        o.addComponent<office::RoomControls>();
        o.addComponent<office::lookTimer>();
        o.addComponent<office::TimerShkatulka>();
        o.addComponent<office::deathScream>();
        o.addComponent<office::GenaEnemy>();
        o.addComponent<office::Pirozhok>();
        o.addComponent<office::podnosInstance>();
        o.addComponent<office::PowerDrain>();
        o.addComponent<office::scrimerSound>().krand = 100;
        o.addComponent<office::randSoundPlay>();
        o.addComponent<office::randomAnimation>();
        o.addComponent<office::CamManager>();
        o.addComponent<office::HideControl>();
        // The four doors share one object and are told apart only by index, 0 to 3.
        for (int i = 0; i < 4; ++i) o.addComponent<office::DoorManager>().index = i;
        s.createObject("View").addComponent<office::CameraView>();
    });
    // The log level is global and is put back by hand after the long run. An ASSERT placed in
    // between would return early and leave it raised for the tests that follow.
    engine::log::setMinimumLevel(engine::log::Level::Error);
    runtime.loadSceneNow(1);
    runtime.run(60, 1.f / 60.f);
    office::CCTV& m = *office::CCTV::instance;
    // From here the entry points are called as buttons and other components would call them. Their
    // results are not checked one by one: getting through without a crash is the test.
    m.Open();
    m.ToggleCamera(3);
    runtime.run(120, 1.f / 60.f);
    m.Close();
    m.GromdalPosition(4);
    m.MoveGromdalRandomly();
    m.changeHideGG(true);
    office::RoomControls::instance->OnOpenTVClick();
    office::RoomControls::instance->OnLeftButtonClick();
    office::RoomControls::instance->OnLeftDoorClick();
    office::EnergyGG::instance->romUpdate();
    office::EnergyGG::instance->gameOver();
    for (auto* d : runtime.scene().findAll<office::DoorManager>()) d->pointerDown();
    // Like m above, this refers into the loaded scene, so it must not be used after the long run
    // below, which ends by leaving that scene.
    office::Pirozhok& k = *office::Pirozhok::instance;
    k.startLepka();
    k.startRubka();
    k.startWater();
    k.addOgurez();
    k.ogurBurron();
    k.korm();
    k.givePirogi();
    office::podnosInstance::instance->PirogUpdate();
    runtime.scene().findFirst<office::randSoundPlay>()->audPlay();
    office::CamManager& cams = *runtime.scene().findFirst<office::CamManager>();
    cams.Open();
    cams.ToggleCamera(0, true);
    office::TimerShkatulka::instance->press();
    // At most 7200 frames, two minutes at 60 a second, cut short once scene 1 is left. If the cap
    // is reached instead, scene 1 is still active and the last expectation fails.
    const int frames = runtime.run(60 * 120, 1.f / 60.f, [&] { return runtime.activeSceneIndex() != 1; });
    engine::log::setMinimumLevel(engine::log::Level::Info);
    EXPECT_GT(frames, 0);
    // With no bars, no music-box timer and no cameras nothing can kill: 6 AM ends it.
    EXPECT_EQ(runtime.activeSceneIndex(), 0);
}

}  // namespace

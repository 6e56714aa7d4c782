// The office night's clock: hours, the win at 6 AM, the stored level, the return.
#include "office_night/energy_gg.h"

#include <gtest/gtest.h>

#include "engine/audio/clip_names.h"
#include "engine/core/scene.h"
#include "office_night/camera_view.h"
#include "office_night/cctv.h"
#include "office_night/room_controls.h"
#include "tests/office_night/office_fixture.h"

using office::EnergyGG;
using office_test::OfficeNight;

namespace {

// Needs a night to have been built, as the instance is dereferenced unchecked. It is looked up on
// each call, so no test keeps a reference from one scene to the next.
EnergyGG& clock() {
    return *EnergyGG::instance;
}
// False for a name that is not in the scene as well as for an object that is inactive or under an
// inactive parent.
bool visible(engine::Runtime& r, const char* name) {
    const engine::Object* o = r.scene().findByName(name);
    return o && o->activeInHierarchy();
}

// The clock starts at 12 and needs six steps to reach 6. The runs add up to 15.0, 15.05, 89.55 and
// 90.55 s: the first falls just short of the first step, the third lies between the fifth step, a
// little after 75 s, and the sixth, a little after 90 s.
TEST(OfficeClock, HoursAdvanceAfterSpeedAmAndTheWinComesAfterSixHours) {
    OfficeNight night(1, {.secondsPerHour = 15.f});
    night.holdOffThreats();
    engine::Text* hour = night.runtime.scene().findByName("HourLabel")->getComponent<engine::Text>();
    night.runSeconds(15.0);
    EXPECT_EQ(clock().am, 12) << "an hour lasts strictly more than speed_am";
    night.runSeconds(0.05);
    EXPECT_EQ(clock().am, 1);
    EXPECT_EQ(hour->text, "1");
    night.runSeconds(74.5);  // just under 90 s in all
    EXPECT_EQ(clock().am, 5);
    EXPECT_FALSE(clock().gameWinner);
    night.runSeconds(1.0);
    EXPECT_EQ(clock().am, 6);
    EXPECT_TRUE(clock().gameWinner);
    EXPECT_TRUE(clock().winGame);
    EXPECT_TRUE(visible(night.runtime, "WinScreen"));
    EXPECT_FALSE(visible(night.runtime, "Office")) << "the game view hides when the return starts";
    EXPECT_FALSE(visible(night.runtime, "Ambience")) << "the ambient sound stops with the win";
}

TEST(OfficeClock, ALongFrameAdvancesExactlyOneHourAndDropsTheRest) {
    OfficeNight night(1, {.secondsPerHour = 15.f});
    night.runtime.frame(0.1f);
    // The cap on a frame's length has to be raised first, or the 50 s would be cut down before the
    // clock saw them. They hold three hours of 15 s, yet the clock moves by one and its timer goes
    // to exactly 0, so the remaining 35 s are not carried over.
    night.runtime.time().setMaximumDeltaTime(100.f);
    night.runtime.frame(50.f);
    EXPECT_EQ(clock().am, 1);
    EXPECT_EQ(clock().timer_am, 0.f);
}

// One won night: the level stored before it, whether it is a custom night, and what must follow. A
// custom night stores no new level, so it shows three interstitials where the others show four.
struct WinCase {
    int savedLevel;
    bool custom;
    int storedAfter;
    int sceneAfter;
    int interstitials;  // at 2, 3, 4 AM and with a stored win
};
class OfficeWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(OfficeWin, StoresTheNextLevelAndReturnsTenSecondsLater) {
    const WinCase c = GetParam();
    OfficeNight night(c.savedLevel, {.customNight = c.custom, .secondsPerHour = 15.f});
    night.holdOffThreats();
    ASSERT_NE(office::CCTV::instance, nullptr);
    // The custom night is flagged in two places, in the options the night is built from and on the
    // monitor, and the test keeps them in step.
    office::CCTV::instance->customday = c.custom;
    night.runSeconds(90.5);  // six hours of 15 s and a frame each: the win came at about 90.1 s
    ASSERT_TRUE(clock().winGame);
    EXPECT_EQ(meta::saved::level(night.store()), c.storedAfter);
    // Interstitials close themselves after a few real seconds; count what was shown.
    EXPECT_EQ(night.ads->interstitialsShown(), c.interstitials);
    // 90.5 and 9.4 make 99.9 s, just short of ten seconds after the win at about 90.1 s; the next
    // 0.6 s carry the run past it.
    night.runSeconds(9.4);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 1) << "the return waits ten seconds";
    night.runSeconds(0.6);
    EXPECT_EQ(night.runtime.activeSceneIndex(), c.sceneAfter);
}
// An ordinary win raises the stored level by one and a custom one leaves it alone. Scene 4 follows
// where the level stored afterwards is 6, whether 5 has just become 6 or a custom night was played
// at 6; the other cases, 7 among them, return to scene 0.
INSTANTIATE_TEST_SUITE_P(Levels, OfficeWin,
                         ::testing::Values(WinCase{1, false, 2, 0, 4}, WinCase{4, false, 5, 0, 4},
                                           WinCase{5, false, 6, 4, 4}, WinCase{6, false, 7, 0, 4},
                                           WinCase{3, true, 3, 0, 3}, WinCase{6, true, 6, 4, 3}));

// Hours of a fifth of a second: the ten-second return outlasts a whole turn of the
// clock, which wraps from 12 to 1 and passes 6 again before the menu loads.
TEST(OfficeClock, TheWinHappensOncePerSceneEvenWhenTheClockComesRoundAgain) {
    OfficeNight night(2, {.secondsPerHour = 0.2f});
    night.holdOffThreats();
    night.ads->settings().interstitialSeconds = 0.f;  // each closes before the next hour asks
    int sixes = 0;
    int lastHour = clock().am;
    night.runUntil(
        [&] {
            // Leaving the office ends the run, and this is asked before the clock is read so that
            // the clock is not touched once the menu has loaded.
            if (!night.inOffice()) return true;
            // The clock stays at 6 for many frames, so only the change to 6 is counted.
            if (clock().am == 6 && lastHour != 6) ++sixes;
            lastHour = clock().am;
            return false;
        },
        20.0);
    ASSERT_GE(sixes, 2) << "the clock never came round to 6 again; the case shows nothing";
    EXPECT_EQ(meta::saved::level(night.store()), 3) << "the level rises once";
    EXPECT_EQ(night.ads->interstitialsShown(), 4) << "2, 3 and 4 AM and the win, once each";
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
}

// Hours of 1000 s keep the clock from moving during the power-out, so no win cuts into it. The
// waits of 12, 4, 2 and 10 s are each run with 0.1 s to spare: enemy in the dark, game view gone,
// death screen, menu.
TEST(OfficeClock, PowerOutOpensDoorsShowsTheEnemyInTheDarkThenReturnsToTheMenu) {
    OfficeNight night(2, {.secondsPerHour = 1000.f});
    night.holdOffThreats();
    auto& rc = *office::RoomControls::instance;
    rc.OnLeftDoorClick();
    rc.OnRightLightClick();
    night.runSeconds(1.0);
    ASSERT_TRUE(rc.doorLeftOpen);
    // The flag must be up before gameOver is called and stay up: without it the sequence stops
    // after its first wait, as a later test shows.
    clock().no_energy = true;
    clock().gameOver();
    EXPECT_FALSE(rc.doorLeftOpen) << "a shut door opens";
    EXPECT_FALSE(rc.lightRightOpen) << "a lit light goes off";
    EXPECT_FALSE(visible(night.runtime, "OfficeRoom"));
    EXPECT_TRUE(visible(night.runtime, "OfficeRoomDark"));
    EXPECT_FALSE(visible(night.runtime, "Telephone"));
    night.runSeconds(12.1);
    EXPECT_TRUE(visible(night.runtime, "GromdalDark"));
    night.runSeconds(4.1);
    EXPECT_FALSE(visible(night.runtime, "TotalCanvas"));
    night.runSeconds(2.1);
    EXPECT_TRUE(visible(night.runtime, "DeathScreen"));
    EXPECT_EQ(meta::saved::deathCount(night.store()), 0) << "the power-out does not count a death";
    night.runSeconds(10.1);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0);
}

// The power runs out whatever the monitor is doing: rising through the TV's lean-in (early
// or late in its 1.2 s), switching cameras, or up. It goes down at once and stays down,
// refusing to rise again, for the whole power-out.
struct MonitorAtOutage {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. Each
    // brings a fresh night to the moment at which the power is to fail.
    void (*reach)(OfficeNight&);
};
void leanInAndRise(OfficeNight& night, double intoTheOpening) {
    night.click("CamButton");
    // Interactions being switched off marks the start of the opening, so intoTheOpening is counted
    // from there and not from the click.
    ASSERT_TRUE(night.runUntil([] { return !office::CCTV::instance->allowInteractions; }, 1.0));
    night.runSeconds(intoTheOpening);
    ASSERT_FALSE(office::CCTV::instance->monitorShown()) << "still rising";
}
const MonitorAtOutage kMonitorAtOutage[] = {
    {"EarlyInTheOpening", [](OfficeNight& n) { leanInAndRise(n, 0.45); }},
    {"LateInTheOpening", [](OfficeNight& n) { leanInAndRise(n, 1.0); }},
    {"DuringASwitch",
     [](OfficeNight& n) {
         n.openMonitor();
         n.click("CamButton3");
         n.runSeconds(0.05);
         ASSERT_FALSE(office::CCTV::instance->allowInteractions) << "still switching";
     }},
    {"Up", [](OfficeNight& n) { n.openMonitor(); }},
};
class PowerOutMonitor : public ::testing::TestWithParam<MonitorAtOutage> {};

TEST_P(PowerOutMonitor, GoesDownAtOnceAndStaysDownAndRefusing) {
    OfficeNight night(2, {.secondsPerHour = 1000.f});
    night.holdOffThreats();
    GetParam().reach(night);
    // A failed ASSERT inside reach returns only from that helper, so the test has to stop itself
    // here or it would go on from the wrong moment.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    office::CCTV& monitor = *office::CCTV::instance;
    // Checks the state flags, the visible objects and each camera separately, since a camera could
    // stay enabled behind a hidden canvas.
    const auto down = [&](const char* when) {
        EXPECT_FALSE(monitor.tv_bool) << when;
        EXPECT_FALSE(monitor.monitorShown()) << when;
        EXPECT_FALSE(night.visible("MonitorCanvas")) << when;
        EXPECT_FALSE(night.visible("Noise")) << when;
        for (int i = 0; i < office_test::kCameras; ++i)
            EXPECT_FALSE(monitor.cameras[static_cast<std::size_t>(i)]->cameraEnabled())
                << when << ", camera " << i;
    };
    clock().no_energy = true;
    clock().gameOver();
    // No frame is run between gameOver and this check, so the monitor has to come down within the
    // call itself.
    down("as the power goes");
    night.runSeconds(2.0);  // past the end of any opening, switch and the TV's lean-back
    down("two seconds on");
    // Clears earlier sounds so that the count of two below belongs to the two attempts that
    // follow: the click on the TV's button, and Open called directly on the monitor.
    night.clearSounds();
    night.click("CamButton");
    monitor.Open();
    night.runSeconds(2.0);
    down("after trying to raise it");
    EXPECT_EQ(night.plays(engine::clips::refusal), 2) << "the TV and the monitor both refuse";
}
INSTANTIATE_TEST_SUITE_P(Moments, PowerOutMonitor, ::testing::ValuesIn(kMonitorAtOutage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfficeClock, PowerOutStopsBeforeTheDeathAnimationOnceTheNightIsWon) {
    OfficeNight night(2, {.secondsPerHour = 1000.f});
    night.holdOffThreats();
    clock().no_energy = true;
    clock().gameOver();
    // Stops after the 12 s wait and before the 4 s one ends, so the win arrives with the sequence
    // under way. The 6.5 s that follow outlast the remaining 4 and 2 s, by which time the view
    // would have gone and the death screen come.
    night.runSeconds(12.1);
    clock().gameWinner = true;
    night.runSeconds(6.5);
    EXPECT_TRUE(visible(night.runtime, "TotalCanvas"));
    EXPECT_FALSE(visible(night.runtime, "DeathScreen"));
}

TEST(OfficeClock, PowerOutWithoutThePowerFlagEndsAfterItsFirstWait) {
    OfficeNight night(2, {.secondsPerHour = 1000.f});
    night.holdOffThreats();
    clock().gameOver();
    // 20 s is longer than the 12, 4 and 2 s that lead to the death screen, so a sequence that had
    // merely been late would show by now. The night stays in the office scene, and trueEnergy can
    // bring the lit room back.
    night.runSeconds(20.0);
    EXPECT_FALSE(visible(night.runtime, "GromdalDark"));
    EXPECT_EQ(night.runtime.activeSceneIndex(), 1);
    clock().trueEnergy();
    EXPECT_TRUE(visible(night.runtime, "OfficeRoom"));
}

TEST(OfficeClock, BottlesHideInOrderAndExtraCallsAreHarmless) {
    OfficeNight night;
    // Six calls for four bottles: the count stops at 4, and the two extra calls neither raise it
    // nor reach for a bottle that does not exist.
    for (int i = 0; i < 6; ++i) clock().romUpdate();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(visible(night.runtime, ("Bottle" + std::to_string(i)).c_str()));
    EXPECT_EQ(clock().rom, 4);
}

}  // namespace

// Power use: what drains it, at the night's rate, and running out starting the
// clock's power-out sequence.
#include "office_night/power_drain.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_night/room_controls.h"
#include "tests/office_night/office_fixture.h"

using office::EnergyGG;
using office::PowerDrain;
using office_test::OfficeNight;

namespace {

// Checks how devices in use lower the clock's power and what follows when it reaches zero. Tests
// switch doors, lights and the monitor as a player would, step time with an hour shortened to 10
// s, and read the power back from the clock. The expected loss is the night's rate times the
// devices in use times the hours. The other threats are held off first, so no death cuts a
// measurement short.
EnergyGG& clock() {
    return *EnergyGG::instance;
}
office::RoomControls& rc() {
    return *office::RoomControls::instance;
}

// A saved night and the power one device takes in one clock hour of it.
struct Rate {
    int night;
    float perHour;
};
class PowerRate : public ::testing::TestWithParam<Rate> {};

TEST_P(PowerRate, IsTheNightsPowerPerDevicePerClockHour) {
    const Rate r = GetParam();
    OfficeNight night(r.night, {.secondsPerHour = 10.f});
    night.holdOffThreats();
    PowerDrain& drain = night.get<PowerDrain>("NightSystems");
    EXPECT_EQ(drain.drainPerHour, r.perHour);
    rc().OnLeftDoorClick();  // one device for one hour
    night.runSeconds(10.0);
    // Power is a whole number, hence the tolerance of 1. On night 1 one door shut for one hour
    // leaves about 100 - 8 = 92.
    EXPECT_NEAR(clock().power, 100 - r.perHour, 1.0);
    EXPECT_EQ(night.get<engine::Text>("PowerLabel").text, std::to_string(clock().power));
}
// The rate goes up by 1 a night from 8 to 13 and then stays: night 20 drains like night 6.
INSTANTIATE_TEST_SUITE_P(Nights, PowerRate,
                         ::testing::Values(Rate{1, 8.f}, Rate{2, 9.f}, Rate{3, 10.f}, Rate{4, 11.f},
                                           Rate{5, 12.f}, Rate{6, 13.f}, Rate{20, 13.f}));

class PowerDrainTest : public ::testing::Test {
  protected:
    PowerDrainTest() { night.holdOffThreats(); }
    PowerDrain& drain() { return night.get<PowerDrain>("NightSystems"); }
    OfficeNight night{1, {.secondsPerHour = 10.f}};
};

TEST_F(PowerDrainTest, EveryShutDoorLitLightAndTheRaisedMonitorDrawsPower) {
    EXPECT_EQ(drain().devicesInUse(), 0);
    night.runSeconds(20.0);
    EXPECT_EQ(clock().power, 100) << "nothing in use, nothing drawn";
    rc().OnLeftDoorClick();
    rc().OnRightDoorClick();
    rc().OnLeftLightClick();
    rc().OnRightLightClick();
    EXPECT_EQ(drain().devicesInUse(), 4);
    night.openMonitor();
    EXPECT_EQ(drain().devicesInUse(), 5);
    // Read only now because raising the monitor takes time, during which the doors and lights
    // already draw power.
    const int before = clock().power;
    night.runSeconds(10.0);
    EXPECT_NEAR(before - clock().power, 5 * 8, 1);
}

TEST_F(PowerDrainTest, RunningOutSetsThePowerOutFlagAndStartsThePowerOutOnce) {
    // At 8 an hour and 10 s to the hour, one door uses up 3 in about 3.75 s, well within the 10 s
    // limit.
    clock().power = 3;
    rc().OnLeftDoorClick();
    ASSERT_TRUE(night.runUntil([] { return clock().no_energy; }, 10.0));
    EXPECT_EQ(clock().power, 0);
    EXPECT_EQ(night.get<engine::Text>("PowerLabel").text, "0");
    EXPECT_TRUE(night.visible("OfficeRoomDark")) << "the power-out sequence has begun";
    EXPECT_FALSE(rc().doorLeftOpen) << "it opened the shut door";
    rc().allowLeftDoorChange = true;
    clock().power = 50;  // a power reward after the power-out: it stays out
    night.runSeconds(5.0);
    EXPECT_EQ(clock().power, 50);
    EXPECT_TRUE(clock().no_energy);
    night.runSeconds(30.0);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0) << "the power-out's own return to the menu";
    EXPECT_EQ(meta::saved::deathCount(night.store()), 0) << "the power-out is not a counted death";
}

TEST_F(PowerDrainTest, NothingDrainsAfterTheWin) {
    // Set by hand in place of playing the night through. Without it the shut door would cost about
    // 8 over the same 10 s.
    clock().gameWinner = true;
    rc().OnLeftDoorClick();
    night.runSeconds(10.0);
    EXPECT_EQ(clock().power, 100);
}

TEST_F(PowerDrainTest, ANegativeRateIsReadAsZeroWithALogLine) {
    // Must exist before the bad rate is set, so that the line logged during the run is captured.
    engine::log::Capture log;
    drain().drainPerHour = -5.f;
    rc().OnLeftDoorClick();
    night.runSeconds(10.0);
    EXPECT_EQ(clock().power, 100);
    // One line for 600 frames: the message is not repeated each time the rate is read.
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_TRUE(log.contains("drainPerHour"));
}

}  // namespace

// The music box on camera 8: its drain, the low-timer warning, winding while the panel
// is shown, the tune pausing and restarting, and the run-out death.
#include <gtest/gtest.h>

#include "engine/audio/clip_names.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/gena_enemy.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office::TimerShkatulka;
using office_test::OfficeNight;

namespace {

// Steps a running night in drain cycles and checks the music box through its fill amount, its
// flags, the recorded audio events and the death state. The helpers read live singletons, so they
// work only once a fixture has loaded the office scene. The fixture quiets the other threats, and
// each test then sets the fill it needs and winds with press and release. A press or release
// counts only while the panel is shown, so most winding tests raise the monitor and pick the music
// box camera first.
TimerShkatulka& box() {
    return *TimerShkatulka::instance;
}
office::CCTV& monitor() {
    return *office::CCTV::instance;
}
float timer() {
    return box().timerImage->fillAmount();
}
// The length of one cycle as the tests count it: the tick plus one frame. The frame matters over a
// whole box: about 667 cycles add some 11 s, far outside the 1 s tolerance of the run-out test.
constexpr double kCycle = TimerShkatulka::kTickSeconds + OfficeNight::kDt;

// A first night with only the music box running down.
class MusicBox : public ::testing::Test {
  protected:
    MusicBox() {
        // This zero-length frame must come first: the monitor applies the night settings when it
        // starts, and would overwrite the zeroed rates below.
        night.runtime.frame(0.f);
        monitor().allowAIMovement = false;
        monitor().speedGolod = monitor().speedZhazh = 0.f;
        office::GenaEnemy::instance->object().setActive(false);
    }
    void watchTheBox() {
        night.openMonitor();
        monitor().ToggleCamera(office::CCTV::kMusicBoxCamera);
        night.runSeconds(0.2);
    }
    // Counts events of exactly this kind since the last clearSounds, so a one-shot is not taken
    // for a Play, unlike in the fixture's plays().
    int tunes(engine::AudioEvent::Kind kind) {
        int n = 0;
        for (const auto& e : engine::AudioBackend::of(night.runtime).events())
            n += e.kind == kind && e.clip == engine::clips::musicBox ? 1 : 0;
        return n;
    }
    // An hour of 10000 s keeps the night from ending on the clock during the longest wait here,
    // 220 s.
    OfficeNight night{1, {.secondsPerHour = 1e4f}};
};

TEST_F(MusicBox, LosesTheNightsDrainEveryCycleAndRunsOutAfterAboutTwoHundredSeconds) {
    EXPECT_FLOAT_EQ(box().speed_Stamina, 0.0015f);
    // The extra 0.01 s is 0.6 of a frame and rounds up to one more, so the tenth drain falls
    // inside the run.
    night.runSeconds(10 * kCycle + 0.01);
    EXPECT_NEAR(timer(), 1.f - 10 * 0.0015f, 1e-5f);
    ASSERT_TRUE(night.runUntil([] { return office::deathScream::instance->dying(); }, 220.0));
    EXPECT_EQ(timer(), 0.f);
    EXPECT_NEAR(night.now(), 1.0 / 0.0015 * kCycle, 1.0);
}

TEST_F(MusicBox, TheWarningShowsBelowAFifthAndHidesWhenWoundBackToIt) {
    // One drain of 0.0015 takes 0.201 to 0.1995, so the threshold is crossed at the first cycle
    // and not before.
    box().timerImage->setFillAmount(0.2f + 0.001f);
    night.runSeconds(0.2);
    EXPECT_FALSE(night.visible("MusicBoxWarning"));
    night.runSeconds(kCycle);
    EXPECT_LT(timer(), 0.2f);
    EXPECT_TRUE(night.visible("MusicBoxWarning")) << "at the cycle whose drain takes it below";
    watchTheBox();
    box().press();
    ASSERT_TRUE(night.runUntil([] { return timer() >= 0.2f; }, 2.0));
    night.runSeconds(0.05);
    EXPECT_FALSE(night.visible("MusicBoxWarning"));
}

TEST_F(MusicBox, HoldingCountsOnlyWhileThePanelIsShown) {
    box().timerImage->setFillAmount(0.5f);
    box().press();  // the monitor is down: the panel is hidden
    EXPECT_FALSE(box().ispointUp);
    night.runSeconds(3.0);
    EXPECT_LT(timer(), 0.5f);
    night.openMonitor();
    box().press();  // up, but on camera 0
    EXPECT_FALSE(box().ispointUp);
}

TEST_F(MusicBox, WindingPausesTheTuneAndTheNextDrainAfterTheReleaseRestartsIt) {
    watchTheBox();
    box().timerImage->setFillAmount(0.5f);
    night.clearSounds();
    box().press();
    EXPECT_TRUE(box().ispointUp);
    EXPECT_EQ(tunes(engine::AudioEvent::Kind::Play), 1) << "pressing plays the tune";
    night.runSeconds(10 * kCycle + 0.01);
    // Ten gains and no losses: the drain does not run while the box is held.
    EXPECT_NEAR(timer(), 0.5f + 10 * box().reload_speed_Stamina, 1e-4f);
    EXPECT_TRUE(box().audStop);
    EXPECT_GE(tunes(engine::AudioEvent::Kind::Pause), 1);

    box().release();
    EXPECT_FALSE(box().ispointUp);
    // Drops the Play recorded by the press, so the one counted below can only come from the drain
    // tick.
    night.clearSounds();
    night.runSeconds(kCycle + 0.01);
    EXPECT_FALSE(box().audStop);
    EXPECT_EQ(tunes(engine::AudioEvent::Kind::Play), 1) << "the tune again at the drain tick";
}

TEST_F(MusicBox, AHoldBegunOnCameraEightKeepsWindingAfterLookingAwayUntilAReleaseCounts) {
    watchTheBox();
    box().timerImage->setFillAmount(0.3f);
    box().press();
    monitor().ToggleCamera(3);
    night.runSeconds(0.2);
    box().release();  // the panel is hidden: not counted
    EXPECT_TRUE(box().ispointUp);
    night.runSeconds(3.0);
    // Any drain without winding would have left the fill below 0.3, so a higher value shows that
    // the hold outlived the hidden panel.
    EXPECT_GT(timer(), 0.3f);
    monitor().ToggleCamera(office::CCTV::kMusicBoxCamera);
    night.runSeconds(0.2);
    box().release();
    EXPECT_FALSE(box().ispointUp);
}

TEST_F(MusicBox, ARunOutBoxKillsOnceAndCannotBeWoundAgain) {
    watchTheBox();
    // Less than one drain of 0.0015, so the first cycle empties the box.
    box().timerImage->setFillAmount(0.001f);
    night.runSeconds(kCycle + 0.01);
    ASSERT_TRUE(office::deathScream::instance->dying());
    monitor().shkatulka_timer->alpha = 1.f;  // the death closed the monitor; show the panel anyway
    box().press();
    // The press is accepted, so the fill staying at 0 below is not due to a hidden panel.
    EXPECT_TRUE(box().ispointUp);
    night.runSeconds(5.0);
    EXPECT_EQ(timer(), 0.f) << "a run-out timer is final";
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
}

}  // namespace

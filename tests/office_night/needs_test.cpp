// Hunger, thirst and poisoning: the bars, the feed and reward buttons, the feeding
// operations and the cucumber.
#include <gtest/gtest.h>

#include "engine/audio/clip_names.h"
#include "office_night/camera_view.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/gena_enemy.h"
#include "office_night/pirozhok.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office::CCTV;
using office::Pirozhok;
using office_test::OfficeNight;

namespace {

// Exercises the hunger and thirst bars, the kitchen's stock and the poisoning of the roaming enemy
// on a running night. Tests write fills, counts and positions straight into the monitor and the
// kitchen, then step time. Feeding changes a bar and its stock within the call, while the falling
// bars, the buttons and the deaths follow at the monitor's ticks, so the waits are chosen to land
// just before or just after a tick. With the enemy's own move loop ended, a move happens only when
// a test calls it.
CCTV& monitor() {
    return *CCTV::instance;
}
Pirozhok& kitchen() {
    return *Pirozhok::instance;
}
float hunger() {
    return monitor().golod_bar->fillAmount();
}
float thirst() {
    return monitor().zhazh_bar->fillAmount();
}

// A night whose roaming enemy stands still where a test puts it (its move loop ends;
// the needs loops keep running), with Gena away and the music box held.
class Needs : public ::testing::Test {
  protected:
    explicit Needs(int level = 1) : night(level) {
        // Starts every component before the holds are set; the night settings applied at the start
        // would otherwise put the music box's drain back.
        night.runtime.frame(0.f);
        monitor().allowAIMovement = false;  // the field, not the property: the needs keep running
        office::GenaEnemy::instance->object().setActive(false);
        office::TimerShkatulka::instance->speed_Stamina = 0.f;
    }
    // Reads the object's own active flag and ignores its parents, so a button can count as shown
    // while the monitor is down. The name must exist in the scene.
    bool shown(const char* name) { return night.object(name)->activeSelf(); }
    OfficeNight night;
};

TEST_F(Needs, TheBarsFallOnceASecondAtTheNightsRates) {
    // 0.95 s and then 1.05 s lie on either side of the first one-second tick.
    night.runSeconds(0.95);
    EXPECT_EQ(hunger(), 1.f);
    night.runSeconds(0.1);
    EXPECT_FLOAT_EQ(hunger(), 1.f - 0.005f);
    // Thirst falls at two thirds of the hunger rate: about 0.0033 a second against 0.005 on night
    // 1.
    EXPECT_FLOAT_EQ(thirst(), 1.f - 0.005f / 1.5f);
    night.runSeconds(9.0);
    EXPECT_NEAR(hunger(), 1.f - 10 * 0.005f, 1e-5f);
}

// One feeding: pie picks hunger and the pie stock, otherwise thirst and the water stock; before
// and after are fills of that bar.
struct Feed {
    bool pie;
    float before, after;
};
class Feeding : public Needs, public ::testing::WithParamInterface<Feed> {};

TEST_P(Feeding, APieAddsAFifthAndWaterAThirdClampedAtFull) {
    const Feed f = GetParam();
    kitchen().pirogi_count = 3;
    kitchen().waterCount = 3;
    (f.pie ? monitor().golod_bar : monitor().zhazh_bar)->setFillAmount(f.before);
    night.clearSounds();
    // No time is stepped after this call, so the bar, the stock, the label and the sound must all
    // change inside it.
    f.pie ? kitchen().korm() : kitchen().waterBurron();
    EXPECT_FLOAT_EQ(f.pie ? hunger() : thirst(), f.after);
    EXPECT_EQ(f.pie ? kitchen().pirogi_count : kitchen().waterCount, 2);
    EXPECT_EQ(night.get<engine::Text>(f.pie ? "PieCountLabel" : "WaterCountLabel").text, "2");
    EXPECT_EQ(night.plays(f.pie ? engine::clips::eat : engine::clips::drink, "Kitchen"), 1);
}
// A pie adds 0.2 (0.1 to 0.3) and water 0.33 (0.5 to 0.83). The second row of each pair would pass
// 1 (0.9 + 0.2, 0.8 + 0.33) and must stop at full.
INSTANTIATE_TEST_SUITE_P(Bars, Feeding,
                         ::testing::Values(Feed{true, 0.1f, 0.3f}, Feed{true, 0.9f, 1.f},
                                           Feed{false, 0.5f, 0.83f}, Feed{false, 0.8f, 1.f}));

TEST_F(Needs, FeedingFromAnEmptyStockDoesNothingAndMakesNoSound) {
    kitchen().pirogi_count = 0;
    kitchen().waterCount = 0;
    monitor().golod_bar->setFillAmount(0.5f);
    monitor().zhazh_bar->setFillAmount(0.5f);
    night.clearSounds();
    kitchen().korm();
    kitchen().waterBurron();
    EXPECT_EQ(hunger(), 0.5f);
    EXPECT_EQ(thirst(), 0.5f);
    // Counts events of every kind, so a refusal sound would fail the test as well.
    EXPECT_EQ(engine::AudioBackend::of(night.runtime).events().size(), 0u);
}

TEST_F(Needs, ARewardButtonShowsAtTheTickABarReachesAQuarterAndHidesAtTheTickAfterFeeding) {
    // Starts at 0.256: the first tick leaves 0.251, still above a quarter, and the second leaves
    // 0.246.
    monitor().golod_bar->setFillAmount(0.25f + 0.005f + 0.001f);
    night.runSeconds(1.05);
    EXPECT_FALSE(shown("HungerRewardButton")) << "just above a quarter";
    night.runSeconds(1.0);
    EXPECT_TRUE(shown("HungerRewardButton"));
    EXPECT_FALSE(shown("ThirstRewardButton"));
    kitchen().pirogi_count = 1;
    kitchen().korm();
    // The pie has already lifted the bar to about 0.45, but the button is only looked at again on
    // the next tick.
    EXPECT_TRUE(shown("HungerRewardButton"));
    night.runSeconds(1.0);
    EXPECT_FALSE(shown("HungerRewardButton"));
}

TEST_F(Needs, FeedButtonsShowWhileTheEnemyIsOnTheWatchedCameraAndTheStockHoldsIt) {
    // The first four fields set up the monitor and the kitchen with the cucumber flag; the last
    // three say which buttons must then show.
    struct Case {
        int enemyAt, watched, pies, water;
        bool cucumber;
        bool eat, drink, poison;
    };
    // The third row fails on the camera alone, since the stock is there. The fourth shows that
    // camera 0 offers no feeding, even with the enemy watched there and five of each in stock.
    const Case cases[] = {{2, 2, 1, 0, false, true, false, false},
                          {2, 2, 0, 1, true, false, true, true},
                          {2, 3, 1, 1, true, false, false, false},
                          {0, 0, 5, 5, true, false, false, false},
                          {5, 5, 2, 2, false, true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "enemy at " << c.enemyAt << ", watching " << c.watched);
        monitor().GromdalPosition(c.enemyAt);
        monitor().lastCamera = c.watched;
        kitchen().pirogi_count = c.pies;
        kitchen().waterCount = c.water;
        monitor().OGREZ = c.cucumber;
        // The buttons follow the monitor's own loop rather than these assignments, so it needs a
        // moment to catch up.
        night.runSeconds(0.15);
        EXPECT_EQ(shown("FeedPieButton"), c.eat);
        EXPECT_EQ(shown("GiveWaterButton"), c.drink);
        EXPECT_EQ(shown("FeedCucumberButton"), c.poison);
    }
}

TEST_F(Needs, AnEmptyBarKillsOnceThoughTheLoopReportsEverySecond) {
    // Less than one tick of 0.005, so the first tick empties the bar and kills.
    monitor().golod_bar->setFillAmount(0.004f);
    night.runSeconds(1.05);
    ASSERT_TRUE(office::deathScream::instance->dying());
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
    night.runSeconds(5.0);
    EXPECT_EQ(hunger(), 0.f);
    // About six ticks have passed by now, taking some 0.02 off thirst; a loop that stopped at the
    // death would have taken only 0.0033, short of the 0.015 asked for.
    EXPECT_LT(thirst(), 1.f - 5 * 0.003f) << "the bars keep falling: the loop re-arms after the death";
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
    night.runSeconds(7.9);  // 12.95 s after the death
    EXPECT_EQ(night.runtime.activeSceneIndex(), 1);
    night.runSeconds(0.1);
    EXPECT_EQ(night.runtime.activeSceneIndex(), 0) << "the menu 13 s after the death";
    EXPECT_EQ(meta::saved::deathCount(night.store()), 1);
}

TEST_F(Needs, ACucumberHeldFedAndTheEnemyPoisonedAtItsNextMove) {
    night.clearSounds();
    kitchen().addOgurez();
    EXPECT_TRUE(monitor().OGREZ);
    EXPECT_TRUE(shown("CucumberIcon"));
    kitchen().addOgurez();
    EXPECT_EQ(night.plays(engine::clips::refusal, "Kitchen"), 1) << "one cucumber at a time";
    // Taking a cucumber plays the eat clip too, so this one play belongs to the first addOgurez,
    // and the feeding below brings the count to 2.
    EXPECT_EQ(night.plays(engine::clips::eat, "Kitchen"), 1);
    monitor().GromdalPosition(7);
    kitchen().ogurBurron();
    EXPECT_FALSE(monitor().OGREZ);
    EXPECT_FALSE(shown("CucumberIcon"));
    EXPECT_TRUE(monitor().otrav);
    EXPECT_EQ(monitor().gromdalPosition, 7) << "nothing until the next move";
    kitchen().ogurBurron();
    EXPECT_EQ(night.plays(engine::clips::eat, "Kitchen"), 2) << "feeding with no cucumber does nothing";

    // Poisoning takes hold here: instead of a step from camera 7 the enemy goes to camera 5, and
    // the wait for the recovery begins.
    monitor().MoveGromdalRandomly();
    EXPECT_EQ(monitor().gromdalPosition, 5);
    EXPECT_TRUE(monitor().cameras[5]->GromdalVisible());
    EXPECT_TRUE(shown("PoisonedCaption"));
    kitchen().addOgurez();
    EXPECT_TRUE(monitor().OGREZ) << "a new cucumber once the last one was fed";
    // Night 1 poisons for 20 s; 19.9 s and 20.1 s after the move fall on either side of the end.
    night.runSeconds(19.9);
    EXPECT_EQ(monitor().gromdalPosition, 5);
    night.runSeconds(0.2);
    EXPECT_EQ(monitor().gromdalPosition, 4);
    EXPECT_FALSE(monitor().otrav);
    EXPECT_FALSE(shown("PoisonedCaption"));
    EXPECT_TRUE(shown("PoisonOverCaption"));
}

// Each move made while poisoned starts a wait of its own, and a later one neither replaces nor
// extends an earlier one. Four moves therefore give four separate returns, though the flag is
// cleared by the first.
TEST_F(Needs, EveryMoveDuringAPoisoningStartsOneMoreReturnToCameraFour) {
    monitor().GromdalPosition(7);
    monitor().otrav = true;
    const double start = night.now();
    // Runs to a time measured from the start rather than by a step, so frame rounding does not
    // build up over the eight stops.
    auto runTo = [&](double t) { night.runSeconds(start + t - night.now()); };
    for (int move = 0; move < 4; ++move) {  // moves at 0, 6, 12 and 18 s, all while poisoned
        runTo(6.0 * move);
        monitor().MoveGromdalRandomly();
        EXPECT_EQ(monitor().gromdalPosition, 5);
    }
    // The first poisoning ends at 20 s; each later one puts the enemy back when its own wait ends.
    for (double end : {20.0, 26.0, 32.0, 38.0}) {
        runTo(end - 0.2);
        // Moves the enemy off camera 4, where the previous return left it; otherwise the check
        // below would pass without a new return.
        monitor().GromdalPosition(0);
        runTo(end + 0.1);
        EXPECT_EQ(monitor().gromdalPosition, 4) << "put back at " << end << " s";
        EXPECT_FALSE(monitor().otrav);
    }
}

class SixthNight : public Needs {
  protected:
    SixthNight() : Needs(6) {}
};

TEST_F(SixthNight, AFullHungerBarLastsAHundredSeconds) {
    // At 0.01 a tick a full bar takes 100 ticks; 99 have passed here. Thirst is still near 0.34,
    // so the death that follows comes from hunger.
    night.runSeconds(99.5);
    EXPECT_FALSE(office::deathScream::instance->dying());
    EXPECT_NEAR(thirst(), 1.f - 99 * 0.01f / 1.5f, 1e-4f);
    night.runSeconds(1.0);
    EXPECT_TRUE(office::deathScream::instance->dying());
}

}  // namespace

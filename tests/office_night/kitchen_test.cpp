// The pie kitchen: shaping a batch, baking it in the wood stove, handing it in for
// pies and coins, chopping firewood, the stove burning it, drawing water, the tray.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/clip_names.h"
#include "engine/render/camera.h"
#include "office_night/cctv.h"
#include "office_night/gena_enemy.h"
#include "office_night/pirozhok.h"
#include "office_night/podnos_instance.h"
#include "office_night/timer_shkatulka.h"
#include "tests/office_night/office_fixture.h"

using office::Pirozhok;
using office_test::OfficeNight;

namespace {

Pirozhok& kitchen() {
    return *Pirozhok::instance;
}
// The bar is the measure of baking: 0 before any progress, 1 when the batch is done.
float bake() {
    return kitchen().bakeBar->fillAmount();
}

// The kitchen on a night with every threat held.
class Kitchen : public ::testing::Test {
  protected:
    Kitchen() {
        night.holdOffThreats();
        // At 3.1 s a log, 32 logs make 99.2 s.
        kitchen().drova = 32;  // a full stove lasts about 99 s
    }
    // Looks at the object's own flag, not its parents', so an object can count as shown while
    // something above it is hidden.
    bool shown(const std::string& name) { return night.object(name)->activeSelf(); }
    int piesShown(const char* prefix) {
        int n = 0;
        for (int i = 0; i < Pirozhok::kBatchSize; ++i) n += shown(prefix + std::to_string(i)) ? 1 : 0;
        return n;
    }
    std::string label(const char* name) { return night.get<engine::Text>(name).text; }
    // Shapes a batch to the end of its three-second transition into the stove.
    void shapeAndLoad(int pies) {
        // A full batch ends by itself, so stopped() is called only for a smaller one. The 40 s
        // limit leaves room for the 32.2 s a full batch needs. A failed ASSERT here leaves this
        // helper, not the test that called it.
        kitchen().startLepka();
        ASSERT_TRUE(night.runUntil([&] { return kitchen().bakeCount == pies; }, 40.0));
        if (pies < Pirozhok::kBatchSize) kitchen().stopped();
        night.runSeconds(3.05);
    }
    // This initializer runs before the constructor's body, which can therefore use night. Hours of
    // 10,000 s keep 6 AM far outside these tests.
    OfficeNight night{2, {.secondsPerHour = 1e4f}};
};

TEST_F(Kitchen, AFullBatchTakesAboutThirtyTwoSecondsThenThreeToLoadThenAboutTwentyOneToBake) {
    kitchen().bakeCount = 7;  // the last batch's count stays on the label until the first new pie
    kitchen().startLepka();
    EXPECT_EQ(label("BatchLabel"), "7");
    EXPECT_TRUE(shown("ShapingHint"));
    EXPECT_FALSE(night.get<engine::Camera>("OfficeCamera").enabled());
    // The first pie is due at 1 + 13 × 0.2 = 3.6 s. At 3.5 s the old count of 7 has gone and the
    // new one is still 0; at 3.7 s it is 1.
    night.runSeconds(3.5);
    EXPECT_EQ(kitchen().bakeCount, 0);
    night.runSeconds(0.2);
    EXPECT_EQ(kitchen().bakeCount, 1) << "a pie every 13 steps of 0.2 s, after a second's start";
    EXPECT_EQ(label("BatchLabel"), "1");
    EXPECT_TRUE(shown("Pie0"));
    ASSERT_TRUE(night.runUntil([] { return !kitchen().lepka; }, 30.0));
    // 1 s to start plus 12 pies of 2.6 s each gives 32.2 s.
    EXPECT_NEAR(night.now(), 32.2, 0.3);
    EXPECT_EQ(kitchen().bakeCount, 12);
    EXPECT_EQ(piesShown("Pie"), 12);
    EXPECT_FALSE(shown("ShapingUI"));
    EXPECT_TRUE(shown("BakeHint"));
    EXPECT_TRUE(shown("BakingCaption"));
    night.runSeconds(1.05);
    EXPECT_EQ(piesShown("TrayPie"), 12) << "the tray shows the batch a second in";
    EXPECT_FALSE(shown("BakingUI") && kitchen().baking());
    night.runSeconds(2.0);
    EXPECT_TRUE(shown("BakingUI"));
    EXPECT_TRUE(night.get<engine::Camera>("OfficeCamera").enabled());
    // Loading took 1.05 + 2.0 s, so the bake is timed from here, just after its three seconds.
    const double baking = night.now();
    ASSERT_TRUE(night.runUntil([] { return bake() >= 1.f; }, 30.0));
    EXPECT_NEAR(night.now() - baking, 21.0, 1.5);
    EXPECT_FALSE(kitchen().bake);
    EXPECT_TRUE(shown("HandInButton"));
    EXPECT_TRUE(shown("BakedCaption"));
    EXPECT_FALSE(shown("BakingCaption"));
}

TEST_F(Kitchen, AnEarlyStopBakesFivePiesInTheSameTimeAndHandsThemInForTwentyFiveCoins) {
    kitchen().pirogi_count = 0;
    meta::saved::setMoney(night.store(), 10);
    shapeAndLoad(5);
    const double baking = night.now();
    ASSERT_TRUE(night.runUntil([] { return bake() >= 1.f; }, 30.0));
    // The same 21 s as for twelve pies: the size of the batch does not change the baking time.
    EXPECT_NEAR(night.now() - baking, 21.0, 1.5);
    night.click("HandInButton");
    EXPECT_EQ(kitchen().pirogi_count, 5);
    // Five pies at five coins each. The kitchen's own money counts the 25 earned here, while the
    // store adds them to the 10 it already held.
    EXPECT_EQ(kitchen().money, 25);
    EXPECT_EQ(label("MoneyLabel"), "25");
    EXPECT_EQ(label("PieCountLabel"), "5");
    EXPECT_EQ(meta::saved::money(night.store()), 35);
    EXPECT_EQ(kitchen().bakeCount, 0);
    EXPECT_EQ(piesShown("Pie"), 0);
    EXPECT_FALSE(shown("HandInButton")) << "the scene's binding hides the hand-in button";
}

TEST_F(Kitchen, TwoBatchesOfTwelveEarnAHundredAndTwentyCoins) {
    for (int batch = 0; batch < 2; ++batch) {
        // Shaping, loading and baking take about 56 s a batch, so two batches need about 112 s,
        // more than the 99 s of one full stove. Without this refill the second batch would run out
        // of fire.
        kitchen().drova = 32;
        shapeAndLoad(12);
        ASSERT_TRUE(night.runUntil([] { return !kitchen().bake; }, 30.0));
        night.click("HandInButton");
    }
    EXPECT_EQ(meta::saved::money(night.store()), 120);
    EXPECT_EQ(label("MoneyLabel"), "120");
    kitchen().givePirogi();  // nothing in the batch: only the labels change
    EXPECT_EQ(meta::saved::money(night.store()), 120);
}

TEST_F(Kitchen, ShapingAndChoppingCannotBeStartedTwiceOver) {
    kitchen().startLepka();
    // Before the first pie at 3.6 s. A second start that began the shaping afresh would end about
    // 2 s late, outside the tolerance of 0.3 s below.
    night.runSeconds(2.0);
    kitchen().startLepka();  // a second loop would double the pace and run past twelve pies
    ASSERT_TRUE(night.runUntil([] { return !kitchen().lepka; }, 40.0));
    EXPECT_NEAR(night.now(), 32.2, 0.3);
    EXPECT_EQ(kitchen().bakeCount, 12);

    kitchen().startRubka();
    // The first four logs come at 3 s and the next at 5 s, so the count is 4 here. A restart that
    // cleared the count would show 0.
    night.runSeconds(3.2);
    kitchen().startRubka();
    EXPECT_EQ(kitchen().drovCount, 4) << "the logs chopped so far are kept";
}

TEST_F(Kitchen, ChoppingAddsFourLogsEveryTwoSecondsAndAFullStoveKeepsOnlyThirtyTwo) {
    kitchen().drova = 20;
    kitchen().startRubka();
    EXPECT_TRUE(shown("ChoppingHint"));
    night.runSeconds(1.05);
    EXPECT_TRUE(shown("ChoppingUI"));
    EXPECT_TRUE(shown("ChoppingAnimation"));
    night.runSeconds(2.0);
    EXPECT_EQ(kitchen().drovCount, 4);
    EXPECT_EQ(label("ChoppedLabel"), "4");
    ASSERT_TRUE(night.runUntil([] { return !kitchen().rubka; }, 20.0));
    // A second to begin and eight strokes of two seconds give 17 s.
    EXPECT_NEAR(night.now(), 17.0, 0.3) << "32 logs, then chopping stops by itself";
    EXPECT_TRUE(shown("LoadingStoveHint"));
    EXPECT_FALSE(shown("ChoppingUI"));
    night.runSeconds(2.05);
    // 20 logs in the stove and 32 chopped make 52; the stove takes what fits and drovCount still
    // drops to 0, so the other 20 are lost.
    EXPECT_EQ(kitchen().drova, 32);
    EXPECT_EQ(kitchen().drovCount, 0);
    night.runSeconds(1.0);
    EXPECT_FALSE(shown("LoadingStoveHint"));
    EXPECT_TRUE(night.get<engine::Camera>("OfficeCamera").enabled());
}

TEST_F(Kitchen, TheStoveBurnsALogEveryThirtyOneTicksAndShowsWhatIsLeft) {
    kitchen().drova = 10;
    night.runSeconds(3 * 3.1 + 0.05);
    EXPECT_EQ(kitchen().drova, 7);
    night.runSeconds(0.1);  // the bar, the label and the logs show the count at the next tick
    EXPECT_FLOAT_EQ(night.fillOf("FirewoodBar"), 7 / 32.f);
    EXPECT_EQ(label("FirewoodLabel"), "7");
    EXPECT_TRUE(shown("Fire"));
    // The logs are numbered from 0, so seven left means Log0 to Log6 show and Log7 is hidden.
    EXPECT_TRUE(shown("Log6"));
    EXPECT_FALSE(shown("Log7"));
    kitchen().drova = 0;
    night.runSeconds(0.15);
    EXPECT_FALSE(shown("Fire"));
    EXPECT_FALSE(shown("Log0"));
}

TEST_F(Kitchen, BakingWithAnEmptyStoveWaitsWithTheWarningAndGoesOnWhenLogsArrive) {
    kitchen().drova = 0;
    // The batch is shaped and loaded although there is no fire; only the baking waits, with the
    // bar at exactly 0.
    shapeAndLoad(1);
    night.runSeconds(5.0);
    EXPECT_EQ(bake(), 0.f);
    EXPECT_TRUE(shown("NoFirewoodWarning"));
    kitchen().startRubka();
    night.runSeconds(3.1);
    // Chopped logs do not burn until they are loaded, about two seconds after chopping stops. The
    // 3.5 s below cover that and leave the bar time to move.
    kitchen().stoppedRubka();  // four logs in
    night.runSeconds(3.5);
    EXPECT_GT(bake(), 0.f);
    EXPECT_FALSE(shown("NoFirewoodWarning"));
}

TEST_F(Kitchen, WaterFromEmptyFillsInTenStepsStopsByItselfAndThenRefuses) {
    kitchen().waterCount = 0;
    kitchen().startWater();
    EXPECT_TRUE(shown("DrawingWaterHint"));
    night.runSeconds(0.85);
    EXPECT_EQ(kitchen().waterCount, 1);
    ASSERT_TRUE(night.runUntil([] { return !kitchen().water; }, 10.0));
    EXPECT_EQ(kitchen().waterCount, 10);
    // The first of the ten steps is over by 0.85 s, so nine steps of 0.81 s remain, about 7.3 s.
    EXPECT_NEAR(night.now() - 0.85, 9 * 0.81, 0.3);
    EXPECT_EQ(label("WaterCountLabel"), "10");
    EXPECT_TRUE(shown("WaterStoppedHint"));
    // Drops the sounds of the drawing itself, so the single refusal counted below comes from the
    // start at a full count.
    night.clearSounds();
    kitchen().startWater();
    EXPECT_FALSE(kitchen().water);
    EXPECT_EQ(night.plays(engine::clips::refusal, "Kitchen"), 1);
}

TEST_F(Kitchen, TheTrayShowsTheBatchWhenThePlayerWalksIn) {
    kitchen().bakeCount = 4;
    engine::Object& stranger = night.runtime.scene().createObject("Stranger");
    engine::Object& player = night.runtime.scene().createObject("Player");
    player.setTag("Player");
    engine::Object& hand = night.runtime.scene().createObject("Hand", &player);
    // The trigger judges the very object that enters by its tag. Neither an unknown object nor a
    // child of the player may fill the tray.
    auto& trigger = night.get<office::PodnosInstanceTrig>("TrayTrigger");
    trigger.entered(stranger);
    trigger.entered(hand);  // untagged, though under the player
    EXPECT_EQ(piesShown("TrayPie"), 0);
    trigger.entered(player);
    EXPECT_EQ(piesShown("TrayPie"), 4);
    EXPECT_EQ(office::podnosInstance::instance->pirozhkiCount, 4);
    kitchen().bakeCount = 2;
    // The tray does not follow bakeCount by itself; PirogUpdate() brings it into line, and must
    // hide pies as well as show them, here from 4 down to 2.
    office::podnosInstance::instance->PirogUpdate();
    EXPECT_EQ(piesShown("TrayPie"), 2);
}

}  // namespace

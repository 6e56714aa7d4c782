/*
 * Steps the pie turret through frames in the food yard and checks what it sees, how it turns, when
 * it warns and throws, and which food it draws. A test places the hero and adds a turret, whose
 * settings go in through a callback that runs before the turret wakes, then advances the clock.
 * Results are read from the turret's state, its two lights and `thrown`, which the templates
 * append to as they build pieces. Events fall on frames, so times are compared with a tolerance of
 * a frame or two. The cucumber cooldown outlives a turret and a scene, so its tests load scenes
 * instead of adding turrets directly.
 */
#include <cmath>
#include <functional>
#include <map>

#include "tests/food_hazards/turret_fixture.h"

namespace food_test {
namespace {

// Adds nothing to the fixture, but names the suite and gives the parameterised suites one base,
// which lets a HoldCase function take any of them as a TurretTest&.
class TurretTest : public TurretFixture {};

TEST_F(TurretTest, WarnsThreeSecondsThrowsAndAttacksEverySixSeconds) {
    // Yaw 180 faces -z, so from z = 8 the turret looks back towards the origin.
    PieCameraTurret& turret = addTurret({0, 3, 8}, 180, {{pie(), 1}});
    runtime.frame(kDt);
    const float began = now();
    EXPECT_EQ(turret.target(), heroObject);
    EXPECT_TRUE(turret.warningActive());
    EXPECT_FALSE(greenOn(turret));
    // The red light blinks in phases of 0.25 s while warning.
    bool sawOn = false, sawOff = false;
    // The 5 s limit ends the loop if nothing is thrown; the size check below then reports it.
    while (thrown.empty() && now() < began + 5.f) {
        runtime.frame(kDt);
        // The conditional yields one of the two variables itself, which is then set. Frames
        // outside the warning are skipped, so the red light going out at the throw can't pass for
        // a blink.
        if (turret.warningActive()) (redOn(turret) ? sawOn : sawOff) = true;
    }
    EXPECT_TRUE(sawOn && sawOff);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_NEAR(thrown[0].time, began + 3.f, 1.5f * kDt);
    EXPECT_TRUE(greenOn(turret));
    EXPECT_FALSE(redOn(turret));
    EXPECT_FALSE(turret.warningActive());
    // Throws fall 6 s and 12 s after the first, and the next would come at 18 s, so 14 s gives
    // three in all. The spacing is 6 s and not 9 s because the 3 s warning runs inside the
    // interval instead of being added to it.
    run(14.f);
    ASSERT_EQ(thrown.size(), 3u);
    EXPECT_NEAR(thrown[1].time - thrown[0].time, 6.f, 1.5f * kDt);
    EXPECT_NEAR(thrown[2].time - thrown[1].time, 6.f, 1.5f * kDt);
}

TEST_F(TurretTest, ThePieFliesStraightFromTheFirePointAtTheAimPoint) {
    addTurret({0, 3, 8}, 180, {{pie(), 1}}, [](PieCameraTurret& t) { t.warningDuration = 0.f; });
    runUntil([&] { return !thrown.empty(); }, 1.f);
    ASSERT_EQ(thrown.size(), 1u);
    engine::Object* piece = thrown[0].piece.get();
    ASSERT_TRUE(piece);
    // The direction is taken from where the piece is now. On a straight path that still points at
    // the aim point, even if the piece has already moved a step.
    const glm::vec3 from = piece->transform().position();
    const glm::vec3 v = piece->getComponent<engine::Rigidbody>()->velocity();
    EXPECT_NEAR(glm::length(v), 12.f, 1e-3f);
    // The aim point is 1 m above the hero's origin, not at the feet.
    const glm::vec3 wanted = glm::normalize(heroObject->transform().position() + glm::vec3(0, 1, 0) - from);
    // A dot product of 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(glm::dot(glm::normalize(v), wanted), 0.999f);
}

// Where the hero stands, relative to a turret at (0, 3, 10) facing -z with the defaults.
struct SightCase {
    const char* name;
    float angle;     // degrees off the arc's centre
    float distance;  // horizontal metres
    // wallBetween puts up a wall, lineOfSight goes into requireLineOfSight, and layers decides
    // whether obstacleLayers holds the wall's layer or none.
    bool wallBetween, lineOfSight, layers;
    bool seen;
};
class SightTest : public TurretTest, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SeenInsideTheRadiusAndArcAndInPlainSightWhenAsked) {
    const SightCase& c = GetParam();
    const glm::vec3 turretAt{0, 3, 10};
    // The angle is added to the turret's own heading of 180 degrees. At 0 the direction is (0, -1)
    // in x and z, so a distance of 6 puts the hero at z = 4.
    const float a = glm::radians(180.f + c.angle);
    // Taking off 3 - 0.02 brings the hero from the turret's height down to 0.02, the standing
    // height used in the other tests.
    placeHero(turretAt + glm::vec3(std::sin(a), 0, std::cos(a)) * c.distance - glm::vec3(0, 3 - 0.02f, 0));
    // The wall is centred at (0, 1, 7), halfway between the turret at z = 10 and a hero at z = 4,
    // and reaches up to y = 3.
    if (c.wallBetween) wall(turretAt + glm::vec3(0, -2, -3), {4, 4, 0.4f});
    PieCameraTurret& turret = addTurret(turretAt, 180, {{pie(), 1}}, [&](PieCameraTurret& t) {
        t.requireLineOfSight = c.lineOfSight;
        t.obstacleLayers = c.layers ? engine::layerBit(kWallLayer) : engine::kNoLayers;
    });
    // Long enough for the turret to look, and far shorter than the 3 s warning, so warningActive
    // still mirrors what is seen.
    run(0.1f);
    EXPECT_EQ(turret.TargetVisible(), c.seen);
    EXPECT_EQ(turret.warningActive(), c.seen);
}
// The reach must lie between 6 m and 12.5 m, and half the arc between 89 and 100 degrees. Straight
// underneath, the horizontal offset has no length and so no direction, yet the hero counts as
// seen. The last three cases show that a wall hides the hero only when sight is asked for and the
// wall's layer is among the obstacles.
INSTANTIATE_TEST_SUITE_P(Places, SightTest,
                         ::testing::Values(SightCase{"Ahead", 0, 6, false, false, false, true},
                                           SightCase{"JustOutOfReach", 0, 12.5f, false, false, false, false},
                                           SightCase{"RightUnderneath", 0, 0, false, false, false, true},
                                           SightCase{"Off89Degrees", 89, 6, false, false, false, true},
                                           SightCase{"Off100Degrees", -100, 6, false, false, false, false},
                                           SightCase{"BehindAWall", 0, 6, true, true, true, false},
                                           SightCase{"WallButSightNotAsked", 0, 6, true, false, true, true},
                                           SightCase{"WallButNoLayers", 0, 6, true, true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurretTest, TurnsTowardsTheHeroAtMostItsTrackingSpeed) {
    const float a = glm::radians(180.f + 89.f);
    placeHero(glm::vec3(0, 0.02f, 10) + glm::vec3(std::sin(a), 0, std::cos(a)) * 6.f);
    PieCameraTurret& turret = addTurret({0, 3, 10}, 180, {{pie(), 1}});
    float last = turret.currentYaw();
    for (int i = 0; i < 60; ++i) {
        runtime.frame(kDt);
        // The limit is 160 degrees a second, so one frame may turn the pivot by at most 160 * kDt;
        // the small extra absorbs rounding.
        EXPECT_LE(std::fabs(turret.currentYaw() - last), 160.f * kDt + 1e-3f);
        last = turret.currentYaw();
    }
    // currentYaw is relative to the heading the turret was built with: the hero is at 269 degrees
    // in the world, which reads as 89.
    EXPECT_NEAR(turret.currentYaw(), 89.f, 0.5f);
    // Checks that the pivot object itself has turned, not just the reported number.
    const glm::vec3 facing = turret.rotationPivot->transform().forward();
    EXPECT_NEAR(facing.x, std::sin(a), 0.02f);
    EXPECT_NEAR(facing.z, std::cos(a), 0.02f);
}

TEST_F(TurretTest, SweepsItsArcBothWaysAtScanSpeedWhileNobodyIsSeen) {
    // 40 m to the side is beyond the turret's reach, so it has nobody to track.
    placeHero({40, 0.02f, 0});
    PieCameraTurret& turret =
        addTurret({0, 3, 10}, 180, {{pie(), 1}}, [](PieCameraTurret& t) { t.rotationArc = 120.f; });
    // The sweep starts from the centre, yaw 0. Reaching one end and then the other covers 60 + 120
    // degrees, a little over 5 s at 35 degrees a second.
    float lo = 0.f, hi = 0.f, last = turret.currentYaw();
    for (int i = 0; i < 600; ++i) {
        runtime.frame(kDt);
        EXPECT_LE(std::fabs(turret.currentYaw() - last), 35.f * kDt + 1e-3f);
        last = turret.currentYaw();
        lo = std::min(lo, last);
        hi = std::max(hi, last);
    }
    // rotationArc is the full width, so 120 means 60 degrees to each side.
    EXPECT_NEAR(lo, -60.f, 1.f);
    EXPECT_NEAR(hi, 60.f, 1.f);
    EXPECT_TRUE(thrown.empty());
    EXPECT_TRUE(greenOn(turret));
}

TEST_F(TurretTest, LeavingTheArcCancelsTheWarningAndTheNextOneLastsItsFullLength) {
    PieCameraTurret& turret = addTurret({0, 3, 8}, 180, {{pie(), 1}});
    // Uses up 1 s of the 3 s warning before the hero leaves.
    run(1.f);
    ASSERT_TRUE(turret.warningActive());
    placeHero({0, 0.02f, 20});  // behind the turret
    runtime.frame(kDt);
    EXPECT_FALSE(turret.warningActive());
    EXPECT_TRUE(greenOn(turret));
    run(0.5f);
    placeHero({0, 0.02f, 0});
    runtime.frame(kDt);
    ASSERT_TRUE(turret.warningActive());
    const float began = now();
    runUntil([&] { return !thrown.empty(); }, 5.f);
    ASSERT_EQ(thrown.size(), 1u);
    // If the interrupted second still counted, this throw would come about 2 s after the new
    // warning began.
    EXPECT_GE(thrown[0].time, began + 3.f - 1.5f * kDt);
}

// Warnings begun at moments spread over the blink's period: each opens with the red light
// on, from its first frame, and blinks from there (a phase on, a phase off, on again).
TEST_F(TurretTest, EveryWarningOpensWithTheRedLightOnAndBlinksFromItsBeginning) {
    placeHero({0, 0.02f, 20});  // behind the turret
    PieCameraTurret& turret = addTurret({0, 3, 8}, 180, {{pie(), 1}});
    const float phase = turret.redBlinkInterval;
    bool beganInAnOffPhaseOfTheClock = false;
    // Steps of 0.05 s spread the starts over the blink. Each warning is left after two and a half
    // phases, well before its throw, and is cancelled when the next pass moves the hero behind the
    // turret.
    for (float gap : {0.3f, 0.35f, 0.4f, 0.45f, 0.5f}) {
        SCOPED_TRACE("after a gap of " + std::to_string(gap) + " s");
        placeHero({0, 0.02f, 20});
        runtime.frame(kDt);
        ASSERT_FALSE(turret.warningActive());
        run(gap);
        placeHero({0, 0.02f, 0});
        runtime.frame(kDt);
        ASSERT_TRUE(turret.warningActive());
        const float began = now();
        // An odd phase number means a blink driven by the running clock would be dark now: 1.3 /
        // 0.25 is 5.2, phase 5. Unless some warning starts at such a moment, a clock-driven blink
        // would pass this test too.
        beganInAnOffPhaseOfTheClock |= static_cast<long long>(std::floor(began / phase)) % 2 == 1;
        EXPECT_TRUE(redOn(turret)) << "the warning's first frame, at " << began << " s";
        EXPECT_FALSE(greenOn(turret));
        // Half a phase first, then whole ones, samples at 0.5, 1.5 and 2.5 phases. These are the
        // middles, where an error of a frame can't change the answer.
        run(phase * 0.5f);
        EXPECT_TRUE(redOn(turret));
        run(phase);
        EXPECT_FALSE(redOn(turret)) << "the second phase is off";
        run(phase);
        EXPECT_TRUE(redOn(turret)) << "and the third on";
        ASSERT_TRUE(turret.warningActive());
    }
    EXPECT_TRUE(beganInAnOffPhaseOfTheClock)
        << "no warning began in an off phase of the clock; the case shows less";
}

TEST_F(TurretTest, ABurstThrowsItsPiecesAndAFallStopsTheRest) {
    PieCameraTurret& turret = addTurret({0, 3, 8}, 180, {{pie(), 1}}, [](PieCameraTurret& t) {
        t.fireMode = PieCameraTurret::FireMode::Burst;
    });
    runUntil([&] { return !thrown.empty(); }, 4.f);
    EXPECT_TRUE(turret.burstActive());
    EXPECT_TRUE(redOn(turret));
    EXPECT_FALSE(greenOn(turret));
    runUntil([&] { return !turret.burstActive(); }, 2.f);
    ASSERT_EQ(thrown.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_NEAR(thrown[i].time - thrown[i - 1].time, 0.3f, 1.5f * kDt);
    EXPECT_TRUE(greenOn(turret));
    // The wait for the next burst counts from the end of this one, not from its first piece.
    const float ended = now();
    // The next burst: the hero falls after its second piece.
    runUntil([&] { return thrown.size() == 6; }, 10.f);
    EXPECT_GE(thrown[4].time, ended + 6.f - 1.5f * kDt);
    ASSERT_TRUE(hero->StartPieFall());
    // The two pieces left would have come within 0.6 s at 0.3 s apart, so a second is enough to
    // show they were dropped.
    run(1.f);
    EXPECT_EQ(thrown.size(), 6u);
    EXPECT_FALSE(turret.burstActive());
    // Takes off the second just run to get the moment of the fall, from which the next 6 s
    // interval is counted.
    const float stopped = now() - 1.f;
    runUntil([&] { return thrown.size() == 7; }, 10.f);
    ASSERT_EQ(thrown.size(), 7u);
    EXPECT_GE(thrown[6].time, stopped + 6.f - 2.f * kDt);
}

// Out of play by a vomit, or by a house raid holding the hero's controls: no warning and
// nothing thrown; back in play, a fresh warning and a throw.
struct HoldCase {
    const char* name;
    // Takes the test as an argument because the cases are created outside any running test.
    std::function<void(TurretTest&)> hold;
    std::function<void(TurretTest&)> release;  // empty: the hold ends by itself
};
class HoldTest : public TurretTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(HoldTest, HoldsItsFireWhileTheHeroIsOutOfPlayAndWarnsAfresh) {
    // The hold begins before the turret exists, so no warning can already be under way.
    GetParam().hold(*this);
    ASSERT_TRUE(meters->IsOutOfPlay());
    PieCameraTurret& turret =
        addTurret({0, 3, 8}, 180, {{pie(), 1}}, [](PieCameraTurret& t) { t.warningDuration = 0.5f; });
    run(2.f);
    EXPECT_FALSE(turret.warningActive());
    EXPECT_TRUE(thrown.empty());
    EXPECT_TRUE(greenOn(turret));
    // An empty std::function tests as false, and calling it would throw std::bad_function_call.
    if (GetParam().release) GetParam().release(*this);
    runUntil([&] { return !thrown.empty(); }, 3.f);
    EXPECT_FALSE(meters->IsOutOfPlay());
    EXPECT_EQ(thrown.size(), 1u);
}
INSTANTIATE_TEST_SUITE_P(
    Holds, HoldTest,
    ::testing::Values(HoldCase{"Vomiting", [](TurretTest& t) { t.meters->TakePieDamage(100.f); }, {}},
                      HoldCase{"ControlsHeld", [](TurretTest& t) { t.hero->SetGameplayControlLocked(true); },
                               [](TurretTest& t) { t.hero->SetGameplayControlLocked(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurretTest, ADisabledTurretShowsNoLightAndResumesObservingWhenEnabled) {
    PieCameraTurret& turret = addTurret({0, 3, 8}, 180, {{pie(), 1}});
    run(0.5f);
    turret.setEnabled(false);
    // The lights are checked with no frame in between, so disabling must put them out at once.
    EXPECT_FALSE(greenOn(turret));
    EXPECT_FALSE(redOn(turret));
    EXPECT_FALSE(turret.warningActive());
    run(4.f);
    EXPECT_TRUE(thrown.empty());
    turret.setEnabled(true);
    runtime.frame(kDt);
    EXPECT_TRUE(turret.warningActive());  // the hero is in sight and the shot was due long ago
}

// The weighted draw, over several seeds.
struct DrawCase {
    const char* name;
    float pieWeight, teaWeight, cucumberWeight;
    bool cooldownRunning;
    bool fallback;
    // The expected share is a weight over the sum of the weights that can be drawn: 3 / (3 + 1 +
    // 1) = 0.6 for pie. With the cucumber cooling down it drops out of the sum, giving 3 / 4 =
    // 0.75.
    float pieShare, teaShare, cucumberShare, fallbackShare;
};
class DrawTest : public TurretTest, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(DrawTest, PiecesComeInTheRatioOfTheirWeights) {
    const DrawCase& c = GetParam();
    wall({0, 2, 4}, {6, 4, 0.4f});  // the food splats here, leaving the hero alone
    const food::FoodTemplate spare = recorded("fallback", {.type = FoodProjectileType::Pie});
    addTurret({0, 3, 8}, 180, {{pie(), c.pieWeight}, {tea(), c.teaWeight}, {cucumber(), c.cucumberWeight}},
              [&](PieCameraTurret& t) {
                  t.warningDuration = 0.f;
                  t.shotInterval = 0.1f;
                  // A delay of a million seconds keeps cucumbers out for the whole test, while 0
                  // for both cooldowns leaves them to their weight alone.
                  t.initialCucumberCooldown = c.cooldownRunning ? 1e6f : 0.f;
                  t.cucumberCooldown = 0.f;
                  if (c.fallback) t.piePrefab = spare;
              });
    // Six runs of 15 s at 0.1 s a throw give at most about 900 pieces, hence the floor of 500
    // below. Setting the seed makes the draws repeatable.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        scene.random().setSeed(seed);
        run(15.f);
    }
    const float n = static_cast<float>(thrown.size());
    ASSERT_GT(n, 500.f);
    // With 500 pieces, a share near one half has a standard deviation of about 0.022, so 0.06
    // leaves room for chance.
    EXPECT_NEAR(count("pie") / n, c.pieShare, 0.06f);
    EXPECT_NEAR(count("tea") / n, c.teaShare, 0.06f);
    EXPECT_NEAR(count("cucumber") / n, c.cucumberShare, 0.06f);
    // Much tighter than the others: in fewer than 1000 pieces even one stray fallback exceeds
    // 0.001.
    EXPECT_NEAR(count("fallback") / n, c.fallbackShare, 0.001f);
    EXPECT_FALSE(toilet->IsActive());
}
INSTANTIATE_TEST_SUITE_P(
    Weights, DrawTest,
    ::testing::Values(DrawCase{"ThreeOneOne", 3, 1, 1, false, false, 0.6f, 0.2f, 0.2f, 0},
                      DrawCase{"CucumberCoolingDown", 3, 1, 1, true, false, 0.75f, 0.25f, 0, 0},
                      DrawCase{"AZeroWeightIsNeverDrawn", 1, 0, 1, false, false, 0.5f, 0, 0.5f, 0},
                      DrawCase{"AllZeroFallsBack", 0, 0, 0, false, true, 0, 0, 0, 1},
                      DrawCase{"OnlyCucumbersCoolingDownFallBack", 0, 0, 1, true, true, 0, 0, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TurretTest, BadFoodListsAreReportedOnceAndNeverThrowOrDivide) {
    // Capture starts before the turrets are added, because the reports are made as they wake.
    engine::log::Capture log;
    PieCameraTurret& empty = addTurret({0, 3, 8}, 180, {});
    PieCameraTurret& zero = addTurret({3, 3, 8}, 180, {{pie(), 0}, {tea(), -2}},
                                      [](PieCameraTurret& t) { t.cucumberCooldown = -5.f; });
    EXPECT_EQ(log.lineCount(), 4) << log.text();  // no food; the negative weight; the cooldown; all weights 0
    EXPECT_TRUE(log.contains("no food to throw")) << log.text();
    EXPECT_TRUE(log.contains("cucumberCooldown")) << log.text();
    EXPECT_EQ(zero.cucumberCooldown, 0.f);
    EXPECT_EQ(zero.projectileOptions[1].weight, 0.f);
    run(10.f);
    EXPECT_TRUE(thrown.empty());
    // The count is unchanged after 10 s of frames, so the reports aren't repeated while running.
    EXPECT_EQ(log.lineCount(), 4) << log.text();
    // A turret with nothing to throw still picks out its target.
    EXPECT_TRUE(empty.target());
}

// The ranges are checked when the turret wakes (and when an editor runs OnValidate), not
// every frame: a zero arc or blink interval set while it runs must still neither divide
// by zero nor stop the sweep, the blink or the throw.
TEST_F(TurretTest, AZeroArcOrBlinkSetWhileRunningNeitherDividesNorStopsIt) {
    placeHero({40, 0.02f, 0});
    PieCameraTurret& turret = addTurret({0, 3, 8}, 180, {{pie(), 1}});
    run(0.5f);
    turret.rotationArc = 0.f;
    turret.redBlinkInterval = 0.f;
    run(1.f);  // sweeping an arc of no width
    EXPECT_EQ(turret.currentYaw(), 0.f);
    turret.rotationArc = 90.f;
    // The arc is usable again, but the blink interval is still 0 for the warning that starts now.
    placeHero({0, 0.02f, 0});
    bool sawOn = false, sawOff = false;
    runUntil([&] {
        if (turret.warningActive()) (redOn(turret) ? sawOn : sawOff) = true;
        return !thrown.empty();
    }, 5.f);
    EXPECT_TRUE(sawOn && sawOff);
    EXPECT_EQ(thrown.size(), 1u);
    // Created only now, so it counts just the report from OnValidate, which raises the interval
    // from 0 to 0.05 and has no complaint about the arc of 90.
    engine::log::Capture log;
    turret.OnValidate();
    EXPECT_EQ(turret.redBlinkInterval, 0.05f);
    EXPECT_EQ(log.lineCount(), 1) << log.text();
}

TEST_F(TurretTest, ATemplateWithOnlyABodyFliesAtSpeedAndIsNeverACucumber) {
    food::FoodTemplate rock;
    rock.make = [this](engine::Scene& s) -> engine::Object& {
        engine::Object& o = s.createObject("Rock");
        o.addComponent<engine::SphereCollider>().radius = 0.1f;
        // Without gravity the speed read below is still the launch speed.
        o.addComponent<engine::Rigidbody>().setUseGravity(false);
        // This template isn't made by recorded(), so it has to add its own entry to thrown.
        thrown.push_back({now(), "rock", &o});
        return o;
    };
    addTurret({0, 3, 8}, 180, {{rock, 1}}, [](PieCameraTurret& t) { t.warningDuration = 0.f; });
    const float before = PieCameraTurret::NextCucumberAllowedTime();
    runUntil([&] { return !thrown.empty(); }, 1.f);
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_NEAR(glm::length(thrown[0].piece->getComponent<engine::Rigidbody>()->velocity()), 12.f, 1e-3f);
    // A cucumber throw would have moved this shared time; an unchanged value shows the rock wasn't
    // taken for one.
    EXPECT_EQ(PieCameraTurret::NextCucumberAllowedTime(), before);
}

// One cucumber cooldown for all turrets of the application run, kept across a scene load.
class SharedCooldownTest : public TurretTest {
  public:
    static constexpr int kYard = 7;
    void SetUp() override {
        TurretTest::SetUp();
        // The yard is built inside the callback, so each load makes new turrets while the cooldown
        // carries on.
        runtime.registerScene(kYard, "Yard", [this](engine::Scene&) {
            buildYard();
            meters->fallChance = 0.f;
            wall({0, 2, 4}, {12, 4, 0.4f});  // the food splats here: no toilet, the turrets keep throwing
            const food::FoodTemplate spare = pie();
            for (const float x : {-2.f, 2.f})
                addTurret({x, 3, 8}, 180, {{cucumber(), 1}}, [&](PieCameraTurret& t) {
                    t.warningDuration = 0.2f;
                    t.shotInterval = 0.5f;
                    t.piePrefab = spare;
                });
        });
    }
    // Pieces are recorded as they are built, so the times come out in ascending order.
    std::vector<float> cucumberTimes() const {
        std::vector<float> out;
        for (const Thrown& t : thrown)
            if (t.kind == "cucumber") out.push_back(t.time);
        return out;
    }
};

TEST_F(SharedCooldownTest, NoCucumberBeforeTheInitialDelayNorWithinTheCooldownOfAnyTurret) {
    runtime.loadSceneNow(kYard);
    const float firstTurret = now();
    // With a 30 s delay and a 20 s cooldown, cucumbers come at about 30, 50 and 70 s. Two turrets
    // firing every 0.5 s take up a free slot quickly, hence the 1 s upper bound.
    run(75.f);
    std::vector<float> times = cucumberTimes();
    ASSERT_GE(times.size(), 3u);
    EXPECT_GE(times[0], firstTurret + 30.f);
    EXPECT_LT(times[0], firstTurret + 31.f);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], 20.f);
    EXPECT_GT(count("pie"), 20);  // the fallback fills the gaps
    // A scene loaded again in the same run gets no new initial delay: the next cucumber
    // comes when the running cooldown ends, not 30 s after the load.
    const float last = times.back();
    runUntil([&] { return now() >= last + 5.f; }, 10.f);
    runtime.loadSceneNow(kYard);
    thrown.clear();
    // The reload comes about 5 s into the cooldown, so 18 s more reaches about 23 s after the last
    // cucumber. That fits the one due at 20 s, whereas a new 30 s delay would leave none.
    run(18.f);
    times = cucumberTimes();
    ASSERT_EQ(times.size(), 1u);
    EXPECT_GE(times[0], last + 20.f);
    EXPECT_LT(times[0], last + 21.f);
}

TEST_F(SharedCooldownTest, AFreshApplicationRunStartsTheInitialDelayAgain) {
    runtime.loadSceneNow(kYard);
    run(35.f);
    ASSERT_FALSE(cucumberTimes().empty());
    engine::runStartupHooks(runtime);  // as a new run would
    runtime.loadSceneNow(kYard);
    thrown.clear();
    const float reloaded = now();
    // The old cooldown, begun at about 30 s, would have let a cucumber through some 15 s after
    // this reload. Silence for 29 s shows that the initial delay started over.
    run(29.f);
    EXPECT_TRUE(cucumberTimes().empty());
    run(2.f);
    ASSERT_EQ(cucumberTimes().size(), 1u);
    EXPECT_GE(cucumberTimes()[0], reloaded + 30.f);
}

}  // namespace
}  // namespace food_test

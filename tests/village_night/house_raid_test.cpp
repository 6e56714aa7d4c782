// The house raid: the chance of meeting the guard, the three outcomes and the hero's
// return, the tap mini-game, the refusals.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/log.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "scenes/test_arena/test_arena.h"
#include "tests/village_night/village_rig.h"
#include "village_night/gena_presence_event.h"
#include "village_night/guard_house_patrol.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/house_raid_trigger.h"
#include "village_night/third_person_controller.h"
#include "village_night/village_night_manager.h"

using village::HouseRaidChallenge;
using village::RaidState;
using village::ThirdPersonController;
using village::VillageNightManager;
using village_test::VillageRig;

namespace {

// The points are 16 m apart and the tests allow 0.05 m, so a position can match only one of them.
constexpr glm::vec3 kReturnA{8, 0.02f, 8}, kReturnB{-8, 0.02f, 8};

struct Raid {
    VillageRig rig;
    VillageNightManager* manager = nullptr;
    village::GenaPresenceEvent* gena = nullptr;
    HouseRaidChallenge* raid = nullptr;
    ThirdPersonController* hero = nullptr;
    int empty = 0, encountered = 0, escaped = 0, caught = 0;

    // chance: every point of the encounter curve (0 or 1 make the outcome certain).
    explicit Raid(float chance, float energy = 100.f,
                  const std::function<void(HouseRaidChallenge&)>& tune = {}) {
        rig.build([&](engine::Scene& s) {
            // Comes first because the main camera and the hero's UI are looked up by name below
            // and have to exist by then.
            buildTestArena(s);
            auto& m = rig.make("Night").addComponent<VillageNightManager>();
            m.startingEnergy = energy;
            // With no steady loss, the difference in energy over a raid is the cost of the visit
            // alone.
            m.energyLossPerTickPercent = 0.f;
            auto& g = rig.make("Presence").addComponent<village::GenaPresenceEvent>();
            // With a first delay of 1000 s she does not turn up during these tests unless one
            // forces her to.
            g.firstDelayMin = g.firstDelayMax = 1000.f;
            g.encounterChanceMultiplier = 2.f;
            engine::Object& raidObject = rig.make("Raid");
            // Starts as a 3D sound so that a test can see the raid change it to 2D.
            raidObject.addComponent<engine::AudioSource>().spatialBlend = 1.f;
            auto& r = raidObject.addComponent<HouseRaidChallenge>();
            // One value at all three points makes the curve flat, so energy has no influence on
            // the outcome unless a test sets the points apart.
            r.chanceAtFullEnergy = r.chanceAtLowEnergy = r.chanceAtZeroEnergy = chance;
            r.gameplayCameraObject = &rig.object("Main Camera");
            r.gameplayUIObject = &rig.object("HeroUI");
            r.emptyHouseCutsceneObject = &rig.make("EmptyCutscene");
            r.tapMiniGameObject = &rig.make("MiniGame");
            r.tapInputUIObject = &rig.make("TapInput");
            r.tapProgressBarObject = &rig.make("ProgressBar");
            r.tapProgressFill =
                &rig.make("ProgressFill", &*r.tapProgressBarObject).addComponent<engine::Image>();
            r.guardEscapeCutsceneObject = &rig.make("EscapeCutscene");
            r.guardCaughtCutsceneObject = &rig.make("CaughtCutscene");
            engine::Object& guard = rig.make("HouseGuard");
            r.guardAtHomeModel = &guard;
            auto& patrol = guard.addComponent<village::GuardHousePatrol>();
            for (int i = 0; i < 2; ++i) {
                patrol.waypoints.push_back(&rig.make("Waypoint" + std::to_string(i)));
                patrol.waypoints.back()->transform().setPosition({40.f + 3 * i, 0, 40});
            }
            patrol.basementPoint = &rig.make("Basement");
            patrol.basementPoint->transform().setPosition({40, -2, 42});  // at most 4.2 m from the guard
            r.guardPatrol = &patrol;
            r.pieObject = &rig.make("Pie");
            r.piePositionAtZero = &rig.make("PieStart");
            r.piePositionAtFull = &rig.make("PieEnd");
            // The start point is left where it was made and the end is at y = 2, so the pie's
            // height is twice the progress: half a bar puts it at y = 1.
            r.piePositionAtFull->transform().setPosition({0, 2, 0});
            r.firstTapSound = engine::clips::uiClick;
            rig.make("ReturnA").transform().setPosition(kReturnA);
            rig.make("ReturnB").transform().setPosition(kReturnB);
            // The order matters: LastReturnPointIndex reports 0 for ReturnA and 1 for ReturnB.
            r.randomReturnPoints = {&rig.object("ReturnA"), &rig.object("ReturnB")};
            r.onEmptyHouse.add([this] { ++empty; });
            r.onGuardEncountered.add([this] { ++encountered; });
            r.onGuardEscaped.add([this] { ++escaped; });
            r.onGuardCaught.add([this] { ++caught; });
            // Last, so that a test can replace anything set above, and still inside the build so
            // that the values are checked.
            if (tune) tune(r);
            manager = &m;
            gena = &g;
            raid = &r;
        });
        hero = ThirdPersonController::Instance();
        rig.runSeconds(0.1);
    }
    glm::vec3 heroAt() { return hero->object().transform().position(); }
    bool atAReturnPoint() {
        const glm::vec3 p = heroAt();
        return glm::length(p - kReturnA) < 0.05f || glm::length(p - kReturnB) < 0.05f;
    }
    // After a raid: back in the village, free to move, the play camera and UI shown.
    void expectReturned(float energyBefore) {
        // Expects exactly one finished raid since energyBefore was read. The range 3 to 7 is the
        // component's default cost, so a test that changes the cost or raids twice cannot use this
        // check.
        EXPECT_FALSE(raid->IsActive());
        EXPECT_EQ(raid->State(), RaidState::None);
        EXPECT_TRUE(atAReturnPoint()) << heroAt().x << " " << heroAt().z;
        EXPECT_FALSE(hero->GameplayControlLocked());
        EXPECT_TRUE(rig.visible("Main Camera"));
        EXPECT_TRUE(rig.visible("HeroUI"));
        // Covers the objects of all three outcomes, so something left on by a different branch is
        // noticed too.
        for (const char* o : {"EmptyCutscene", "MiniGame", "TapInput", "ProgressBar", "HouseGuard",
                              "EscapeCutscene", "CaughtCutscene"})
            EXPECT_FALSE(rig.visible(o)) << o;
        const float spent = energyBefore - manager->CurrentEnergy();
        EXPECT_GE(spent, 3.f) << "the visit cost, once";
        EXPECT_LE(spent, 7.f) << "the visit cost, once";
    }
};

TEST(HouseRaid, AnEmptyHousePlaysItsCutsceneAndPutsTheHeroBack) {
    Raid r(0.f);
    ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
    EXPECT_TRUE(r.raid->IsActive());
    EXPECT_FALSE(r.raid->GuardWasEncountered());
    EXPECT_EQ(r.raid->State(), RaidState::EmptyHouseCutscene);
    EXPECT_TRUE(r.rig.visible("EmptyCutscene"));
    EXPECT_TRUE(r.hero->GameplayControlLocked());
    EXPECT_FALSE(r.rig.visible("Main Camera"));
    EXPECT_FALSE(r.rig.visible("HeroUI"));
    // The event is raised as the cutscene starts; the check at the end shows that finishing does
    // not raise it again.
    EXPECT_EQ(r.empty, 1);
    const float afterVisit = r.manager->CurrentEnergy();
    EXPECT_FALSE(r.raid->TryStartRaid(r.hero)) << "refused while a raid runs";
    // A refused start must not charge for a visit, so the energy stays exactly the same.
    EXPECT_EQ(r.manager->CurrentEnergy(), afterVisit);
    // The cutscene ends by its own timer between 3.9 s and 4.1 s; nothing in this test finishes it
    // by hand.
    r.rig.runSeconds(3.9);
    EXPECT_TRUE(r.raid->IsActive());
    r.rig.runSeconds(0.2);
    r.expectReturned(100.f);
    EXPECT_EQ(r.empty, 1);
}

TEST(HouseRaid, ACaughtGuardWaitsForTheSceneToEndItsCutscene) {
    Raid r(1.f);
    ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
    EXPECT_EQ(r.raid->State(), RaidState::Tapping);
    EXPECT_EQ(r.raid->CurrentRequiredTapCount(), 30);
    EXPECT_TRUE(r.rig.visible("MiniGame"));
    EXPECT_TRUE(r.rig.visible("TapInput"));
    EXPECT_TRUE(r.rig.visible("HouseGuard"));
    EXPECT_TRUE(r.raid->guardPatrol->IsPatrolling());
    EXPECT_EQ(r.encountered, 1);
    // No frame runs between the taps, so the bar has no time to drain: 15 of 30 taps give exactly
    // half.
    for (int i = 0; i < 15; ++i) r.raid->RegisterTap();
    EXPECT_NEAR(r.raid->TapProgress(), 0.5f, 1e-5f);
    EXPECT_NEAR(r.rig.object("Pie").transform().position().y, 1.f, 1e-4f) << "the pie travels with the bar";
    for (int i = 0; i < 15; ++i) r.raid->RegisterTap();
    EXPECT_EQ(r.raid->State(), RaidState::GuardCaughtCutscene);
    EXPECT_EQ(r.raid->TapProgress(), 1.f);
    EXPECT_EQ(r.rig.object("ProgressFill").getComponent<engine::Image>()->fillAmount(), 1.f);
    EXPECT_TRUE(r.rig.visible("CaughtCutscene"));
    EXPECT_FALSE(r.rig.visible("MiniGame"));
    EXPECT_FALSE(r.raid->guardPatrol->IsPatrolling());
    // An extra tap and the finish calls of the two other cutscenes all arrive in the wrong state
    // and have to be ignored.
    r.raid->RegisterTap();
    r.raid->FinishEmptyHouseCutscene();
    r.raid->FinishGuardEscapeCutscene();
    // Far longer than the other two cutscenes last, so a timer shared with them would have ended
    // this one.
    r.rig.runSeconds(20);
    EXPECT_EQ(r.raid->State(), RaidState::GuardCaughtCutscene) << "no timer ends the caught cutscene";
    EXPECT_EQ(r.caught, 1);
    EXPECT_EQ(r.rig.plays(engine::clips::uiClick), 1) << "the first tap's sound, once";
    EXPECT_EQ(r.rig.object("Raid").getComponent<engine::AudioSource>()->spatialBlend, 0.f) << "made 2D";
    // This cutscene waits for the call, which puts the hero back at once; no frame runs before the
    // check.
    r.raid->FinishGuardCaughtCutscene();
    r.expectReturned(100.f);
}

TEST(HouseRaid, AGuardNotCaughtInTimeRunsToTheBasementAndEscapes) {
    Raid r(1.f);
    ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
    for (int i = 0; i < 15; ++i) r.raid->RegisterTap();
    r.rig.runSeconds(2.0);
    // Fifteen taps fill half the bar and it loses 0.12 a second, so after 2 s about 0.26 is left.
    // The tolerance covers the length of a frame.
    EXPECT_NEAR(r.raid->TapProgress(), 0.5f - 2 * 0.12f, 0.01f) << "the bar drains";
    EXPECT_NEAR(r.raid->RemainingTapTime(), 4.f, 0.02f);
    // Brings the total to 6.05 s, just past the 6 s allowed for tapping.
    r.rig.runSeconds(4.05);
    EXPECT_EQ(r.raid->State(), RaidState::GuardGoingToBasement);
    EXPECT_FALSE(r.rig.visible("TapInput"));
    EXPECT_FALSE(r.rig.visible("ProgressBar"));
    EXPECT_TRUE(r.rig.visible("MiniGame")) << "the mini-game stays while he runs";
    r.raid->RegisterTap();
    EXPECT_EQ(r.raid->State(), RaidState::GuardGoingToBasement) << "taps count only while tapping";
    // Shorter than the 1 s sit alone, so whichever waypoint he set out from, he cannot have
    // finished yet.
    r.rig.runSeconds(0.9);  // the run down, then the 1 s sit
    EXPECT_EQ(r.raid->State(), RaidState::GuardGoingToBasement);
    // Now 3 s have passed since the check above. The run of at most 1.7 s and the 1 s sit need 2.7
    // s, while the escape cutscene is still playing.
    r.rig.runSeconds(2.1);  // the run is at most 1.7 s
    EXPECT_EQ(r.raid->State(), RaidState::GuardEscapeCutscene);
    EXPECT_TRUE(r.rig.visible("EscapeCutscene"));
    EXPECT_FALSE(r.rig.visible("HouseGuard"));
    EXPECT_EQ(r.escaped, 1);
    r.rig.runSeconds(3.1);
    r.expectReturned(100.f);
    EXPECT_EQ(r.escaped, 1);
}

TEST(HouseRaid, TheTapTimerHoldsWhileTimeIsStopped) {
    Raid r(1.f);
    ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
    r.rig.runtime.time().setTimeScale(0.f);
    r.rig.runSeconds(10);
    EXPECT_EQ(r.raid->State(), RaidState::Tapping);
    // Compared exactly, since with time stopped nothing at all may be taken off the 6 s.
    EXPECT_EQ(r.raid->RemainingTapTime(), 6.f);
}

struct Refusal {
    const char* name;
    // Brings the raid into the state in which a start must be refused; it runs after the scene is
    // built and settled.
    std::function<void(Raid&)> setUp;
    bool nullHero;
};
class Refused : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refused, StartsNothingAndSpendsNothing) {
    // A chance of 0 makes the empty house certain, so a raid that wrongly started would show in
    // the empty count.
    Raid r(0.f);
    // An ASSERT that fails inside setUp leaves only that lambda; the failure is recorded, but the
    // test body goes on.
    GetParam().setUp(r);
    // Read after setUp, because the running raid of the last case has already spent energy and
    // raised its event.
    const float before = r.manager->CurrentEnergy();
    const int emptyBefore = r.empty;
    EXPECT_FALSE(r.raid->TryStartRaid(GetParam().nullHero ? nullptr : r.hero));
    EXPECT_EQ(r.manager->CurrentEnergy(), before);
    EXPECT_EQ(r.empty, emptyBefore);
}
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(Refusal{"no_hero", [](Raid&) {}, true},
                      Refusal{"fallen", [](Raid& r) { ASSERT_TRUE(r.hero->StartPieFall()); }, false},
                      Refusal{"vomiting", [](Raid& r) { ASSERT_TRUE(r.hero->StartFoodVomit({})); }, false},
                      Refusal{"night_over", [](Raid& r) { r.manager->WinGame(); }, false},
                      // Another challenge (the toilet) holds the hero: one at a time.
                      Refusal{"controls_held", [](Raid& r) { r.hero->SetGameplayControlLocked(true); }, false},
                      Refusal{"raid_running", [](Raid& r) { ASSERT_TRUE(r.raid->TryStartRaid(r.hero)); },
                              false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HouseRaid, TheChanceFollowsTheEnergyAtEntryAndGenasPresence) {
    struct Case {
        float energy;
        bool genaPresent;
        float multiplier;
        float chance;
    };
    // The chance is linear between the points at 100, 10 and 0 energy. At 25 it is (25 - 10) / 90
    // = 1/6 of the way from 0.5 to 0.1, or about 0.433. At 5 it is 0.75, and Gena's factor 1.5
    // would make it 1.125, which is capped at 1. Her factor counts only while she is present, and
    // a factor of 0.5 is read as 1.
    for (const Case c :
         {Case{100, false, 2, 0.1f}, Case{55, false, 2, 0.3f}, Case{25, false, 2, 0.5f - 0.4f / 6},
          Case{10, false, 2, 0.5f}, Case{5, false, 2, 0.75f}, Case{0, false, 2, 1.f},
          Case{100, true, 2, 0.2f}, Case{100, true, 0.5f, 0.1f}, Case{10, true, 1.5f, 0.75f},
          Case{5, true, 1.5f, 1.f}}) {
        Raid r(0.f, c.energy, [&](HouseRaidChallenge& raid) {
            raid.chanceAtFullEnergy = 0.1f;
            raid.chanceAtLowEnergy = 0.5f;
            raid.chanceAtZeroEnergy = 1.f;
        });
        r.gena->encounterChanceMultiplier =
            c.multiplier;  // set after waking: not clamped, read as at least 1
        // Forced, because her own first appearance lies 1000 s away.
        if (c.genaPresent) r.gena->ForceShowGena();
        ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
        EXPECT_NEAR(r.raid->CurrentEncounterChance(), c.chance, 1e-5f) << c.energy << " " << c.genaPresent;
        // Below 1 the meeting is left to chance, so the outcome is checked only where it is
        // certain.
        if (c.chance == 1.f) {
            EXPECT_TRUE(r.raid->GuardWasEncountered()) << "a certain chance always meets him";
        }
        // At zero energy there is nothing left to spend, so no drop can be expected.
        if (c.energy > 0.f) {
            EXPECT_LT(r.manager->CurrentEnergy(), c.energy)
                << "the visit cost comes after the chance was fixed";
        }
    }
}

TEST(HouseRaid, TapsNeededGoFromTwelveToThirtyWithTheEnergy) {
    // The count is linear from 12 to 30: half energy gives 12 + 9 = 21. A quarter gives 16.5 and
    // 16 is expected, which fixes that this half is not rounded up.
    for (const auto& [energy, taps] : {std::pair{100.f, 30}, {50.f, 21}, {25.f, 16}, {0.f, 12}}) {
        Raid r(1.f, energy);
        ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
        EXPECT_EQ(r.raid->CurrentRequiredTapCount(), taps) << energy;
    }
}

TEST(HouseRaid, TheSitHoldLastsAtLeastATenthOfASecondAndZeroSkipsIt) {
    // A hold of 0.05 s is raised to 0.1 s, which is 6 frames at 60 a second; a hold of 0 is
    // skipped and not raised.
    for (const auto& [hold, escapedAfterFrames] : {std::pair{0.05f, 6}, {0.f, 0}}) {
        Raid r(1.f, 100.f, [&](HouseRaidChallenge& raid) {
            raid.basementSitHoldDuration = hold;
            raid.guardPatrol = nullptr;  // straight to the basement step
        });
        ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
        // Stops about where the 6 s of tapping end; the loop below then steps frame by frame to
        // the exact change of state, so the count starts with the basement step.
        r.rig.runSeconds(6.0);
        while (r.raid->State() == RaidState::Tapping) r.rig.frames(1);
        int frames = 0;
        // The limit of 100 frames ends the loop if the hold never finishes, and the state check
        // then fails.
        while (r.raid->State() == RaidState::GuardGoingToBasement && frames < 100) {
            r.rig.frames(1);
            ++frames;
        }
        EXPECT_EQ(r.raid->State(), RaidState::GuardEscapeCutscene);
        // One frame of tolerance, since the hold may start or end on either side of a frame
        // boundary.
        EXPECT_NEAR(frames, escapedAfterFrames, 1) << hold;
    }
}

TEST(HouseRaid, TwoReturnPointsAlternateAndOneIsAlwaysUsed) {
    Raid two(0.f);
    std::vector<int> used;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(two.raid->TryStartRaid(two.hero));
        // Ends the raid at once, without waiting for the cutscene; a raid still running would make
        // the next start fail.
        two.raid->FinishEmptyHouseCutscene();
        used.push_back(two.raid->LastReturnPointIndex());
    }
    // The first raid uses index 0, and after that no point is used twice in a row.
    EXPECT_EQ(used, (std::vector<int>{0, 1, 0, 1}));

    // Only ReturnA is left, so a rule against repeating the last point must give way when there is
    // no other choice.
    Raid one(0.f, 100.f, [](HouseRaidChallenge& r) { r.randomReturnPoints.resize(1); });
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(one.raid->TryStartRaid(one.hero));
        one.raid->FinishEmptyHouseCutscene();
        EXPECT_LT(glm::length(one.heroAt() - kReturnA), 0.05f);
    }
}

TEST(HouseRaid, DisablingDuringARaidReturnsTheHeroAtOnce) {
    Raid r(1.f);
    ASSERT_TRUE(r.raid->TryStartRaid(r.hero));
    // Disabled in the middle of tapping, with no frame run before the check, so the whole clean-up
    // has to happen within this call.
    r.raid->setEnabled(false);
    r.expectReturned(100.f);
}

TEST(HouseRaid, WalkingIntoAHouseStartsARaid) {
    Raid r(0.f);
    r.rig.build([&](engine::Scene&) {
        engine::Object& door = r.rig.make("HouseDoor");
        door.transform().setPosition({0, 1, 0});
        // Covers -1..1 on x and z round the hero at the origin, so he is in the doorway as soon as
        // it exists.
        door.addComponent<engine::BoxCollider>().size = {2, 2, 2};
        door.addComponent<village::HouseRaidTrigger>();
    });
    // The test leaves isTrigger alone, so the raid trigger must have set it on the collider.
    EXPECT_TRUE(r.rig.object("HouseDoor").getComponent<engine::Collider>()->isTrigger);
    // Physics needs a few frames to report the contact. The hero stays in the doorway, yet the
    // raid starts only once.
    r.rig.frames(3);
    EXPECT_EQ(r.empty, 1);
}

TEST(HouseRaid, OutOfRangeTuningIsClampedAndAnEmptySceneRuns) {
    engine::log::Capture log;
    // A bare rig without arena, hero, manager or any assigned object, so the component has to cope
    // with all its references unset.
    VillageRig rig;
    HouseRaidChallenge* raid = nullptr;
    rig.build([&](engine::Scene&) {
        raid = &rig.make("Raid").addComponent<HouseRaidChallenge>();
        raid->visitEnergyCostMaxPercent = 300.f;
        raid->chanceAtFullEnergy = -1.f;
        // The low point is held just below full energy, so the stretch of the curve between the
        // two keeps a length above zero.
        raid->lowEnergyPoint = 1.f;
        raid->tapsRequiredAtZeroEnergy = 0;
    });
    EXPECT_EQ(raid->visitEnergyCostMaxPercent, 100.f);
    EXPECT_EQ(raid->chanceAtFullEnergy, 0.f);
    EXPECT_EQ(raid->lowEnergyPoint, 0.999f);
    EXPECT_EQ(raid->tapsRequiredAtZeroEnergy, 1);
    // Each of the four values is reported once; the defaults left untouched add no line.
    EXPECT_EQ(log.lineCount(), 4) << log.text();
    // Updates the component for a second with nothing assigned, to show that it stays idle.
    rig.runSeconds(1);
    EXPECT_FALSE(raid->IsActive());
}

}  // namespace

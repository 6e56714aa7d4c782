// The window guard event and the attack zone by the lamp: the appearance cycle, the
// hits and their refusals, the win on the last hit, the night's end mid-run.
#include "village_night/gena_window_event.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "scenes/test_arena/test_arena.h"
#include "tests/village_night/village_rig.h"
#include "village_night/guard_attack_zone.h"
#include "village_night/third_person_controller.h"
#include "village_night/village_night_manager.h"

using village::GenaWindowEvent;
using village::GuardAttackZone;
using village::VillageNightManager;
using village_test::VillageRig;

namespace {

// Timeline with this tuning: warning from 1 s, Gena from 2 s, the guard runs 3..4 s,
// attackable 4..6 s, result 6..6.5 s, back in hiding at 7.5 s, next warning at 8.5 s.
struct Lamp {
    VillageRig rig;
    VillageNightManager* manager = nullptr;
    GenaWindowEvent* event = nullptr;
    GuardAttackZone* zone = nullptr;
    int exposed = 0, hits = 0, hidden = 0, completed = 0;

    explicit Lamp(const std::function<void(GenaWindowEvent&, VillageNightManager&)>& tune = {},
                  bool arena = false) {
        rig.build([&](engine::Scene& s) {
            if (arena) buildTestArena(s);
            auto& m = rig.make("Night").addComponent<VillageNightManager>();
            // Without the steady energy loss, energy changes by the lamp's cost alone, which lets
            // the tests compare it with exactly 100.
            m.energyLossPerTickPercent = 0.f;
            auto& e = rig.make("WindowEvent").addComponent<GenaWindowEvent>();
            e.genaAtWindowObject = &rig.make("GenaAtWindow");
            engine::Object& guard = rig.make("Guard");
            auto& anim = rig.make("GuardModel", &guard).addComponent<engine::Animator>();
            anim.addParameter("IsRunning", engine::AnimatorParameterType::Bool);
            e.guardActor = &guard;
            e.guardAnimator = &anim;
            e.guardHiddenPoint = &rig.make("Hidden");
            // The hidden point and the lamp are 5 m apart, and at 5 m/s each run takes 1 s.
            // Changing a position or the speed shifts every later time in the timeline.
            e.guardHiddenPoint->transform().setPosition({20, 0, 0});
            e.guardLampPoint = &rig.make("LampPoint");
            e.guardLampPoint->transform().setPosition({20, 0, 5});
            e.guardMoveSpeed = 5.f;
            e.firstDelayMin = e.firstDelayMax = 1.f;
            e.repeatDelayMin = e.repeatDelayMax = 1.f;
            e.warningDuration = 1.f;
            e.guardReactionDelay = 1.f;
            e.exposedDuration = 2.f;
            e.resultMessageDuration = 0.5f;
            e.hintRoot = &rig.make("HintRoot");
            e.hintText = &rig.label("Hint");
            e.attackCounterText = &rig.label("Counter");
            e.onGuardExposed.add([this] { ++exposed; });
            e.onSuccessfulAttack.add([this] { ++hits; });
            e.onGuardHidden.add([this] { ++hidden; });
            e.onAllAttacksCompleted.add([this] { ++completed; });
            engine::Object& zoneObject = rig.make("AttackZone");
            // The zone stands round the origin while the guard stays at x = 20, so whether a hit
            // is allowed depends on the hero being in the zone, not on his distance to the guard.
            zoneObject.transform().setPosition({0, 1, 0});
            auto& box = zoneObject.addComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {4, 3, 4};
            zone = &zoneObject.addComponent<GuardAttackZone>();
            zone->attackButtonObject = &rig.make("AttackButton");
            // Runs after the defaults above, so a test overrides just what it names, and before
            // build returns, so that out-of-range values are still corrected.
            if (tune) tune(e, m);
            manager = &m;
            event = &e;
        });
    }
    // Returns a copy, so a test can keep an earlier position and compare it with a later one.
    glm::vec3 guard() { return rig.object("Guard").transform().position(); }
    bool running() { return rig.object("GuardModel").getComponent<engine::Animator>()->getBool("IsRunning"); }
    // Runs to an absolute time since the scene was built.
    void at(double seconds) { rig.runSeconds(seconds - rig.runtime.time().time()); }
};

TEST(GenaWindowEvent, AnAppearanceWithoutAHitRunsEveryStepAndComesRoundAgain) {
    Lamp lamp;
    EXPECT_EQ(lamp.event->nightManager.get(), lamp.manager) << "taken from the singleton";
    EXPECT_EQ(lamp.zone->genaEvent.get(), lamp.event) << "the zone finds the event in the scene";
    EXPECT_EQ(lamp.guard(), glm::vec3(20, 0, 0)) << "placed in hiding at creation";
    // The 3 is the component's own default for the attacks required; the fixture does not set it.
    EXPECT_EQ(lamp.rig.text("Counter"), "0/3");
    EXPECT_FALSE(lamp.rig.visible("HintRoot"));

    lamp.at(1.5);
    EXPECT_TRUE(lamp.event->IsEventActive());
    EXPECT_EQ(lamp.rig.text("Hint"), "Слышны шаги Гены...");
    EXPECT_FALSE(lamp.rig.visible("GenaAtWindow"));
    // There is no hero in this scene, so the attacker is null. The refusal comes from the phase,
    // since the same call succeeds during an exposure.
    EXPECT_FALSE(lamp.event->TryAttackGuard(nullptr)) << "no hit during the warning";

    lamp.at(2.5);
    EXPECT_TRUE(lamp.rig.visible("GenaAtWindow"));
    EXPECT_EQ(lamp.rig.text("Hint"), "ГЕНА У ОКНА!");

    lamp.at(3.5);
    EXPECT_TRUE(lamp.running());
    // Half a second into the run he is near z = 2.5; the wide bounds allow for a few frames either
    // way.
    EXPECT_GT(lamp.guard().z, 1.f);
    EXPECT_LT(lamp.guard().z, 4.f);
    // The cost is not taken when he sets off, but by the time he stands at the lamp.
    EXPECT_EQ(lamp.manager->CurrentEnergy(), 100.f);

    lamp.at(5.0);
    EXPECT_FALSE(lamp.running());
    EXPECT_EQ(lamp.guard(), glm::vec3(20, 0, 5));
    EXPECT_TRUE(lamp.event->CanAttackGuard());
    EXPECT_EQ(lamp.rig.text("Hint"), "ОХРАННИК ВЫШЕЛ! АТАКУЙ!");
    EXPECT_EQ(lamp.exposed, 1);
    // The cost is drawn at random. The bounds 7 and 15 are the component's default range, which
    // the fixture leaves alone.
    const float spent = 100.f - lamp.manager->CurrentEnergy();
    EXPECT_GE(spent, 7.f);
    EXPECT_LE(spent, 15.f);

    lamp.at(6.25);
    EXPECT_FALSE(lamp.event->CanAttackGuard());
    EXPECT_EQ(lamp.rig.text("Hint"), "Охранник снова спрятался");
    EXPECT_FALSE(lamp.event->TryAttackGuard(nullptr)) << "no hit after the exposure";

    // The result hint ended at 6.5 s and the way back takes until 7.5 s, so here he is halfway and
    // Gena has already left the window.
    lamp.at(7.0);
    EXPECT_FALSE(lamp.rig.visible("GenaAtWindow"));
    EXPECT_TRUE(lamp.running());

    // Falls in the quiet second between his return at 7.5 s and the next warning at 8.5 s.
    lamp.at(8.0);
    EXPECT_EQ(lamp.guard(), glm::vec3(20, 0, 0));
    EXPECT_FALSE(lamp.event->IsEventActive());
    EXPECT_FALSE(lamp.rig.visible("HintRoot"));
    EXPECT_EQ(lamp.hidden, 1);

    lamp.at(9.0);
    EXPECT_TRUE(lamp.event->IsEventActive()) << "the next appearance's warning";
    EXPECT_EQ(lamp.event->SuccessfulAttacks(), 0);
}

TEST(GenaWindowEvent, ThreeHitsOverThreeAppearancesCatchTheGuardAndWinTheNight) {
    Lamp lamp;
    double t = 5.0;
    for (int hit = 1; hit <= 3; ++hit, t += 7.5) {
        lamp.at(t);
        ASSERT_TRUE(lamp.event->CanAttackGuard()) << "appearance " << hit;
        EXPECT_TRUE(lamp.event->TryAttackGuard(nullptr));
        // Pressed again with no frame between, so the first hit has to close the chance by itself,
        // before the cycle runs on.
        EXPECT_FALSE(lamp.event->TryAttackGuard(nullptr)) << "one hit per appearance";
        EXPECT_EQ(lamp.event->SuccessfulAttacks(), hit);
        EXPECT_EQ(lamp.rig.text("Counter"), std::to_string(hit) + "/3");
        // The third hit is left out because it ends the night and shows the caught message instead
        // of the count.
        if (hit < 3) {
            EXPECT_EQ(lamp.rig.text("Hint"), "Удар нанесён: " + std::to_string(hit) + "/3");
            // Two frames give the cycle time to react to the hit, which would reveal a later step
            // writing over the hint.
            lamp.rig.frames(2);
            EXPECT_EQ(lamp.rig.text("Hint"), "Удар нанесён: " + std::to_string(hit) + "/3")
                << "the hit hint stays";
            EXPECT_FALSE(lamp.manager->HasEnded());
        }
    }
    // Lets the cycle take up the last hit before the win and the final state are checked.
    lamp.rig.frames(2);
    EXPECT_TRUE(lamp.manager->HasWon());
    EXPECT_EQ(lamp.rig.text("Hint"), "ОХРАННИК ПОЙМАН!");
    EXPECT_EQ(lamp.hits, 3);
    EXPECT_EQ(lamp.completed, 1);
    EXPECT_FALSE(lamp.event->IsEventActive());
    EXPECT_FALSE(lamp.rig.visible("GenaAtWindow"));
    EXPECT_EQ(lamp.guard(), glm::vec3(20, 0, 5)) << "the caught guard stays at the lamp";
    // Time must flow for the next 20 s to show that no further appearance starts; a running cycle
    // would fit more than two into them.
    lamp.rig.runtime.time().setTimeScale(1.f);
    lamp.rig.runSeconds(20);
    EXPECT_EQ(lamp.completed, 1);
    EXPECT_EQ(lamp.exposed, 3) << "the cycle is over";
}

// The night ends while the guard runs to the lamp (6 AM, or a win by whatever else the
// scene binds to WinGame): he stops where he is, and nothing of the exposure follows,
// not on the next step nor later.
struct RunEnd {
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // True ends the night through WinGame, false lets the night's duration run out.
    bool win;
};
class NightEndsMidRun : public ::testing::TestWithParam<RunEnd> {};

TEST_P(NightEndsMidRun, StopsTheGuardWhereHeIsAndNothingOfTheEventFollows) {
    const bool win = GetParam().win;
    // The run lasts from 3 s to 4 s, so a night of 3.5 s ends in the middle of it. With 60 s the
    // clock plays no part and the win is the one cause.
    Lamp lamp([win](GenaWindowEvent&, VillageNightManager& m) { m.nightDuration = win ? 60.f : 3.5f; });
    lamp.at(3.5);
    if (win) lamp.manager->WinGame();
    lamp.at(3.7);
    ASSERT_TRUE(lamp.manager->HasEnded());
    // Taken once the night has ended and compared exactly further down, so even one more step by
    // the guard would fail the test.
    const glm::vec3 stopped = lamp.guard();
    EXPECT_GT(stopped.z, 1.f);
    EXPECT_LT(stopped.z, 4.f);
    EXPECT_FALSE(lamp.running());
    EXPECT_FALSE(lamp.event->CanAttackGuard());
    EXPECT_FALSE(lamp.event->IsEventActive());
    EXPECT_EQ(lamp.manager->CurrentEnergy(), 100.f);
    lamp.rig.runtime.time().setTimeScale(1.f);
    // Three more seconds with time flowing would cover the rest of the run and the start of the
    // exposure, if the cycle still went on.
    lamp.rig.runSeconds(3);
    EXPECT_EQ(lamp.guard(), stopped);
    EXPECT_EQ(lamp.exposed, 0) << "onGuardExposed after the night's end";
    EXPECT_EQ(lamp.rig.text("Hint"), "ГЕНА У ОКНА!") << "the hint of the moment the night ended stays";
    EXPECT_EQ(lamp.hidden, 0);
}
INSTANTIATE_TEST_SUITE_P(Ends, NightEndsMidRun, ::testing::Values(RunEnd{"six_am", false}, RunEnd{"won", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GenaWindowEvent, TheNightEndingOnTheWayBackLeavesTheGuardWhereHeIs) {
    // The way back lasts from 6.5 s to 7.5 s, so a night of 7 s ends halfway along it, after the
    // exposure but before he is hidden.
    Lamp lamp([](GenaWindowEvent&, VillageNightManager& m) { m.nightDuration = 7.f; });
    lamp.at(7.2);
    ASSERT_TRUE(lamp.manager->HasEnded());
    EXPECT_EQ(lamp.exposed, 1);
    EXPECT_EQ(lamp.hidden, 0) << "he never got back into hiding";
    EXPECT_EQ(lamp.rig.text("Hint"), "Охранник снова спрятался");
}

// Each wait of the cycle ends on the frame its time is reached (at 60 frames a second,
// n seconds are 60 n frames), and awaiting the wait adds no frame: from the warning to
// Gena, from Gena to the guard's first step, from the result hint (a miss, or a hit
// pressed during a frame) to Gena leaving.
class CycleFrames : public ::testing::TestWithParam<bool> {};

TEST_P(CycleFrames, EachWaitEndsOnTheFrameItsTimeIsReached) {
    const bool hit = GetParam();
    Lamp lamp([](GenaWindowEvent& e, VillageNightManager&) {
        // Three different lengths, so a wait that used the wrong field would give a wrong frame
        // count: 4 s is 240 frames, 3 s is 180 and 1.5 s is 90.
        e.warningDuration = 4.f;
        e.guardReactionDelay = 3.f;
        e.resultMessageDuration = 1.5f;
    });
    engine::Runtime& runtime = lamp.rig.runtime;
    // Each holds the first frame on which its step was seen, and -1 until then.
    std::int64_t warning = -1, gena = -1, run = -1, result = -1, gone = -1;
    bool pressed = false;
    // The press comes before the frame's updates, so the cycle can answer it in the same frame.
    // Once a hit is accepted, pressed stops further tries.
    runtime.beforeUpdate.add([&] {
        if (hit && !pressed && lamp.event->CanAttackGuard()) pressed = lamp.event->TryAttackGuard(nullptr);
    });
    const glm::vec3 hidden = lamp.guard();
    // The limit is 20 s. A missed appearance takes 1 + 4 + 3 + 1 + 2 + 1.5 = 12.5 s until Gena
    // leaves, so a cycle that hangs ends in a failure and not in an endless loop.
    for (int i = 0; i < 20 * 60 && gone < 0; ++i) {
        lamp.rig.frames(1);
        const std::int64_t f = runtime.time().frameCount();
        const std::string& hint = lamp.rig.text("Hint");
        if (warning < 0 && hint == "Слышны шаги Гены...") warning = f;
        if (gena < 0 && lamp.rig.visible("GenaAtWindow")) gena = f;
        // Any change of position counts, so this is the frame of the guard's first step and not of
        // his arrival.
        if (run < 0 && lamp.guard() != hidden) run = f;
        if (result < 0 && (hint == "Охранник снова спрятался" || hint == "Удар нанесён: 1/3")) result = f;
        // The window is also empty before she comes, so her leaving counts only after she has been
        // seen.
        if (gone < 0 && gena >= 0 && !lamp.rig.visible("GenaAtWindow")) gone = f;
    }
    // Without this, a hit case whose press was never accepted would be measured as a miss and
    // could still pass.
    ASSERT_EQ(pressed, hit);
    EXPECT_EQ(gena - warning, 240);
    EXPECT_EQ(run - gena, 180);
    EXPECT_EQ(gone - result, 90);
}
INSTANTIATE_TEST_SUITE_P(Results, CycleFrames, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "hit" : "miss"); });

TEST(GenaWindowEvent, StoppedTimeHoldsTheCycle) {
    Lamp lamp;
    lamp.at(1.5);
    // Stopped halfway through the 1 s warning; 30 s would carry an unscaled wait far past Gena's
    // arrival.
    lamp.rig.runtime.time().setTimeScale(0.f);
    lamp.rig.runSeconds(30);
    EXPECT_EQ(lamp.rig.text("Hint"), "Слышны шаги Гены...");
    EXPECT_FALSE(lamp.rig.visible("GenaAtWindow"));
}

TEST(GenaWindowEvent, OutOfRangeTuningIsClamped) {
    // Must come before the fixture, because the corrections are logged while it is built.
    engine::log::Capture log;
    Lamp lamp([](GenaWindowEvent& e, VillageNightManager&) {
        e.lampEnergyCostMaxPercent = 150.f;
        e.attacksRequired = 0;
        e.guardMoveSpeed = 0.f;
        e.exposedDuration = -3.f;
    });
    EXPECT_EQ(lamp.event->lampEnergyCostMaxPercent, 100.f);
    EXPECT_EQ(lamp.event->attacksRequired, 1);
    EXPECT_EQ(lamp.event->guardMoveSpeed, 0.1f);
    EXPECT_EQ(lamp.event->exposedDuration, 0.1f);
    // One line for each of the four corrected values, so the fixture's own tuning has to stay in
    // range.
    EXPECT_EQ(log.lineCount(), 4) << log.text();
}

TEST(GuardAttackZone, TheButtonShowsOnlyWhileTheHeroIsInsideAndAHitIsPossible) {
    // The zone stands round the arena's hero at the origin.
    Lamp lamp({}, /*arena=*/true);
    auto* hero = village::ThirdPersonController::Instance();
    ASSERT_NE(hero, nullptr);
    lamp.at(1.5);
    EXPECT_TRUE(lamp.zone->PlayerInside());
    EXPECT_FALSE(lamp.rig.visible("AttackButton")) << "inside, but the guard is not at the lamp";
    // Calls what the button would call although the button is hidden, so the zone and event must
    // refuse by themselves.
    lamp.zone->AttackGuard();
    EXPECT_EQ(lamp.event->SuccessfulAttacks(), 0);

    lamp.at(5.0);
    EXPECT_TRUE(lamp.rig.visible("AttackButton"));
    lamp.zone->AttackGuard();
    EXPECT_EQ(lamp.event->SuccessfulAttacks(), 1);
    // No frame has run since the hit, so the button must be hidden within the AttackGuard call.
    EXPECT_FALSE(lamp.rig.visible("AttackButton"));
    EXPECT_TRUE(hero->IsAttackingForCamera()) << "the hit plays the hero's attack";
}

TEST(GuardAttackZone, AHeroOutsideTheZoneCannotHit) {
    Lamp lamp([](GenaWindowEvent&, VillageNightManager&) {}, /*arena=*/true);
    engine::Object& zoneObject = lamp.rig.object("AttackZone");
    zoneObject.setActive(false);  // leaves: the zone forgets the hero
    // Moved while inactive, so that once it is active again it covers -12..-8 on x and z, away
    // from the hero at the origin.
    zoneObject.transform().setPosition({-10, 1, -10});
    zoneObject.setActive(true);
    lamp.at(5.0);
    // Makes sure the guard can be hit at this moment, which leaves the hero's absence from the
    // zone as the reason for the refusal.
    ASSERT_TRUE(lamp.event->CanAttackGuard());
    EXPECT_FALSE(lamp.zone->PlayerInside());
    EXPECT_FALSE(lamp.rig.visible("AttackButton"));
    lamp.zone->AttackGuard();
    EXPECT_EQ(lamp.event->SuccessfulAttacks(), 0);
}

TEST(GuardAttackZone, AColliderTaggedPlayerFindsTheHeroAmongItsChildren) {
    Lamp lamp;
    village::ThirdPersonController* hero = nullptr;
    engine::Collider* shell = nullptr;
    lamp.rig.build([&](engine::Scene&) {
        engine::Object& root = lamp.rig.make("PlayerShell");
        root.setTag("Player");
        // Far from the zone at the origin, so physics reports no contact and the two direct calls
        // below are the only ones.
        root.transform().setPosition({50, 0, 50});
        shell = &root.addComponent<engine::SphereCollider>();
        engine::Object& body = lamp.rig.make("HeroBody", &root);
        // The hero sits on an inactive child, so the zone's search has to include inactive
        // objects.
        body.setActive(false);
        hero = &body.addComponent<village::ThirdPersonController>();
    });
    lamp.zone->onTriggerEnter(*shell);
    EXPECT_TRUE(lamp.zone->PlayerInside());
    lamp.zone->onTriggerExit(*shell);
    EXPECT_FALSE(lamp.zone->PlayerInside());
    (void)hero;
}

}  // namespace

/*
 * Checks the hero on the arena that ArenaFixture builds: running, jumping, attacking, the control
 * lock, and the fall and vomit states that take the lock. Tests write the stick and the jump into
 * input or call the hero directly, advance the scene with run, and then read position, animator
 * and hero state. The scene has already run for 0.1 s when a test starts, which matters to the
 * jump timeout. Falling and vomiting exclude each other and share the lock and HeroUI, so several
 * tests check that both are given back however the state ends.
 */
#include <cmath>

#include "tests/village_night/arena_fixture.h"

namespace village_test {
namespace {

using village::ThirdPersonController;

class HeroTest : public ArenaFixture {};

TEST_F(HeroTest, RunsWhereTheStickPointsAndSetsTheAnimator) {
    EXPECT_EQ(ThirdPersonController::Instance(), hero);
    EXPECT_TRUE(hero->Grounded);
    input->move = {0, 1};  // forward, seen from the camera behind the hero facing -x
    run(1.f);
    EXPECT_NEAR(horizontalSpeed(), hero->RunSpeed, 0.01f);
    EXPECT_LT(heroPosition().x, -4.5f);
    EXPECT_NEAR(heroPosition().z, 0.f, 0.3f);
    EXPECT_EQ(animator->getFloat("Speed"), 1.f);
    EXPECT_FALSE(animator->getBool("Jump"));
    EXPECT_TRUE(hero->IsMovingForCamera());
}

TEST_F(HeroTest, CrossesTheArenaOverTheLowStepAndStopsAtTheHighOne) {
    input->move = {0, -1};  // towards the camera, which then holds its side: the hero runs along +x
    // The peak is taken frame by frame, because by the end the hero has come down from the 0.2 m
    // step and stands at height 0 again.
    float highest = 0.f;
    for (int i = 0; i < 150; ++i) {
        run(kDt);
        highest = std::max(highest, heroPosition().y);
    }
    EXPECT_NEAR(highest, 0.2f, mover->skinWidth + 0.01f);
    // The high step's face is at x = 10, so the hero's centre stops one radius before it.
    EXPECT_NEAR(heroPosition().x, 10.f - mover->radius, mover->skinWidth + 0.02f);
    EXPECT_NEAR(heroPosition().y, 0.f, mover->skinWidth + 0.01f);
    EXPECT_TRUE(hero->Grounded);
}

struct ThresholdCase {
    float length;
    bool runs;
};
class ThresholdTest : public HeroTest, public ::testing::WithParamInterface<ThresholdCase> {};

TEST_P(ThresholdTest, AnyDeflectionPastTheThresholdRunsAtFullSpeed) {
    const ThresholdCase c = GetParam();
    // 0.6 and 0.8 make a direction of length 1, so the stick's deflection equals c.length. 0.09
    // leaves the hero standing, 0.1 already gives the full speed.
    input->move = {c.length * 0.6f, c.length * 0.8f};
    run(0.5f);
    EXPECT_NEAR(horizontalSpeed(), c.runs ? hero->RunSpeed : 0.f, 0.01f);
    EXPECT_EQ(animator->getFloat("Speed"), c.runs ? 1.f : 0.f);
}
INSTANTIATE_TEST_SUITE_P(Lengths, ThresholdTest,
                         ::testing::Values(ThresholdCase{0.f, false}, ThresholdCase{0.09f, false},
                                           ThresholdCase{0.1f, true}, ThresholdCase{1.f, true}));

TEST_F(HeroTest, MovesRelativeToTheCameraAtOnceWhileTheBodyTurnsSmoothly) {
    // Switched off so that the camera script can't change the yaw set below. With the camera
    // turned 90 degrees, stick forward means +x.
    camera->setEnabled(false);
    engine::Object* cam = scene.findByName("Main Camera");
    cam->transform().setEulerAngles({0, 90, 0});
    heroObject->transform().setEulerAngles({0, 0, 0});
    input->move = {0, 1};
    const glm::vec3 before = heroPosition();
    run(1.f / 60);
    // A single frame: the movement has its full speed and direction at once, while the yaw has
    // only begun to turn from 0 towards 90.
    const glm::vec3 step = heroPosition() - before;
    EXPECT_NEAR(step.x, hero->RunSpeed / 60, 1e-3f);
    EXPECT_NEAR(step.z, 0.f, 1e-4f);
    const float yaw = heroObject->transform().eulerAngles().y;
    EXPECT_GT(yaw, 1.f);
    EXPECT_LT(yaw, 45.f);
    run(1.f);
    EXPECT_NEAR(heroObject->transform().eulerAngles().y, 90.f, 0.5f);
}

TEST_F(HeroTest, JumpWaitsForTheTimeoutAfterLandingAndTakesOffAtSixMetresASecond) {
    // Woken 0.1 s ago: the 0.5 s timeout is still running.
    input->jump = true;
    run(0.2f);
    EXPECT_LT(heroPosition().y, 0.1f);
    EXPECT_TRUE(input->jump);  // kept while waiting on the ground
    float takeoff = 0.f;
    for (int i = 0; i < 30 && takeoff == 0.f; ++i) {
        run(kDt);
        if (mover->velocity().y > 1.f) takeoff = mover->velocity().y;
    }
    // The speed is read after a frame that also applied one step of gravity, hence the second term
    // beside the 6 m/s.
    EXPECT_NEAR(takeoff, 6.f + hero->Gravity * kDt, 0.05f);
    EXPECT_FALSE(input->jump);
}

TEST_F(HeroTest, AJumpPressedInTheAirIsDropped) {
    input->jump = true;
    for (int i = 0; i < 60 && hero->Grounded; ++i) run(kDt);
    run(0.1f);
    ASSERT_FALSE(hero->Grounded);
    input->jump = true;
    // One frame in the air is enough to clear the press, whereas on the ground it is kept until
    // the timeout has passed.
    run(kDt);
    EXPECT_FALSE(input->jump);
    run(1.5f);
    EXPECT_TRUE(hero->Grounded);
    EXPECT_LT(heroPosition().y, 0.1f);
}

struct AttackCase {
    const char* name;
    void (*setUp)(ThirdPersonController&, ArenaFixture&);
};
class RefusedAttackTest : public HeroTest, public ::testing::WithParamInterface<AttackCase> {};

TEST_P(RefusedAttackTest, AttackDoesNothing) {
    GetParam().setUp(*hero, *this);
    const bool before = hero->IsAttackingForCamera();
    // No frame runs between setUp and this call, so a Grounded set to false by hand still holds.
    hero->Attack();
    EXPECT_EQ(hero->IsAttackingForCamera(), before);
    // A refused attack in the air or while locked leaves it off; during an attack it stays on.
}
INSTANTIATE_TEST_SUITE_P(
    States, RefusedAttackTest,
    ::testing::Values(AttackCase{"in_the_air",
                                 [](ThirdPersonController& h, ArenaFixture&) { h.Grounded = false; }},
                      AttackCase{"locked", [](ThirdPersonController& h,
                                              ArenaFixture&) { h.SetGameplayControlLocked(true); }},
                      AttackCase{"attacking", [](ThirdPersonController& h, ArenaFixture&) { h.Attack(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroTest, HeldAttackRepeatsUntilReleased) {
    hero->AttackButtonDown();
    EXPECT_TRUE(hero->IsAttackingForCamera());
    EXPECT_TRUE(animator->getBool("isAttacking"));
    // With the button held, EndAttack leaves the attack going; the same call after the release
    // ends it and clears the animator flag.
    hero->EndAttack();
    EXPECT_TRUE(hero->IsAttackingForCamera());
    hero->AttackButtonUp();
    hero->EndAttack();
    EXPECT_FALSE(hero->IsAttackingForCamera());
    EXPECT_FALSE(animator->getBool("isAttacking"));
}

TEST_F(HeroTest, LockIgnoresInputStopsTheAttackButKeepsGravity) {
    hero->AttackButtonDown();
    input->move = {0, 1};
    hero->SetGameplayControlLocked(true);
    EXPECT_EQ(input->move, glm::vec2(0.f));
    EXPECT_FALSE(hero->IsAttackingForCamera());
    EXPECT_FALSE(animator->getBool("isAttacking"));
    // Set again after the lock has cleared it once, to show that input arriving during the lock is
    // ignored too.
    input->move = {0, 1};
    input->jump = true;
    heroObject->transform().setPosition({-3, 2, 0});
    run(1.f);
    EXPECT_NEAR(heroPosition().x, -3.f, 0.01f);
    EXPECT_LT(heroPosition().y, 0.1f);  // fell under gravity
    EXPECT_FALSE(input->jump);
    EXPECT_FALSE(hero->IsMovingForCamera());
    EXPECT_EQ(animator->getFloat("Speed"), 0.f);
}

TEST_F(HeroTest, RunSpeedIsFlooredAtZero) {
    hero->SetRunSpeed(-3.f);
    EXPECT_EQ(hero->RunSpeed, 0.f);
    hero->SetRunSpeed(2.f);
    EXPECT_EQ(hero->RunSpeed, 2.f);
}

TEST_F(HeroTest, FallLocksHidesTheUIAndRecovers) {
    engine::Object* ui = scene.findByName("HeroUI");
    ASSERT_TRUE(hero->StartPieFall());
    EXPECT_TRUE(hero->IsFallen());
    EXPECT_TRUE(hero->GameplayControlLocked());
    EXPECT_FALSE(ui->activeSelf());
    EXPECT_TRUE(animator->triggerSet("Fall"));
    // While down, the hero refuses another fall and a vomit. The refused calls must not disturb
    // the recovery, which ends between 1.9 and 2.1 s after the start.
    EXPECT_FALSE(hero->StartPieFall());
    EXPECT_FALSE(hero->StartFoodVomit([] { FAIL() << "a refused vomit must never call back"; }));
    run(1.9f);
    EXPECT_TRUE(hero->IsFallen());
    run(0.2f);
    EXPECT_FALSE(hero->IsFallen());
    EXPECT_FALSE(hero->GameplayControlLocked());
    EXPECT_TRUE(ui->activeSelf());
}

// One way for a vomit to end, with the number of times the completion callback should have run:
// once for the timer or EndVomit, not at all after a disable.
struct VomitEnd {
    const char* name;
    void (*end)(ArenaFixture&, ThirdPersonController&);
    int callbacks;
};
class VomitTest : public HeroTest, public ::testing::WithParamInterface<VomitEnd> {};

TEST_P(VomitTest, CallbackRunsOnceOnNormalCompletionAndNeverAfterDisable) {
    const VomitEnd c = GetParam();
    int calls = 0;
    // The lock is released after the callback, so its state during the callback has to be recorded
    // from inside.
    bool lockedDuringCallback = false;
    ASSERT_TRUE(hero->StartDrinkVomit([&] {
        ++calls;
        lockedDuringCallback = hero->GameplayControlLocked();
    }));
    EXPECT_TRUE(hero->IsVomiting());
    EXPECT_TRUE(animator->triggerSet("DrinkVomit"));
    EXPECT_FALSE(hero->StartPieFall());
    EXPECT_FALSE(hero->StartFoodVomit([] {}));
    c.end(*this, *hero);
    // This also catches a second callback: had EndVomit left the timer running, it would fire at
    // 2.5 s.
    run(3.f);  // past the 2.5 s timer
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_FALSE(hero->IsVomiting());
    EXPECT_FALSE(hero->GameplayControlLocked());
    if (calls) {
        EXPECT_TRUE(lockedDuringCallback);
    }
    EXPECT_TRUE(scene.findByName("HeroUI")->activeSelf());
}
INSTANTIATE_TEST_SUITE_P(
    Ends, VomitTest,
    ::testing::Values(VomitEnd{"timer", [](ArenaFixture&, ThirdPersonController&) {}, 1},
                      VomitEnd{"animation_event",
                               [](ArenaFixture&, ThirdPersonController& h) { h.EndVomit(); }, 1},
                      VomitEnd{"hero_disabled",
                               [](ArenaFixture&, ThirdPersonController& h) {
                                   h.setEnabled(false);
                                   // Back on, so the next 3 s would show a callback or a lock that
                                   // survived the disabling.
                                   h.setEnabled(true);
                               },
                               0},
                      VomitEnd{"hero_deactivated",
                               [](ArenaFixture& f, ThirdPersonController&) {
                                   f.heroObject->setActive(false);
                                   f.heroObject->setActive(true);
                               },
                               0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroTest, EndVomitWhileNotVomitingDoesNothing) {
    hero->EndVomit();
    EXPECT_FALSE(hero->IsVomiting());
    EXPECT_FALSE(hero->GameplayControlLocked());
}

TEST_F(HeroTest, AVomitStartedFromTheCompletionCallbackKeepsItsLock) {
    int second = 0;
    // The first vomit must be over before its callback runs, or the nested start would be refused.
    // The release that follows the callback must then leave the lock alone, because it now belongs
    // to the second vomit.
    ASSERT_TRUE(hero->StartFoodVomit([&] { EXPECT_TRUE(hero->StartDrinkVomit([&] { ++second; })); }));
    hero->EndVomit();
    EXPECT_TRUE(hero->IsVomiting());
    EXPECT_TRUE(hero->GameplayControlLocked());
    run(3.f);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(hero->GameplayControlLocked());
}

TEST_F(HeroTest, AHeroUIAboveTheHeroIsNotHiddenAndWarnsOncePerAttempt) {
    engine::Object* root = nullptr;
    scene.build([&] { root = &scene.createObject("Canvas"); });
    // The canvas becomes the hero's parent, so hiding it would switch the hero off too and stop
    // the recovery. The fall goes ahead with the canvas left visible and logs one line.
    heroObject->setParent(root);
    hero->heroUI = root;
    engine::log::Capture log;
    ASSERT_TRUE(hero->StartPieFall());
    EXPECT_TRUE(root->activeSelf());
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_TRUE(
        log.contains("Hero UI содержит ThirdPersonController. Назначь отдельный корень Canvas, иначе "
                     "корутина восстановления остановится."));
    run(2.1f);
    EXPECT_FALSE(hero->IsFallen());  // the recovery still ran
}

TEST_F(HeroTest, OutOfRangeTuningIsClampedWithALogLine) {
    engine::log::Capture log;
    ThirdPersonController* other = nullptr;
    scene.build([&] {
        auto& o = scene.createObject("Other");
        other = &o.addComponent<ThirdPersonController>();
        other->RotationSmoothTime = 0.5f;
        other->fallRecoveryTime = 0.f;
    });
    EXPECT_EQ(other->RotationSmoothTime, 0.3f);
    EXPECT_EQ(other->fallRecoveryTime, 0.1f);
    EXPECT_TRUE(log.contains("RotationSmoothTime"));
    // The second hero had replaced the first as the instance. Once it is gone, Instance() is null
    // and does not fall back to the first hero, which is still in the scene.
    other->object().destroy();
    run(kDt);
    EXPECT_EQ(ThirdPersonController::Instance(), nullptr);  // the newest hero was the instance
}

TEST_F(HeroTest, WithoutAMoverTheHeroWarnsOnceAndStands) {
    engine::log::Capture log;
    mover->destroy();
    input->move = {0, 1};
    // Many frames pass without a mover, yet one line is logged, so the warning must not repeat
    // with each update.
    run(0.5f);
    EXPECT_EQ(log.lineCount(), 1);
    EXPECT_TRUE(log.contains("CharacterController"));
    EXPECT_FALSE(hero->IsMovingForCamera());
}

}  // namespace
}  // namespace village_test

/*
 * Runs the follow camera around a hero in a small arena and checks its framing, shakes, close-up
 * sequence and handling of walls. The framing is a distance, a height and a look height that ease
 * towards targets set by what the hero does. Shakes and walls then move the final position, while
 * unshakenPosition() keeps the framing alone. The close-up passes through MoveToCloseup,
 * HoldCloseup and PullBack until an End call returns it to the base framing. Tests change state,
 * advance time with run() and compare.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/physics/collider.h"
#include "tests/village_night/arena_fixture.h"

namespace village_test {
namespace {

using village::ForestLordCameraPhase;

class CameraTest : public ArenaFixture {
  protected:
    // Where the camera really is, with shake and wall avoidance applied; the helpers below use the
    // unshaken position so that neither disturbs a framing check.
    glm::vec3 cameraPosition() const { return camera->transform().position(); }
    // Horizontal distance and height of the unshaken camera from the hero.
    float backDistance() const {
        const glm::vec3 d = camera->unshakenPosition() - heroPosition();
        return std::sqrt(d.x * d.x + d.z * d.z);
    }
    float upHeight() const { return camera->unshakenPosition().y - heroPosition().y; }
};

TEST_F(CameraTest, SettlesBehindTheHeroLookingAtAPointAboveIt) {
    EXPECT_EQ(village::ArcadeCamera::Instance(), camera);
    run(2.f);
    EXPECT_NEAR(backDistance(), 5.5f, 0.02f);
    EXPECT_NEAR(upHeight(), 2.6f, 0.02f);
    // The follow direction points from the hero back to the camera, so a hero facing -x gives +1.
    EXPECT_NEAR(camera->followDirection().x, 1.f, 1e-3f);  // the hero faces -x
    const glm::vec3 look = heroPosition() + glm::vec3(0, 1.3f, 0) - cameraPosition();
    // A dot product above 0.999 allows the view about 2.5 degrees off the point 1.3 above the
    // hero.
    EXPECT_GT(glm::dot(glm::normalize(look), camera->transform().forward()), 0.999f);
}

// One hero state and the framing it must settle at. Running gives 5.5 * 1.12 = 6.16 and attacking
// 5.5 * 1.18 = 6.49; doing both gives the attack values, so the two factors do not multiply.
struct FramingCase {
    const char* name;
    bool run;
    bool attack;
    float distance;
    float height;
};
class FramingTest : public CameraTest, public ::testing::WithParamInterface<FramingCase> {};

TEST_P(FramingTest, WidensWhileRunningOrAttacking) {
    const FramingCase c = GetParam();
    if (c.run) input->move = {0, 1};
    if (c.attack) hero->Attack();
    // The framing eases, so it needs this time to come within the tolerance of its target.
    run(2.f);
    EXPECT_NEAR(camera->currentFramingDistance(), c.distance, 0.005f);
    EXPECT_NEAR(camera->currentFramingHeight(), c.height, 0.005f);
    EXPECT_NEAR(camera->currentFramingLookHeight(), 1.3f, 1e-4f);
}
INSTANTIATE_TEST_SUITE_P(States, FramingTest,
                         ::testing::Values(FramingCase{"standing", false, false, 5.5f, 2.6f},
                                           FramingCase{"running", true, false, 6.16f, 2.704f},
                                           FramingCase{"attacking", false, true, 6.49f, 2.912f},
                                           FramingCase{"running_attack", true, true, 6.49f, 2.912f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, EasesBackWithTheSlowSmoothTimeWhenTheHeroStops) {
    input->move = {0, 1};
    run(1.5f);
    input->move = {0, 0};
    run(0.65f);
    // After one smooth time a critically damped approach has covered most, not all, of the way.
    const float covered = (6.16f - camera->currentFramingDistance()) / (6.16f - 5.5f);
    EXPECT_GT(covered, 0.4f);
    EXPECT_LT(covered, 0.8f);
    run(3.f);
    EXPECT_NEAR(camera->currentFramingDistance(), 5.5f, 0.01f);
    EXPECT_NEAR(camera->currentFramingHeight(), 2.6f, 0.01f);
}

// Stick input along the forward axis, and whether the camera then swings round behind the hero.
struct FollowBackCase {
    float forward;
    bool swings;
};
class FollowBackTest : public CameraTest, public ::testing::WithParamInterface<FollowBackCase> {};

TEST_P(FollowBackTest, WalkingAtTheCameraDoesNotSwingItAround) {
    run(1.f);
    hero->SetGameplayControlLocked(true);                // the hero stands; the camera still reads the stick
    // Facing +x he looks at the camera, so the place behind him is now at -x: a camera that swings
    // ends near -1, one that holds stays near +1.
    heroObject->transform().setEulerAngles({0, 90, 0});  // now facing the camera
    input->move = {0, GetParam().forward};
    run(2.f);
    const float x = camera->followDirection().x;
    if (GetParam().swings)
        EXPECT_LT(x, -0.99f);
    else
        EXPECT_GT(x, 0.99f);
}
// The limit lies between -0.3 and -0.2: a clear pull towards the camera stops the swing, while a
// slight one or a stick at rest does not.
INSTANTIATE_TEST_SUITE_P(Inputs, FollowBackTest,
                         ::testing::Values(FollowBackCase{-0.3f, false}, FollowBackCase{-0.2f, true},
                                           FollowBackCase{0.f, true}));

TEST_F(CameraTest, ANewShakeReplacesTheRunningOne) {
    camera->SmallShake();
    EXPECT_FLOAT_EQ(camera->shakeLength(), 0.08f);
    run(0.05f);
    // About 0.03 s of the small shake is left here. The big one must start with its full 0.18 s,
    // neither added to that rest nor cut short by it.
    camera->BigShake();
    EXPECT_FLOAT_EQ(camera->shakeLength(), 0.18f);
    EXPECT_FLOAT_EQ(camera->shakeTimeLeft(), 0.18f);
    EXPECT_FLOAT_EQ(camera->shakeAmount(), 0.22f);
}

TEST_F(CameraTest, ShakePlaysOnRealTimeMovesOnlyThePositionAndEnds) {
    run(1.f);
    // With game time stopped the framing holds still, so any movement seen below comes from the
    // shake, which must run on real time.
    runtime.time().setTimeScale(0.f);
    const glm::quat rotation = camera->transform().rotation();
    camera->Shake(0.3f, 0.5f);
    float largest = 0.f;
    for (int i = 0; i < 12; ++i) {
        run(kDt);
        largest = std::max(largest, glm::length(cameraPosition() - camera->unshakenPosition()));
        EXPECT_EQ(camera->transform().rotation(), rotation);  // never turns the view
    }
    EXPECT_GT(largest, 0.05f);
    // The offset has two axes of at most 0.5 each, so the furthest point is the diagonal, about
    // 0.707.
    EXPECT_LE(largest, 0.5f * std::sqrt(2.f));
    run(0.2f);
    EXPECT_LE(camera->shakeTimeLeft(), 0.f);
    // Exact equality: once the shake ends no offset may be left behind.
    EXPECT_EQ(cameraPosition(), camera->unshakenPosition());
}

TEST_F(CameraTest, ShakeSoundDrawsAClipAndAPitch) {
    engine::AudioBackend& audio = engine::AudioBackend::of(runtime);
    engine::AudioSource* source = nullptr;
    scene.build([&] { source = &scene.findByName("Main Camera")->addComponent<engine::AudioSource>(); });
    camera->Shake(0.1f, 0.1f);
    EXPECT_TRUE(audio.events().empty());  // no source yet: silence
    camera->shakeAudioSource = source;
    camera->Shake(0.1f, 0.1f);
    EXPECT_TRUE(audio.events().empty());  // no clips: silence
    camera->shakeSounds = {engine::clips::vomit};
    camera->Shake(0.1f, 0.1f);
    ASSERT_EQ(audio.timesPlayed(engine::clips::vomit), 1);
    EXPECT_FLOAT_EQ(audio.eventsFor(engine::clips::vomit)[0].volume, 0.7f * source->volume);
    // The pitch is drawn anew at each play, so only its range can be checked.
    EXPECT_GE(source->pitch, 0.95f);
    EXPECT_LE(source->pitch, 1.05f);
    camera->shakeSounds = {""};
    camera->Shake(0.1f, 0.1f);
    EXPECT_EQ(audio.timesPlayed(engine::clips::vomit), 1);  // an empty slot plays nothing
}

TEST_F(CameraTest, HitBobFromTheHeroShakesDurationFirst) {
    // The hero's call takes the amount first and the camera's Shake the duration first. Passing
    // them straight through would give a length of 0.3 and an amount of 0.15.
    hero->PlayHitCameraBob(0.3f, 0.15f, 9.f);
    EXPECT_FLOAT_EQ(camera->shakeLength(), 0.15f);
    EXPECT_FLOAT_EQ(camera->shakeAmount(), 0.3f);
}

TEST_F(CameraTest, CloseUpReachesThePointHoldsThenPullsBack) {
    run(1.f);
    engine::Object* point = scene.findByName("ForestLordCloseup");
    camera->BeginForestLordCamera();
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::MoveToCloseup);
    // The runs add up to 0.1, 0.22, 0.67 and 0.77 s. The move therefore ends between the first
    // two, and the hold between the last two.
    run(0.1f);
    EXPECT_GT(glm::length(cameraPosition() - point->transform().position()), 0.1f);
    run(0.12f);
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::HoldCloseup);
    EXPECT_LT(glm::length(cameraPosition() - point->transform().position()), 1e-4f);
    run(0.45f);
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::HoldCloseup);
    run(0.1f);
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::PullBack);
    run(1.5f);
    // The pulled-back framing is a multiple of the base one: 5.5 * 3.2 = 17.6, 2.6 * 1.55 = 4.03
    // and 1.3 * 1.6 = 2.08.
    EXPECT_NEAR(camera->currentFramingDistance(), 17.6f, 0.01f);
    EXPECT_NEAR(camera->currentFramingHeight(), 4.03f, 0.01f);
    EXPECT_NEAR(camera->currentFramingLookHeight(), 2.08f, 0.01f);
    camera->EndForestLordCamera();
    run(4.f);
    EXPECT_NEAR(camera->currentFramingDistance(), 5.5f, 0.01f);
}

TEST_F(CameraTest, ImpactDuringTheHoldPullsBackAtOnceFurther) {
    camera->BeginForestLordCamera();
    // Falls inside the hold, which is reached by 0.22 s and still lasts at 0.67 s.
    run(0.3f);
    ASSERT_EQ(camera->phase(), ForestLordCameraPhase::HoldCloseup);
    camera->ForestLordImpactCamera();
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::PullBack);
    run(1.5f);
    // The impact pulls back 1.15 times as far as the plain sequence: 17.6 * 1.15 = 20.24.
    EXPECT_NEAR(camera->currentFramingDistance(), 20.24f, 0.01f);
}

TEST_F(CameraTest, CloseUpRunsDuringAPauseWhileThePulledBackFramingHoldsStill) {
    runtime.time().setTimeScale(0.f);
    camera->BeginForestLordCamera();
    // Long enough for the move and the hold, which follow real time. The framing eases on game
    // time, so it stays at 5.5 until the time scale returns to 1.
    run(0.8f);
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::PullBack);
    run(0.5f);
    EXPECT_NEAR(camera->currentFramingDistance(), 5.5f, 1e-5f);
    runtime.time().setTimeScale(1.f);
    run(0.5f);
    EXPECT_GT(camera->currentFramingDistance(), 15.f);
}

TEST_F(CameraTest, WithoutACloseUpPointTheCinematicPullsBackAtOnce) {
    // With no point to move to, both the move and the hold are skipped in the call itself, before
    // any frame runs.
    camera->forestLordCloseupPoint = nullptr;
    camera->BeginForestLordCamera();
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::PullBack);
    EXPECT_TRUE(camera->cinematicActive());
}

TEST_F(CameraTest, ManualPullBackWaitsForTheAnimationEvent) {
    camera->forestLordAutoPullBack = false;
    camera->BeginForestLordCamera();
    // Well past the 0.77 s by which the automatic pull back would have begun.
    run(2.f);
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::HoldCloseup);
    camera->ForestLordPullBack();
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::PullBack);
}

TEST_F(CameraTest, EndImmediatePlacesTheBaseFramingBehindTheTargetInTheSameCall) {
    camera->BeginForestLordCamera();
    // Leaves the framing far pulled back, so the checks below fail if the end eases instead of
    // jumping. No frame runs between the call and the checks.
    run(1.5f);
    camera->EndForestLordCameraImmediate();
    EXPECT_EQ(camera->phase(), ForestLordCameraPhase::None);
    const glm::vec3 expected = heroPosition() + glm::vec3(5.5f, 2.6f, 0);
    EXPECT_LT(glm::length(cameraPosition() - expected), 1e-3f);
    const glm::vec3 look = glm::normalize(heroPosition() + glm::vec3(0, 1.3f, 0) - cameraPosition());
    EXPECT_GT(glm::dot(look, camera->transform().forward()), 0.9999f);
}

TEST_F(CameraTest, AWallBetweenTheHeroAndTheCameraPullsTheCameraIn) {
    scene.build([&] {
        auto& wall = scene.createObject("Hedge");
        // The hedge stands between the hero and the framing point 5.5 behind him; being 0.4 thick,
        // it spans x 2.8 to 3.2.
        wall.transform().setPosition({3, 1.5f, 0});
        wall.addComponent<engine::BoxCollider>().size = {0.4f, 3, 6};
    });
    run(2.f);
    EXPECT_LT(cameraPosition().x, 3.f - 0.2f);               // in front of the hedge's near face at 2.8
    EXPECT_NEAR(camera->unshakenPosition().x, 5.5f, 0.05f);  // the framing itself is unchanged
}

// A wall right at the hero's back (0.07 m behind his capsule): pulled in front of it, the
// camera would sit in his back; it rises over his head instead, its sphere never in his
// capsule on any frame, and still in front of the wall.
TEST_F(CameraTest, AWallAtTheHerosBackLiftsTheCameraOverHimNeverIntoHim) {
    scene.build([&] {
        auto& wall = scene.createObject("ShedWall");
        wall.transform().setPosition({0.55f, 1.5f, 0});
        wall.addComponent<engine::BoxCollider>().size = {0.4f, 3, 6};
    });
    // Least distance allowed between the camera's centre and the axis of the hero's capsule: the
    // sum of both radii.
    const float reach = mover->radius + camera->collisionRadius;
    float closest = 1e9f;
    // Checked on every frame, not just at the end, because a camera on its way up could pass
    // through him.
    for (int frame = 0; frame < 120; ++frame) {
        run(1.f / 60);
        const glm::vec3 c = cameraPosition(), base = heroPosition() + mover->center;
        // Half the length of the capsule's inner segment, without its round ends. Clamping the
        // camera's height to it gives the nearest point on the axis, so above his head the
        // distance is measured from the centre of the upper cap.
        const float half = mover->height * 0.5f - mover->radius;
        const glm::vec3 onAxis = base + glm::vec3(0, std::clamp(c.y - base.y, -half, half), 0);
        closest = std::min(closest, glm::distance(c, onAxis));
        // The wall is 0.4 thick around x 0.55, so its near face is at 0.35.
        ASSERT_LT(c.x, 0.35f) << "in front of the wall, frame " << frame;
    }
    EXPECT_GE(closest, reach - 1e-3f) << "the camera's sphere entered the hero's capsule";
    EXPECT_GT(cameraPosition().y - heroPosition().y, mover->height) << "over his head";
}

TEST_F(CameraTest, WithoutATargetTheCameraStaysStill) {
    camera->target = nullptr;
    const glm::vec3 before = cameraPosition();
    run(0.5f);
    EXPECT_EQ(cameraPosition(), before);
}

}  // namespace
}  // namespace village_test

// Skeletal clips: channel sampling, poses to skinning matrices, the playback of clips by
// an animator's states with its cross-fades and events at clip times.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip_playback.h"
#include "engine/animation/skeleton.h"
#include "engine/core/runtime.h"

using namespace engine;

namespace {

using Path = AnimationChannel::Path;

glm::vec4 asVec(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0.f, 1.f, 0.f)); }
float yawOf(const glm::quat& q) { return glm::degrees(2.f * std::atan2(q.y, q.w)); }

AnimationChannel rotation(int joint, std::vector<float> times, std::vector<float> yaws) {
    AnimationChannel c;
    c.joint = joint;
    c.path = Path::Rotation;
    c.times = std::move(times);
    for (float y : yaws) c.values.push_back(asVec(yaw(y)));
    return c;
}

TEST(ChannelSampling, ClampsOutsideTheKeysAndInterpolatesBetween) {
    AnimationChannel move;
    move.path = Path::Translation;
    move.times = {1.f, 2.f, 4.f};
    move.values = {{0, 0, 0, 0}, {2, 0, 0, 0}, {2, 4, 0, 0}};
    struct Row {
        float at;
        glm::vec4 linear, step;
    } rows[] = {
        {0.f, {0, 0, 0, 0}, {0, 0, 0, 0}},   // before the first key: held
        {1.5f, {1, 0, 0, 0}, {0, 0, 0, 0}},  // halfway between two keys
        {3.f, {2, 2, 0, 0}, {2, 0, 0, 0}},
        {4.f, {2, 4, 0, 0}, {2, 4, 0, 0}},   // the last key itself
        {9.f, {2, 4, 0, 0}, {2, 4, 0, 0}},   // after it: held
    };
    for (const Row& r : rows) {
        move.interpolation = AnimationChannel::Interpolation::Linear;
        EXPECT_EQ(sampleChannel(move, r.at, {}), r.linear) << r.at;
        move.interpolation = AnimationChannel::Interpolation::Step;
        EXPECT_EQ(sampleChannel(move, r.at, {}), r.step) << r.at;
    }
    EXPECT_EQ(sampleChannel(AnimationChannel{}, 1.f, {7, 7, 7, 7}), glm::vec4(7.f));  // no keys
}

TEST(ChannelSampling, RotationsSlerpTheShortWay) {
    // The second key is stored as -q (the same rotation): the way is still 0 to 90 degrees.
    AnimationChannel turn = rotation(0, {0.f, 1.f}, {0.f, 90.f});
    turn.values[1] = -turn.values[1];
    const glm::vec4 half = sampleChannel(turn, 0.5f, {});
    EXPECT_NEAR(std::abs(yawOf(glm::quat(half.w, half.x, half.y, half.z))), 45.f, 0.01f);
    EXPECT_NEAR(glm::length(half), 1.f, 1e-5f);
}

TEST(SkinMatrices, ChildrenFollowTheirParentsAndTheBindIsUndone) {
    Skeleton s;
    s.joints.push_back({"Root", -1, {{0.f, 1.f, 0.f}, yaw(90.f), glm::vec3(1.f)}, glm::mat4(1.f)});
    s.joints.push_back({"Arm", 0, {{0.f, 0.f, 2.f}, glm::quat(1.f, 0.f, 0.f, 0.f), glm::vec3(1.f)}, glm::mat4(1.f)});
    std::vector<glm::mat4> m;
    s.skinMatrices(s.restPose(), m);
    // The arm's origin: 2 m along the root's +Z, which the root's yaw turned to +X.
    const glm::vec4 arm = m[1] * glm::vec4(0.f, 0.f, 0.f, 1.f);
    EXPECT_NEAR(arm.x, 2.f, 1e-5f);
    EXPECT_NEAR(arm.y, 1.f, 1e-5f);
    EXPECT_NEAR(arm.z, 0.f, 1e-5f);
    // With the rest pose as the bind pose, skinning leaves every vertex where it is.
    for (std::size_t i = 0; i < m.size(); ++i) s.joints[i].inverseBind = glm::inverse(m[i]);
    s.skinMatrices(s.restPose(), m);
    for (const glm::mat4& j : m)
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) EXPECT_NEAR(j[c][r], c == r ? 1.f : 0.f, 1e-5f);
}

class PlaybackTest : public ::testing::Test {
  protected:
    void SetUp() override {
        skeleton.joints.push_back({"Head", -1, {}, glm::mat4(1.f)});
        AnimationClip still{"Still", 1.f, {rotation(0, {0.f, 1.f}, {0.f, 0.f})}};
        AnimationClip turn{"Turn", 2.f, {rotation(0, {0.f, 2.f}, {0.f, 80.f})}};
        clips = {still, turn};
    }
    float headYaw() const { return yawOf(playback.pose()[0].rotation); }

    Skeleton skeleton;
    std::vector<AnimationClip> clips;
    ClipPlayback playback{skeleton, clips};
};

TEST_F(PlaybackTest, ABoundStateShowsItsClipStretchedOverTheState) {
    ASSERT_TRUE(playback.bind("Look", "Turn", false));
    EXPECT_FALSE(playback.bind("Look", "NoSuchClip", false));
    playback.update("Look", 0.5f, 1.f, 0.f);  // halfway through the state: 1 s of the 2 s clip
    EXPECT_NEAR(headYaw(), 40.f, 0.01f);
    playback.update("Unbound", 0.f, 0.f, 0.1f);  // a state without a clip holds the pose
    EXPECT_NEAR(headYaw(), 40.f, 0.01f);
}

TEST_F(PlaybackTest, AChangeOfStateFadesFromWhatWasShown) {
    playback.bind("Idle", "Still", true);
    playback.bind("Look", "Turn", false);
    playback.fadeSeconds = 0.4f;
    playback.update("Look", 1.f, 2.f, 0.f);  // the first state shows at once
    EXPECT_NEAR(headYaw(), 80.f, 0.01f);
    playback.update("Idle", 0.f, 0.f, 0.f);
    EXPECT_NEAR(headYaw(), 80.f, 0.01f);
    playback.update("Idle", 0.1f, 0.1f, 0.2f);  // halfway through the fade
    EXPECT_NEAR(headYaw(), 40.f, 0.01f);
    // Back again mid-fade: from the 40 degrees shown, not from the idle's 0.
    playback.update("Look", 1.f, 2.f, 0.f);
    EXPECT_NEAR(headYaw(), 40.f, 0.01f);
    playback.update("Look", 1.f, 2.f, 0.2f);
    EXPECT_NEAR(headYaw(), 60.f, 0.01f);
    playback.update("Look", 1.f, 2.f, 0.3f);
    EXPECT_NEAR(headYaw(), 80.f, 0.01f);
}

TEST_F(PlaybackTest, FollowsAnAnimatorAndItsEventsAtClipTimes) {
    Runtime runtime;
    auto& animator = runtime.scene().createObject("figure").addComponent<Animator>();
    animator.addParameter("Look", AnimatorParameterType::Trigger);
    animator.addState("Idle", 1.f, true);
    animator.addState("Look", clips[1].duration);
    animator.addTransition({.from = "Idle", .to = "Look", .conditions = {{"Look"}}});
    animator.setDefaultState("Idle");
    int fired = 0;
    addClipEvent(animator, "Look", clips[1], 1.5f, [&] { ++fired; });
    playback.bind("Idle", "Still", true);
    playback.bind("Look", "Turn", false);
    playback.fadeSeconds = 0.f;
    animator.rebind();
    animator.setTrigger("Look");
    animator.evaluate(0.f);
    animator.evaluate(1.f);
    playback.update(animator, 1.f);
    EXPECT_NEAR(headYaw(), 40.f, 0.01f);
    EXPECT_EQ(fired, 0);
    animator.evaluate(0.6f);  // past the clip's 1.5 s
    EXPECT_EQ(fired, 1);
    playback.update(animator, 0.6f);
    EXPECT_NEAR(headYaw(), 64.f, 0.01f);
}

}  // namespace

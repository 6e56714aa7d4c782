/*
 * Poses a skeleton from the clip bound to an animator's state and cross-fades when the state
 * changes. bind() fills the table that update() searches; update() samples into target_ and mixes
 * it with the frozen from_ into pose_, which is also where the next fade starts. Bindings point
 * into the caller's vector of clips, so that vector must not be resized after bind().
 */
#include "engine/animation/clip_playback.h"

#include <algorithm>

#include "engine/animation/animator.h"

namespace engine {

ClipPlayback::ClipPlayback(const Skeleton& skeleton, const std::vector<AnimationClip>& clips)
    : skeleton_(skeleton), clips_(clips), pose_(skeleton.restPose()) {}

bool ClipPlayback::bind(std::string state, std::string_view clip, bool loop) {
    for (const AnimationClip& c : clips_) {
        if (c.name != clip) continue;
        bindings_.push_back({std::move(state), &c, loop});
        return true;
    }
    return false;
}

const ClipPlayback::Binding* ClipPlayback::binding(std::string_view state) const {
    // The first binding of a state wins.
    for (const Binding& b : bindings_)
        if (b.state == state) return &b;
    return nullptr;
}

const AnimationClip* ClipPlayback::clipOf(std::string_view state) const {
    const Binding* b = binding(state);
    return b ? b->clip : nullptr;
}

const Pose& ClipPlayback::update(const Animator& animator, float seconds) {
    // A negative speed counts as 0, so the fade's clock does not run backwards.
    return update(animator.currentState(), animator.normalizedTime(), animator.stateTime(),
                  seconds * std::max(animator.speed, 0.f));
}

const Pose& ClipPlayback::update(std::string_view state, float normalizedTime, float stateSeconds, float seconds) {
    if (!started_ || state != state_) {
        // The first state shows at once; a later one fades in from what was shown.
        faded_ = started_ ? 0.f : fadeSeconds;
        from_ = pose_;
        state_ = std::string(state);
        started_ = true;
    } else {
        faded_ += std::max(seconds, 0.f);
    }
    const Binding* b = binding(state);
    if (!b) return pose_;
    const float duration = b->clip->duration;
    // A state with a length reports its normalized time; one without stays at 0 while
    // its seconds go on.
    const float at = normalizedTime > 0.f || stateSeconds <= 0.f ? normalizedTime * duration : stateSeconds;
    target_.resize(skeleton_.joints.size());  // no allocation after the first frame
    // sample() leaves joints without a channel as they are, and target_ still holds the previous
    // frame, so each joint starts again from its rest pose.
    for (std::size_t i = 0; i < target_.size(); ++i) target_[i] = skeleton_.joints[i].rest;
    b->clip->sample(at, target_, b->loop);
    // A fadeSeconds of 0 passes this test at once, which keeps the division below from dividing by
    // zero. With 0.25 s, 0.1 s after a change the weight is 0.4.
    if (faded_ >= fadeSeconds || from_.size() != target_.size()) {
        pose_ = target_;
    } else {
        pose_ = from_;
        blendInto(pose_, target_, faded_ / fadeSeconds);
    }
    return pose_;
}

void addClipEvent(Animator& animator, const std::string& state, const AnimationClip& clip, float seconds,
                  std::function<void()> fn) {
    // In a 2 s clip, 0.5 s becomes 0.25 and 3 s becomes 1; a clip without duration puts the event
    // at 0.
    const float at = clip.duration > 0.f ? std::clamp(seconds / clip.duration, 0.f, 1.f) : 0.f;
    animator.addEvent(state, at, std::move(fn));
}

}  // namespace engine

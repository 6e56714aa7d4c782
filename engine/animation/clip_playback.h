// Skeletal clips played by an Animator's states. A state bound to a clip shows the clip
// stretched over the state's playback: at normalized time t the clip is at t times its
// duration (a looping state wraps), so the animator's events at normalized times and its
// speed hold for the clip too. A state with no length plays the clip in its own seconds.
// A state bound to nothing holds the last pose.
//
// On a change of state the pose fades from the one last shown (frozen there) to the new
// state's over fadeSeconds, so a change in the middle of a fade does not jump either.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"

namespace engine {

class Animator;

class ClipPlayback {
  public:
    // Both outlive the playback (they are the loaded model's).
    ClipPlayback(const Skeleton& skeleton, const std::vector<AnimationClip>& clips);

    // False (and nothing bound) when the model has no clip of that name.
    bool bind(std::string state, std::string_view clip, bool loop);
    float fadeSeconds = 0.25f;

    // The pose for the animator as it stands now, seconds after the last update
    // (the fade's clock: real seconds times the animator's speed).
    const Pose& update(const Animator& animator, float seconds);
    // The same from a state and a time, for tools and tests.
    const Pose& update(std::string_view state, float normalizedTime, float stateSeconds, float seconds);
    const Pose& pose() const { return pose_; }
    // The clip bound to a state, or nullptr.
    const AnimationClip* clipOf(std::string_view state) const;

  private:
    struct Binding {
        std::string state;
        const AnimationClip* clip;
        bool loop;
    };
    const Binding* binding(std::string_view state) const;

    const Skeleton& skeleton_;
    const std::vector<AnimationClip>& clips_;
    std::vector<Binding> bindings_;
    Pose pose_, from_, target_;
    std::string state_;
    bool started_ = false;
    float faded_ = 0.f;  // seconds since the last change of state
};

// An animator event at a clip's time in seconds (clamped into the clip): the state's
// normalized time that the playback above shows that moment at.
void addClipEvent(Animator& animator, const std::string& state, const AnimationClip& clip, float seconds,
                  std::function<void()> fn);

}  // namespace engine

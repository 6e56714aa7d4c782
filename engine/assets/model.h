// Shows a model file (.glb) on its object: one child object per part of the model, each
// drawing the part's mesh with its material, the skinned parts in the pose that the
// object's Animator plays through the model's clips.
//
// The animator stays the figure's state machine, as the components that drive it know it
// (parameters by name and hash, states, speed, events): bindClip says which clip each of
// its states shows. A bound state plays its clip stretched over the state's playback
// (give the state the clip's length to play it at its own pace: addClipState); a change
// of state cross-fades over fadeSeconds; a state bound to nothing holds the last pose.
// Events at a clip's time in seconds: addClipEvent (clip_playback.h) with clip().
//
// The file is read once per runtime (model_library.h) when the Model loads: at load(), or
// at start for a Model nobody loaded, so a scene can keep the reading off its first
// frame or take it at build. A missing or damaged file gives one log line for the file and
// the box figure of `fallback` (engine/render/models.h) instead, never a crash; the
// animator runs on as before.
//
// An outfit: wear() dresses the parts in one of the model's material variants by index
// (a skin of the shop), kept for a Model not yet loaded and applied when it loads.
//
// The pose is worked out in lateUpdate, after the animator advanced in update, and only
// for a Model that is active: a figure hidden costs nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/clip_playback.h"
#include "engine/assets/model_asset.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/models.h"
#include "engine/render/skin_pose.h"

namespace engine {

class Animator;

class Model : public Component {
  public:
    std::string file;      // the .glb to show
    FigureStyle fallback;  // the box figure shown when the file gives no model
    // The first animator on this object or its parents unless set (taken at load).
    Ref<Animator> animator;
    float fadeSeconds = 0.25f;
    // Poses a second of the game's time (0: every frame). A figure that moves in steps, a
    // dozen a second, lets the renderer keep the picture around it between the steps (see
    // engine/render/picture_reuse.h), and reads as stop-motion.
    float posesPerSecond = 0.f;

    // Which clip a state of the animator shows (bindings made after load apply at once).
    void bindClip(std::string state, std::string clip, bool loop = true);
    // Reads the file (once; later calls return the first answer) and builds the parts or
    // the fallback under this object. True when the model shows.
    bool load();
    bool loaded() const { return asset_ != nullptr; }
    // The loaded model (nullptr before load or with the fallback).
    const ModelAsset* asset() const { return asset_.get(); }
    // The model's clip of that name, or nullptr (also before load or with the fallback).
    const AnimationClip* clip(const std::string& name) const;
    // The parts' objects, or the fallback's root alone.
    const std::vector<Ref<Object>>& parts() const { return parts_; }
    // Dresses the parts in the material variant of that index; -1 (or an index the model
    // has not: false) gives them their own materials. Before load: kept and applied then.
    bool wear(int variant);
    // The variant worn, -1 for the parts' own materials.
    int worn() const { return variant_; }
    // The pose the skinned parts are drawn in (nullptr without a skeleton).
    const SkinPose* skin() const { return skin_.get(); }

    void start() override;
    void lateUpdate() override;

  private:
    struct Binding {
        std::string state, clip;
        bool loop;
    };
    void pose(float seconds);
    void dress();

    std::shared_ptr<const ModelAsset> asset_;
    std::unique_ptr<ClipPlayback> playback_;
    std::shared_ptr<SkinPose> skin_;
    std::vector<Binding> bindings_;
    std::vector<Ref<Object>> parts_;
    // Per joint, the box of the rest-pose vertices it moves (empty when none): the posed
    // box is the union of each joint's box moved by its matrix.
    std::vector<glm::vec3> jointMin_, jointMax_;
    std::vector<glm::mat4> joints_;  // this frame's pose, before it is known to have moved
    double lastStep_ = -1.0;         // of posesPerSecond, when the pose was last worked out
    float unposed_ = 0.f;            // seconds since then
    bool tried_ = false;
    int variant_ = -1;
};

// A state of the animator that lasts as long as the clip (loop or hold its end), bound to
// it; with no such clip (or no model) the state gets fallbackSeconds, so the animator's
// timing and events hold with the box figure too.
void addClipState(Animator& animator, Model& model, const std::string& state, const std::string& clip,
                  bool loop, float fallbackSeconds);

}  // namespace engine

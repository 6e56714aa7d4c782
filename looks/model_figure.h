// A figure of the looks shown by a model file (assets/models) on an object of its own,
// with the box figure of `fallback` when the file gives no model (engine/assets/model.h).
//
// It plays the clips either on an animator of its own, one state per clip lasting the
// clip (the first the default; the look plays the others by name), or on an animator the
// night already drives, whose states then show the clips stretched over their own lengths,
// so the night's timing and events hold whatever the clips last.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/assets/model.h"
#include "engine/core/fwd.h"
#include "engine/render/models.h"

namespace engine {
class Animator;
}

namespace looks {

struct StateClip {
    std::string state, clip;
    bool loop = true;
};

// drivenBy null: the figure gets its own animator with a state per clip. loadNow false
// leaves the file to be read when the figure starts (first shown); its own states then
// have no length (the clips play in their own seconds), so its state ends nowhere.
engine::Model& addModelFigure(engine::Scene& scene, engine::Object& parent, const std::string& name,
                              const std::string& modelFile, const engine::FigureStyle& fallback,
                              const std::vector<StateClip>& clips, engine::Animator* drivenBy = nullptr,
                              bool loadNow = true);

// Where a joint of the model stands at the end of a clip, in the model's own space
// (zero when the model, the joint or the clip is missing): a rig places the figure so
// that a lunge's held end puts the face where it wants it.
glm::vec3 jointAtClipEnd(const engine::Model& model, const std::string& joint, const std::string& clip);

// Plays a state of the figure's own animator unless it already shows it.
void showState(engine::Animator* animator, const char* state);

}  // namespace looks

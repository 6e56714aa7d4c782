/*
 * Creates figures that play named states, from a model file or a box fallback, and offers two
 * helpers for using them. addModelFigure either gives the figure its own animator and states or
 * ties its clips to an animator passed in.
 */
#include "looks/model_figure.h"

#include <glm/glm.hpp>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "meta/asset_path.h"

namespace looks {

namespace {
constexpr float kFallbackStateSeconds = 1.f;  // a state's length with the box figure
}

engine::Model& addModelFigure(engine::Scene& scene, engine::Object& parent, const std::string& name,
                              const std::string& modelFile, const engine::FigureStyle& fallback,
                              const std::vector<StateClip>& clips, engine::Animator* drivenBy, bool loadNow) {
    engine::Object& o = scene.createObject(name, &parent);
    engine::Animator* animator = drivenBy ? drivenBy : &o.addComponent<engine::Animator>();
    auto& model = o.addComponent<engine::Model>();
    model.file = meta::assetPath("models/" + modelFile).string();
    model.fallback = fallback;
    model.animator = animator;
    if (loadNow) model.load();
    for (const StateClip& c : clips) {
        if (drivenBy) {
            // The driving animator owns the states, so only the clips are bound to their names.
            model.bindClip(c.state, c.clip, c.loop);
        } else if (!loadNow) {
            // The file is not read yet, so there is no clip to take a length from; the state is
            // declared with 0.
            animator->addState(c.state, 0.f, c.loop);
            model.bindClip(c.state, c.clip, c.loop);
        } else
            engine::addClipState(*animator, model, c.state, c.clip, c.loop, kFallbackStateSeconds);
    }
    // The first entry of clips becomes the default state, so callers' order matters.
    if (!drivenBy && !clips.empty()) animator->setDefaultState(clips.front().state);
    return model;
}

glm::vec3 jointAtClipEnd(const engine::Model& model, const std::string& joint, const std::string& clip) {
    const engine::ModelAsset* asset = model.asset();
    const engine::AnimationClip* c = model.clip(clip);
    const int j = asset ? asset->skeleton.find(joint) : -1;
    // A missing asset, clip or joint gives the zero vector, which callers cannot tell from a joint
    // at the origin.
    if (!c || j < 0) return glm::vec3(0.f);
    engine::Pose pose = asset->skeleton.restPose();
    c->sample(c->duration, pose);
    std::vector<glm::mat4> skin;
    asset->skeleton.skinMatrices(pose, skin);
    // A skin matrix undoes the joint's bind: its own place is that times the bind.
    const auto u = static_cast<std::size_t>(j);
    return glm::vec3((skin[u] * glm::inverse(asset->skeleton.joints[u].inverseBind))[3]);
}

void showState(engine::Animator* animator, const char* state) {
    // Asking for the current state does not call play again, so repeated calls leave it running.
    if (animator && !animator->isInState(state)) animator->play(state);
}

}  // namespace looks

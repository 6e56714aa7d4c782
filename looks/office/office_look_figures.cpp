// The office's modelled figures: the roaming enemy (assets/models/gromdal.glb, made by
// tools/art/gromdal.py) and Gena at the window (gena_window.glb), each with the box figure
// shown when its file gives no model.
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "looks/office/office_look_parts.h"
#include "meta/asset_path.h"

namespace looks::office_look_parts {

engine::FigureStyle roamerStyle() {
    engine::FigureStyle style;
    style.body = {0.2f, 0.14f, 0.1f, 1.f};
    style.height = 2.1f;
    style.bulk = 1.3f;
    return style;
}

engine::FigureStyle genaStyle() {
    engine::FigureStyle style;
    style.body = {0.5f, 0.52f, 0.5f, 1.f};
    style.eyes = {0.85f, 0.95f, 1.f};
    style.height = 2.15f;
    style.bulk = 0.8f;
    return style;
}

engine::Model& addRoamer(engine::Scene& s, engine::Object& parent, const std::string& name,
                         const std::vector<ClipOfState>& clips, const std::string& firstState,
                         const engine::FigureStyle& fallback) {
    return addModelFigure(s, parent, name, "models/gromdal.glb", fallback, clips, firstState);
}

engine::Model& addModelFigure(engine::Scene& s, engine::Object& parent, const std::string& name,
                              const std::string& file, const engine::FigureStyle& fallback,
                              const std::vector<ClipOfState>& clips, const std::string& firstState) {
    engine::Object& o = s.createObject(name, &parent);
    const bool own = !firstState.empty();
    engine::Animator* animator =
        own ? &o.addComponent<engine::Animator>() : parent.getComponentInParent<engine::Animator>(true);
    auto& model = o.addComponent<engine::Model>();
    model.file = meta::assetPath(file).string();
    model.fallback = fallback;
    model.animator = animator;
    model.load();
    for (const ClipOfState& c : clips) {
        if (own && animator)
            engine::addClipState(*animator, model, c.state, c.clip, c.loop, 2.f);
        else
            model.bindClip(c.state, c.clip, c.loop);
    }
    if (own && animator) animator->setDefaultState(firstState);
    return model;
}

glm::vec3 jointAtClipEnd(const engine::Model& model, const std::string& joint, const std::string& clip) {
    const engine::ModelAsset* asset = model.asset();
    const engine::AnimationClip* c = model.clip(clip);
    if (!asset || !c) return glm::vec3(0.f);
    const int j = asset->skeleton.find(joint);
    if (j < 0) return glm::vec3(0.f);
    engine::Pose pose = asset->skeleton.restPose();
    c->sample(c->duration, pose);
    std::vector<glm::mat4> skin;
    asset->skeleton.skinMatrices(pose, skin);
    // The skin matrix undoes the bind: the joint's own place is that times its bind.
    const auto u = static_cast<std::size_t>(j);
    return glm::vec3((skin[u] * glm::inverse(asset->skeleton.joints[u].inverseBind))[3]);
}

}  // namespace looks::office_look_parts

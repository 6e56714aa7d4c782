// The roaming enemy as the office shows him: the figure modelled in assets/models/gromdal.glb
// (tools/art/gromdal.py), or his box figure when the file gives no model.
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

// The figure has two ways of being driven. With a firstState it owns an animator and gets its
// states through addClipState; without one it borrows the nearest animator from the parent and
// only binds clips to states that animator already has.
engine::Model& addRoamer(engine::Scene& s, engine::Object& parent, const std::string& name,
                         const std::vector<ClipOfState>& clips, const std::string& firstState,
                         const engine::FigureStyle& fallback) {
    engine::Object& o = s.createObject(name, &parent);
    const bool own = !firstState.empty();
    engine::Animator* animator =
        own ? &o.addComponent<engine::Animator>() : parent.getComponentInParent<engine::Animator>(true);
    auto& model = o.addComponent<engine::Model>();
    model.file = meta::assetPath("models/gromdal.glb").string();
    model.fallback = fallback;
    model.animator = animator;
    // The file, fallback and animator have to be in place before loading, and the clips are named
    // only afterwards, since the states take their lengths from them.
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

// Gives the joint's place in the model's own space. A missing asset, clip or joint gives the
// origin, which a caller can't tell from a joint that really ends there.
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
    // For example, a joint bound at height 1.6 that ends at 1.2 has a skin offset of -0.4;
    // multiplying the bind of 1.6 back in gives 1.2, and column 3 holds that translation.
    return glm::vec3((skin[u] * glm::inverse(asset->skeleton.joints[u].inverseBind))[3]);
}

}  // namespace looks::office_look_parts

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
    // The box figure's lunge in animateJumpscare uses a head height of 1.85, which is 0.88 of this
    // 2.1, so the two change together.
    style.height = 2.1f;
    style.bulk = 1.3f;
    return style;
}

engine::FigureStyle genaStyle() {
    engine::FigureStyle style;
    style.body = {0.5f, 0.52f, 0.5f, 1.f};
    style.eyes = {0.85f, 0.95f, 1.f};
    // Tied to the lunge in the same way: 0.88 of 2.15 gives the 1.89 used there.
    style.height = 2.15f;
    style.bulk = 0.8f;
    return style;
}

engine::Model& addRoamer(engine::Scene& s, engine::Object& parent, const std::string& name,
                         const std::vector<ClipOfState>& clips, const std::string& firstState,
                         const engine::FigureStyle& fallback) {
    return addModelFigure(s, parent, name, "models/gromdal.glb", fallback, clips, firstState);
}

// An empty firstState selects the driven mode: the figure follows an animator found from the
// parent upwards, instead of getting one of its own.
engine::Model& addModelFigure(engine::Scene& s, engine::Object& parent, const std::string& name,
                              const std::string& file, const engine::FigureStyle& fallback,
                              const std::vector<ClipOfState>& clips, const std::string& firstState) {
    engine::Object& o = s.createObject(name, &parent);
    const bool own = !firstState.empty();
    engine::Animator* animator =
        own ? &o.addComponent<engine::Animator>() : parent.getComponentInParent<engine::Animator>(true);
    // File and fallback are set before load(), which needs both to choose between the model and
    // the box figure.
    auto& model = o.addComponent<engine::Model>();
    model.file = meta::assetPath(file).string();
    model.fallback = fallback;
    model.animator = animator;
    model.load();
    // Driven states already exist, so clips are only bound to them by name, and several may share
    // one: buildHouseRooms binds Walk1 to Walk4 all to "Walk".
    for (const ClipOfState& c : clips) {
        if (own && animator)
            engine::addClipState(*animator, model, c.state, c.clip, c.loop, 2.f);
        else
            model.bindClip(c.state, c.clip, c.loop);
    }
    // Set after the loop, once the state it names has been added.
    if (own && animator) animator->setDefaultState(firstState);
    return model;
}

}  // namespace looks::office_look_parts

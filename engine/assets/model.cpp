/*
 * Builds a renderer object per part of a model asset and keeps a single skin pose, shared by the
 * skinned renderers, up to date. Loading makes the skin and the clip playback together, and only
 * for an asset with joints, so a set skin_ is the sign that posing may run. Each late update works
 * out matrices into a scratch buffer and publishes them, with a new version and bounding box, only
 * if they moved. Bindings and the chosen variant may come before loading, which then applies them.
 */
#include "engine/assets/model.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/assets/model_library.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

void Model::bindClip(std::string state, std::string clip, bool loop) {
    // Must come before the strings are moved from. The list is kept as well because load() replays
    // it into a playback that does not exist yet.
    if (playback_) playback_->bind(state, clip, loop);
    bindings_.push_back({std::move(state), std::move(clip), loop});
}

const AnimationClip* Model::clip(const std::string& name) const {
    return asset_ ? asset_->clip(name) : nullptr;
}

bool Model::load() {
    if (tried_) return loaded();
    // Set before the work, so a failed load is remembered too and a second call cannot build a
    // second figure.
    tried_ = true;
    if (!animator) animator = object().getComponentInParent<Animator>(true);
    asset_ = ModelLibrary::of(scene().runtime()).get(file);
    Scene& s = scene();
    if (!asset_) {
        s.build([&] { parts_.emplace_back(&buildFigure(s, object(), fallback)); });
        return false;
    }
    const Skeleton& skeleton = asset_->skeleton;
    if (!skeleton.joints.empty()) {
        skin_ = std::make_shared<SkinPose>();
        playback_ = std::make_unique<ClipPlayback>(skeleton, asset_->clips);
        playback_->fadeSeconds = fadeSeconds;
        for (const Binding& b : bindings_) playback_->bind(b.state, b.clip, b.loop);
        // The boxes start inside out, so the first vertex sets both ends; a joint that moves no
        // vertex keeps min above max, which pose() takes as empty.
        jointMin_.assign(skeleton.joints.size(), glm::vec3(1e30f));
        jointMax_.assign(skeleton.joints.size(), glm::vec3(-1e30f));
    }
    s.build([&] {
        for (const ModelPart& part : asset_->parts) {
            Object& o = s.createObject(part.name.empty() ? "Part" : part.name, &object());
            auto& r = o.addComponent<MeshRenderer>(part.mesh, part.material);
            const Mesh& mesh = *part.mesh;
            if (skin_ && mesh.skinned()) {
                r.skin = skin_;
                for (std::size_t v = 0; v < mesh.vertices.size(); ++v)
                    for (int k = 0; k < 4; ++k) {
                        const std::size_t j = mesh.joints[v][k];
                        // A slot without weight does not move the vertex, so counting it would
                        // stretch the box of whatever joint it names.
                        if (mesh.weights[v][k] <= 0.f || j >= jointMin_.size()) continue;
                        jointMin_[j] = glm::min(jointMin_[j], mesh.vertices[v].position);
                        jointMax_[j] = glm::max(jointMax_[j], mesh.vertices[v].position);
                    }
            }
            parts_.emplace_back(&o);
        }
    });
    if (skin_) pose(0.f);
    dress();
    return true;
}

bool Model::wear(int variant) {
    // Before load the asset is unknown: the index is kept and checked when it loads.
    const bool known = !asset_ || variant < 0 || static_cast<std::size_t>(variant) < asset_->variants.size();
    // With three variants, wear(3) stores -1 and returns false, while wear(-5) stores -1 and
    // returns true.
    variant_ = known ? std::max(variant, -1) : -1;
    dress();
    return known;
}

void Model::dress() {
    if (!asset_) return;
    if (variant_ >= static_cast<int>(asset_->variants.size())) variant_ = -1;
    // Both lists run in the same order, as load() adds one object per part.
    for (std::size_t i = 0; i < asset_->parts.size() && i < parts_.size(); ++i) {
        const ModelPart& part = asset_->parts[i];
        auto* r = parts_[i] ? parts_[i]->getComponent<MeshRenderer>() : nullptr;
        if (!r) continue;
        const auto v = static_cast<std::size_t>(variant_);
        r->material = variant_ >= 0 && v < part.variants.size() ? part.variants[v] : part.material;
    }
}

void Model::start() {
    load();
}

void Model::lateUpdate() {
    if (!skin_) return;
    unposed_ += static_cast<float>(scene().time().deltaTime());
    if (posesPerSecond > 0.f) {
        // At 12 poses a second, 0.26 s and 0.33 s both give step 3, so the second is skipped; 0.34
        // s gives step 4. The skipped time stays in unposed_ for the next pose.
        const double step = std::floor(scene().time().time() * static_cast<double>(posesPerSecond));
        if (step == lastStep_) return;
        lastStep_ = step;
    }
    pose(unposed_);
    unposed_ = 0.f;
}

void Model::pose(float seconds) {
    const Skeleton& skeleton = asset_->skeleton;
    const Pose& p = animator ? playback_->update(*animator, seconds) : playback_->pose();
    skeleton.skinMatrices(p, joints_);
    // A pose that holds (a clip's held end, a paused night) keeps its version, so the
    // picture around it can be kept; rounding in the blends of a still pose is no move.
    constexpr float kStill = 1e-5f;  // of a matrix entry: a hundredth of a millimetre at 1 m
    bool moved = joints_.size() != skin_->joints.size();
    // Compares with the last published pose, not the last frame's, so a slow drift adds up until
    // it shows: at 4e-6 a frame, the third frame passes.
    for (std::size_t j = 0; j < joints_.size() && !moved; ++j)
        for (int c = 0; c < 4 && !moved; ++c)
            moved =
                glm::any(glm::greaterThan(glm::abs(joints_[j][c] - skin_->joints[j][c]), glm::vec4(kStill)));
    if (!moved) return;
    skin_->joints.swap(joints_);
    ++skin_->version;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (std::size_t j = 0; j < skin_->joints.size(); ++j) {
        if (jointMin_[j].x > jointMax_[j].x) continue;
        const glm::mat4& m = skin_->joints[j];
        // The bits of c pick the corner: 5 is max x, min y, max z.
        for (int c = 0; c < 8; ++c) {
            const glm::vec3 corner{c & 1 ? jointMax_[j].x : jointMin_[j].x,
                                   c & 2 ? jointMax_[j].y : jointMin_[j].y,
                                   c & 4 ? jointMax_[j].z : jointMin_[j].z};
            const glm::vec3 at = glm::vec3(m * glm::vec4(corner, 1.f));
            lo = glm::min(lo, at);
            hi = glm::max(hi, at);
        }
    }
    // No joint moves a vertex: a point at the origin replaces the inside-out box.
    if (lo.x > hi.x) lo = hi = glm::vec3(0.f);
    skin_->boxMin = lo;
    skin_->boxMax = hi;
}

void addClipState(Animator& animator, Model& model, const std::string& state, const std::string& clip,
                  bool loop, float fallbackSeconds) {
    // Finds nothing before load(), so load the model first or the state gets the fallback length.
    const AnimationClip* c = model.clip(clip);
    animator.addState(state, c && c->duration > 0.f ? c->duration : fallbackSeconds, loop);
    model.bindClip(state, clip, loop);
}

}  // namespace engine

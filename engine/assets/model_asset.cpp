/*
 * Both lookups are plain linear scans over a loaded model's data.
 */
#include "engine/assets/model_asset.h"

namespace engine {

std::size_t ModelAsset::triangleCount() const {
    std::size_t n = 0;
    for (const ModelPart& p : parts) n += p.mesh ? p.mesh->triangleCount() : 0;
    return n;
}

// The result points into clips, so changing that vector can invalidate it.
const AnimationClip* ModelAsset::clip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace engine

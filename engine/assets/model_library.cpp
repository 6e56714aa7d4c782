/*
 * Caches load results by path in a runtime's services, so repeated requests share one immutable
 * model.
 */
#include "engine/assets/model_library.h"

#include "engine/assets/gltf_import.h"
#include "engine/core/runtime.h"
#include "engine/core/services.h"

namespace engine {

ModelLibrary& ModelLibrary::of(Runtime& runtime) {
    return runtime.services().obtain<ModelLibrary>();
}

std::shared_ptr<const ModelAsset> ModelLibrary::get(const std::string& path) {
    if (auto it = models_.find(path); it != models_.end()) return it->second;
    std::optional<ModelAsset> model = loadModel(path);
    auto shared = model ? std::make_shared<const ModelAsset>(std::move(*model)) : nullptr;
    // A failed load is stored as a null pointer, which find() then returns as a hit.
    models_.emplace(path, shared);
    return shared;
}

}  // namespace engine

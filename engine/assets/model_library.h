// The model files a runtime has read, by path: each file is loaded once, the first time
// a Model asks for it, and shared by every figure made from it (one upload of its meshes
// and images). A file that gave no model is not read again, so its one log line is not
// repeated. Kept for the runtime's life: a scene loaded again finds its models ready.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/model_asset.h"
#include "engine/core/fwd.h"

namespace engine {

class ModelLibrary {
  public:
    static ModelLibrary& of(Runtime& runtime);
    // The model in the file, or nullptr when it cannot be loaded (logged the first time).
    std::shared_ptr<const ModelAsset> get(const std::string& path);

  private:
    std::unordered_map<std::string, std::shared_ptr<const ModelAsset>> models_;
};

}  // namespace engine

// The shipped game as night_shift builds it before its first scene: an in-memory
// store, the simulated ad network, the scene table, the start-up hooks and everything
// the windowed game adds (desktop::installWindowedGame). Then one scene loads.
#pragma once

#include <memory>

#include "app/desktop/windowed_game.h"
#include "engine/ads/simulated_ad_network.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "localization/localization.h"
#include "meta/saved_keys.h"
#include "scenes/scene_table.h"

namespace app_test {

inline constexpr float kDt = 1.f / 60.f;

// A save holding a look sensitivity ("sens"), or none (the default) for 0 and below.
inline std::shared_ptr<engine::Store> saveWithSensitivity(float sensitivity) {
    if (sensitivity <= 0.f) return nullptr;
    std::shared_ptr<engine::Store> store(engine::Store::openInMemory());
    meta::saved::setSensitivity(*store, sensitivity);
    return store;
}

class Game {
  public:
    explicit Game(int scene, std::shared_ptr<engine::Store> store = nullptr) {
        store_ = store ? std::move(store) : std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        runtime.services().provide(store_);
        engine::SimulatedAdNetwork::install(runtime);
        scenes::registerAllScenes(runtime);
        engine::runStartupHooks(runtime);
        desktop::installWindowedGame(runtime);
        runtime.loadSceneNow(scene);
    }
    ~Game() { localization::Localization::setLanguageOverride(std::nullopt); }

    engine::Object& find(const char* name) {
        engine::Object* o = runtime.scene().findByName(name);
        if (!o) throw std::runtime_error(std::string("no object '") + name + "' in the scene");
        return *o;
    }
    void runSeconds(double seconds) { runtime.run(static_cast<int>(seconds / kDt + 0.5), kDt); }
    void tap(engine::Key key) {
        engine::Input::of(runtime).tapKey(key);
        runtime.frame(kDt);
    }
    engine::Store& store() { return *store_; }

    engine::Runtime runtime{{.seed = 3}};

  private:
    std::shared_ptr<engine::Store> store_;
};

}  // namespace app_test

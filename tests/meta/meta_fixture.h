// A runtime with an in-memory store, test settings, the simulated ad network and
// stand-in scenes 0-4 that record nothing but their index, for the menu, shop and
// advertisement components.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/game_settings.h"
#include "meta/saved_keys.h"

namespace meta_test {

inline constexpr float kDt = 1.f / 60.f;

class MetaFixture {
  public:
    explicit MetaFixture(engine::SimulatedAdSettings ads = {.videoSeconds = 1.f,
                                                            .interstitialSeconds = 1.f}) {
        store_ = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        runtime.services().provide(store_);
        auto settings = std::make_shared<meta::GameSettings>();
        settings->adAppKey = std::string(48, 'c');
        settings->storePageUrl = "https://example.com/store";
        runtime.services().provide(settings);
        network = &engine::SimulatedAdNetwork::install(runtime, ads);
        for (int i = 0; i <= 4; ++i)
            runtime.registerScene(i, "StandIn" + std::to_string(i), [](engine::Scene&) {});
    }
    // Registers `build` as scene 10 and loads it.
    void load(std::function<void(engine::Scene&)> build) {
        runtime.registerScene(10, "UnderTest", std::move(build));
        runtime.loadSceneNow(10);
    }
    void runSeconds(double seconds) { runtime.run(static_cast<int>(seconds / kDt + 0.5), kDt); }
    engine::Store& store() { return *store_; }

    engine::Runtime runtime{{.seed = 1}};
    engine::SimulatedAdNetwork* network = nullptr;

  private:
    std::shared_ptr<engine::Store> store_;
};

}  // namespace meta_test

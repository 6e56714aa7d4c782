#include "tools/players/night_run.h"

#include <memory>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "office_night/night_watch.h"

namespace players {

bool isPlayableNight(int scene) {
    const scenes::SceneEntry* entry = scenes::sceneEntry(scene);
    return entry && entry->kind == scenes::SceneKind::OfficeNight;
}

NightResult playNight(const NightSetup& setup) {
    NightResult result;
    const scenes::SceneEntry* entry = scenes::sceneEntry(setup.scene);
    if (!entry || !isPlayableNight(setup.scene)) {
        engine::log::error("night run: scene ", setup.scene, " is not a night");
        result.outcome = "left";
        return result;
    }
    engine::Runtime runtime({.seed = setup.seed});
    auto store = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
    runtime.services().provide(store);
    auto& ads = engine::SimulatedAdNetwork::install(runtime);
    ads.initialize(std::string(48, 'a'), engine::AdInterstitial | engine::AdRewardedVideo);
    if (setup.scene == meta::scene::customNight)
        meta::saved::setCustomNight(*store, setup.night);
    else
        meta::saved::setLevel(*store, setup.scene == meta::scene::firstLevel ? 1 : setup.night);
    // The night through its shipped builder; wherever it goes afterwards is an empty
    // stand-in, since the run ends there.
    for (const scenes::SceneEntry& e : scenes::sceneTable())
        runtime.registerScene(e.index, e.name, [](engine::Scene& s) { s.createObject("StandIn"); });
    runtime.registerScene(entry->index, entry->name, entry->build);
    runtime.loadSceneNow(entry->index);

    std::unique_ptr<NightPlayer> player =
        makePlayer(setup.player, entry->kind, runtime.scene(), setup.seed ^ 0x5107ull);
    office::NightWatch watch;
    const double start = runtime.time().time();
    const auto frames = static_cast<long long>(setup.limitSeconds / setup.dt);
    for (; result.frames < frames && runtime.activeSceneIndex() == entry->index; ++result.frames) {
        player->step();
        runtime.frame(setup.dt);
        if (runtime.activeSceneIndex() == entry->index) watch.observe(runtime.time().time() - start);
    }
    switch (watch.outcome()) {
        case office::NightOutcome::Won:
        case office::NightOutcome::Died:
            result.outcome = office::toString(watch.outcome());
            break;
        case office::NightOutcome::Playing:
            result.outcome = runtime.activeSceneIndex() == entry->index ? "timeout" : "left";
            break;
    }
    result.cause = watch.cause();
    result.endSeconds =
        watch.outcome() == office::NightOutcome::Playing ? runtime.time().time() - start : watch.endedAt();
    result.powerLeft = watch.powerLeft() / 100.0;
    result.deaths = meta::saved::deathCount(*store);
    return result;
}

}  // namespace players

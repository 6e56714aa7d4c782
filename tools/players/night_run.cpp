#include "tools/players/night_run.h"

#include <memory>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "scenes/shared/night_outcome.h"

namespace players {

bool isPlayableNight(int scene) {
    const scenes::SceneEntry* entry = scenes::sceneEntry(scene);
    if (!entry) return false;
    switch (entry->kind) {
        case scenes::SceneKind::OfficeNight:
        case scenes::SceneKind::VillageNight:
        case scenes::SceneKind::RoomsNight:
            return true;
        default:
            return false;
    }
}

bool hasNightNumbers(int scene) {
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
    // Each night is a run of its own: what lives for a whole run (the turrets' shared
    // cucumber cooldown) starts afresh, not from the night played before on this thread.
    engine::runStartupHooks(runtime);
    // The village and rooms nights have no night number; the stored level is left alone.
    if (setup.scene == meta::scene::customNight)
        meta::saved::setCustomNight(*store, setup.night);
    else if (entry->kind == scenes::SceneKind::OfficeNight)
        meta::saved::setLevel(*store, setup.scene == meta::scene::firstLevel ? 1 : setup.night);
    // The night through its shipped builder; wherever it goes afterwards is an empty
    // stand-in, since the run ends there.
    for (const scenes::SceneEntry& e : scenes::sceneTable())
        runtime.registerScene(e.index, e.name, [](engine::Scene& s) { s.createObject("StandIn"); });
    runtime.registerScene(entry->index, entry->name, entry->build);
    runtime.loadSceneNow(entry->index);

    std::unique_ptr<NightPlayer> player =
        makePlayer(setup.player, entry->kind, runtime.scene(), setup.seed ^ 0x5107ull);
    scenes::NightOutcomeWatch watch;
    watch.attach(runtime.scene());
    // The office leaves for the next scene by itself once its night is over (its death
    // is counted on the way); the village and rooms nights hold on their end screens,
    // so their run stops at the end.
    const bool holdsAtEnd = entry->kind != scenes::SceneKind::OfficeNight;
    const double start = runtime.time().time();
    const auto frames = static_cast<long long>(setup.limitSeconds / setup.dt);
    for (; result.frames < frames && runtime.activeSceneIndex() == entry->index; ++result.frames) {
        if (holdsAtEnd && watch.ended()) break;
        player->step();
        runtime.frame(setup.dt);
        if (runtime.activeSceneIndex() == entry->index) watch.observe(runtime.time().time() - start);
    }
    if (watch.ended())
        result.outcome = watch.outcome();
    else
        result.outcome = runtime.activeSceneIndex() == entry->index ? "timeout" : "left";
    result.cause = watch.cause();
    result.endSeconds = watch.ended() ? watch.endedAt() : runtime.time().time() - start;
    result.powerLeft = watch.left();
    result.deaths = meta::saved::deathCount(*store);
    return result;
}

}  // namespace players

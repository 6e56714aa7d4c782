/*
 * Plays the listed scenes round after round on one headless Runtime and gathers broken invariants
 * into a SoakReport. runSoak builds the runtime with an in-memory store and a simulated ad
 * network, then for each frame feeds random input, steps the game and lets Checker look at the
 * result. Checker also hooks both sides of a scene load: what it notes before a load is tested
 * after it, and what it looks up after a load serves the per-frame checks until the next one. Heap
 * readings are taken by runSoak itself, outside Checker.
 */
#include "tools/soak/lab/soak_run.h"

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/ui/graphic.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "rooms_night/night_game_manager.h"
#include "scenes/scene_table.h"
#include "tools/soak/heap/heap_in_use.h"
#include "tools/soak/lab/random_player.h"
#include "village_night/village_night_manager.h"

namespace soak {
namespace {

// Emptied slots stay out of the count, so the result follows what is alive now and not how large
// the handle table has grown.
std::size_t liveHandles() {
    std::size_t n = 0;
    for (const auto& slot : engine::handle_detail::slots()) n += slot.target != nullptr;
    return n;
}

// An index with no entry in the scene table, such as a scene added through setUp, counts as not an
// office.
bool isOffice(int scene) {
    const scenes::SceneEntry* e = scenes::sceneEntry(scene);
    return e && e->kind == scenes::SceneKind::OfficeNight;
}

class Checker {
  public:
    // Both callbacks capture this, so the Checker must stay in place through every scene load, and
    // it must exist before the first one for that load to be counted.
    Checker(engine::Runtime& runtime, SoakReport& report) : runtime_(runtime), report_(report) {
        runtime.beforeSceneLoad.add([this] { beforeChange(); });
        runtime.afterSceneLoad.add([this] { afterChange(); });
    }

    void everyFrame() {
        const int scene = runtime_.activeSceneIndex();
        if (const engine::Store* store = runtime_.services().find<engine::Store>()) {
            // With 4 deaths saved at load, 5 passes and 6 fails, and it goes on failing each frame
            // until the next load takes a new baseline.
            const int deaths = meta::saved::deathCount(*store);
            if (deaths > deathsAtLoad_ + 1) fail("more than one death counted in one visit", scene);
        }
        // The range test is written as a negated "inside", so a NaN fill fails as well; "below 0
        // or above 1" would let it pass. An image destroyed since the load reads empty and is
        // skipped.
        for (const engine::Ref<engine::Image>& image : images_)
            if (image && !(image->fillAmount() >= 0.f && image->fillAmount() <= 1.f))
                fail("a fill outside 0..1 on '" + image->object().name() + "'", scene);
        // No upper bound: the power video adds 30 with no cap, by design.
        if (const office::EnergyGG* clock = office::EnergyGG::instance; clock && clock->power < 0)
            fail("the office's power below 0 (" + std::to_string(clock->power) + ")", scene);
        if (const auto* v = village::VillageNightManager::Instance();
            v && !(v->CurrentEnergy() >= 0.f && v->CurrentEnergy() <= v->maximumEnergy))
            fail("the village's energy outside its range", scene);
        if (const rooms::NightGameManager* r = rooms_.get();
            r && !(r->CurrentEnergy() >= 0.f && r->CurrentEnergy() <= r->maximumEnergy))
            fail("the rooms' energy outside its range", scene);
    }

  private:
    // Every failure is counted but only the first 20 texts are kept here, so a check that fails on
    // each frame of a long soak cannot swell the report.
    void fail(const std::string& what, int scene) {
        ++report_.failureCount;
        if (report_.failures.size() < 20)
            report_.failures.push_back("frame " + std::to_string(runtime_.time().frameCount()) + ", scene " +
                                       std::to_string(scene) + ": " + what);
    }

    // Holds references, not pointers, to the scene's non-persistent root objects: those destroyed
    // by the load then read empty in afterChange, and any that do not are the leftovers.
    void beforeChange() {
        leaving_ = runtime_.activeSceneIndex();
        oldObjects_.clear();
        for (const auto& o : runtime_.scene().objects())
            if (!o->persistent() && !o->parent()) oldObjects_.emplace_back(o.get());
    }

    // The leftovers are judged first, while leaving_ and oldObjects_ still describe the old scene;
    // only then are the caches for everyFrame refilled from the new one.
    void afterChange() {
        ++report_.sceneLoads;
        const int scene = runtime_.activeSceneIndex();
        for (const auto& ref : oldObjects_)
            if (ref)
                fail(
                    "an object of scene " + std::to_string(leaving_) + " ('" + ref->name() + "') left behind",
                    scene);
        oldObjects_.clear();
        std::set<const engine::Component*> live;
        for (const auto& o : runtime_.scene().objects())
            for (const auto& c : o->components()) live.insert(c.get());
        // Owners are only compared by address and never dereferenced, so an owner already
        // destroyed can be reported.
        for (const engine::Component* owner : runtime_.scene().routines().owners())
            if (!live.count(owner)) fail("a routine whose owner is not in the scene", scene);
        if (!isOffice(scene) && (office::CCTV::instance || office::EnergyGG::instance))
            fail("an office singleton left set outside the office", scene);
        // A village loaded again over itself rightly has a manager, and -1 means that no scene was
        // left, so neither case is tested.
        if (scene != leaving_ && leaving_ >= 0) {
            if (const scenes::SceneEntry* e = scenes::sceneEntry(leaving_);
                e && e->kind == scenes::SceneKind::VillageNight && village::VillageNightManager::Instance())
                fail("the village's manager left set after the village", scene);
        }
        rooms_ = runtime_.scene().findFirst<rooms::NightGameManager>();
        images_.clear();
        for (engine::Image* image : runtime_.scene().findAll<engine::Image>(true))
            images_.emplace_back(image);
        if (const engine::Store* store = runtime_.services().find<engine::Store>())
            deathsAtLoad_ = meta::saved::deathCount(*store);

        // The same scene loaded again holds as much as the last time (from its second
        // load: the first may create what lives on, the text table among them).
        const std::size_t handles = liveHandles();
        // A scene seen for the first time starts with a count of 0. Load 1 records nothing, load 2
        // sets the mark, and later loads are held against it: with 500 at load 2, 500 passes at
        // load 3 and 501 fails.
        Loads& loads = loadsOf_[scene];
        if (++loads.count == 2) loads.secondHeld = handles;
        if (loads.count >= 3 && handles > loads.secondHeld)
            fail("load " + std::to_string(loads.count) + " holds " + std::to_string(handles) +
                     " live objects and components, load 2 held " + std::to_string(loads.secondHeld),
                 scene);
    }

    engine::Runtime& runtime_;
    SoakReport& report_;
    int leaving_ = -1;
    int deathsAtLoad_ = 0;
    std::vector<engine::Ref<engine::Object>> oldObjects_;
    std::vector<engine::Ref<engine::Image>> images_;
    engine::Ref<rooms::NightGameManager> rooms_;
    // Per scene: how often it was loaded and what its second load held. Nothing that
    // grows with the soak's length, so the heap measured is the game's.
    struct Loads {
        long long count = 0;
        std::size_t secondHeld = 0;
    };
    std::map<int, Loads> loadsOf_;
};

}  // namespace

std::string SoakReport::summary() const {
    std::ostringstream out;
    out << frames << " frames, " << sceneLoads << " scene loads, " << failureCount << " failed checks";
    if (heapAtSecondRound && heapAtEnd) {
        out << "; heap " << heapAtSecondRound / 1024 << " KiB as the second round began, " << heapAtEnd / 1024
            << " KiB after the last";
    }
    return out.str();
}

// The order of the setup matters: setUp runs before the list is filtered, so scenes it registers
// are kept, and the Checker is made before the first scene loads.
SoakReport runSoak(const SoakSettings& s) {
    SoakReport report;
    engine::Runtime runtime({.seed = s.seed});
    auto store = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
    runtime.services().provide(store);
    engine::SimulatedAdNetwork::install(runtime).initialize(std::string(48, 'a'),
                                                            engine::AdInterstitial | engine::AdRewardedVideo);
    scenes::registerAllScenes(runtime);
    engine::runStartupHooks(runtime);
    if (s.setUp) s.setUp(runtime);
    std::vector<int> order = s.scenes;
    if (order.empty())
        for (const scenes::SceneEntry& e : scenes::sceneTable()) order.push_back(e.index);

    // Scenes the runtime does not have are dropped rather than failed. If none remain, no frame is
    // played and the report comes back without heap figures.
    std::erase_if(order, [&](int scene) { return !runtime.hasScene(scene); });

    Checker checker(runtime, report);
    // The xor gives the player another seed than the game's (1 becomes 0x50a7), while one setting
    // still determines both.
    RandomPlayer player(runtime, s.seed ^ 0x50a6ull);
    // Rounded because the step is a float: 180 s over 1/60 comes to about 10799.9994, which
    // truncation would make 10799 frames instead of 10800.
    const long long framesPerScene = std::llround(s.secondsPerScene / s.dt);
    for (int round = 0; round < s.rounds; ++round) {
        for (std::size_t k = 0; k < order.size(); ++k) {
            // Loads the next scene wherever the game has wandered to by itself in the meantime.
            runtime.loadSceneNow(order[k]);
            // The heap is compared at one moment of a round, just after its first scene's
            // load: elsewhere it holds what that scene holds (a physics world's pools).
            if (round == 1 && k == 0) report.heapAtSecondRound = heapInUse();
            for (long long i = 0; i < framesPerScene; ++i) {
                player.step();
                runtime.frame(s.dt);
                checker.everyFrame();
                ++report.frames;
            }
        }
    }
    if (s.rounds < 2 || order.empty()) return report;
    // The same moment once more after the last round. The first round fills what fills
    // once (text and mesh caches); the rounds after the second add no more than a margin.
    runtime.loadSceneNow(order.front());
    report.heapAtEnd = heapInUse();
    // The margin is half the earlier figure plus 8 MiB, so 100 MiB may become 158 MiB. The text is
    // pushed directly, past the limit of 20 in Checker::fail, so it appears even after many other
    // failures.
    if (report.heapAtEnd > report.heapAtSecondRound + report.heapAtSecondRound / 2 + (8u << 20)) {
        ++report.failureCount;
        report.failures.push_back("the heap grew from " + std::to_string(report.heapAtSecondRound / 1024) +
                                  " KiB as the second round began to " +
                                  std::to_string(report.heapAtEnd / 1024) + " KiB after the last");
    }
    return report;
}

}  // namespace soak

// A running office night on the fixed-step harness, with an in-memory store and
// empty stand-in scenes for the menu (0) and the ending (4) so scene changes can be seen.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/gena_enemy.h"
#include "office_night/timer_shkatulka.h"
#include "scenes/office/office_scene.h"

namespace office_test {

inline constexpr int kCameras = scenes::kOfficeCameras;

class OfficeNight {
  public:
    static constexpr float kDt = 1.f / 60.f;

    explicit OfficeNight(int savedLevel = 1, scenes::OfficeSceneOptions options = {}, int customNight = 1,
                         std::uint64_t seed = 7)
        : runtime{{.seed = seed}} {
        store_ = std::shared_ptr<engine::Store>(engine::Store::openInMemory());
        runtime.services().provide(store_);
        ads = &engine::SimulatedAdNetwork::install(runtime);
        ads->initialize(std::string(48, 'a'), engine::AdInterstitial | engine::AdRewardedVideo);
        meta::saved::setLevel(*store_, savedLevel);
        meta::saved::setCustomNight(*store_, customNight);
        runtime.registerScene(0, "MenuStandIn", [](engine::Scene& s) { s.createObject("menu"); });
        runtime.registerScene(4, "EndingStandIn", [](engine::Scene& s) { s.createObject("ending"); });
        runtime.registerScene(1, "Office",
                              [options](engine::Scene& s) { scenes::buildOfficeScene(s, options); });
        runtime.loadSceneNow(1);
    }

    void runSeconds(double seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5);
        runtime.run(frames, kDt);
    }
    engine::Store& store() { return *store_; }

    // For tests of one part alone: the roaming enemy and the needs stop (every routine
    // of the monitor does), Gena stays away and the music box no longer runs down, so no
    // death ends the night early.
    void holdOffThreats() {
        // The night settings are applied when the monitor starts: start everything first
        // (a frame that takes no time), or the settings would undo the holds.
        if (office::CCTV::instance && !office::CCTV::instance->started()) runtime.frame(0.f);
        if (auto* m = office::CCTV::instance) m->AllowAIMovement(false);
        if (auto* g = office::GenaEnemy::instance) g->object().setActive(false);
        if (auto* box = office::TimerShkatulka::instance) box->speed_Stamina = 0.f;
    }

    // Lookups by the scene's object names.
    engine::Object* object(std::string_view name) { return runtime.scene().findByName(name); }
    template <class T>
    T& get(std::string_view name) {
        engine::Object* o = object(name);
        T* t = o ? o->getComponent<T>() : nullptr;
        if (!t) throw std::runtime_error("no such component on '" + std::string(name) + "'");
        return *t;
    }
    bool visible(std::string_view name) {
        const engine::Object* o = object(name);
        return o && o->activeInHierarchy();
    }
    bool click(std::string_view name) { return get<engine::Button>(name).click(); }
    // Plays of a clip (one-shots included) recorded since the last clearSounds.
    int plays(std::string_view clip, std::string_view onObject = {}) {
        int n = 0;
        for (const auto& e : engine::AudioBackend::of(runtime).events())
            if ((e.kind == engine::AudioEvent::Kind::Play || e.kind == engine::AudioEvent::Kind::OneShot) &&
                e.clip == clip && (onObject.empty() || e.object == onObject))
                ++n;
        return n;
    }
    void clearSounds() { engine::AudioBackend::of(runtime).clearEvents(); }
    bool inOffice() const { return runtime.activeSceneIndex() == 1; }
    float fillOf(std::string_view name) { return get<engine::Image>(name).fillAmount(); }
    double now() { return runtime.time().time(); }
    // Runs frame by frame until done() holds or the time is up; returns whether it held.
    template <class Pred>
    bool runUntil(Pred done, double limitSeconds) {
        const int frames = static_cast<int>(limitSeconds / kDt + 0.5);
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            runtime.frame(kDt);
        }
        return done();
    }
    // Raises the monitor through the TV's animation, as the camera button does.
    void openMonitor() {
        click("CamButton");
        runUntil([] { return office::CCTV::instance->monitorShown(); }, 3.0);
    }

    engine::Runtime runtime;
    engine::SimulatedAdNetwork* ads = nullptr;

  private:
    std::shared_ptr<engine::Store> store_;
};

}  // namespace office_test

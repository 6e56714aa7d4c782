// A bare village-night scene on the fixed-step harness for one component at a time:
// the test builds what it needs inside build(), and gets objects, labels and screens by
// name. An in-memory ad network counts the interstitials an InitDeal asks for.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "meta/init_deal.h"

namespace village_test {

class VillageRig {
  public:
    static constexpr float kDt = 1.f / 60;

    explicit VillageRig(std::uint64_t seed = 11) : runtime{{.seed = seed}} {
        ads = &engine::SimulatedAdNetwork::install(runtime);
    }

    void build(const std::function<void(engine::Scene&)>& fn) {
        scene().build([&] { fn(scene()); });
    }
    // An InitDeal with a key of its own, so no settings file is read.
    void addInitDeal() {
        auto& deal = scene().createObject("Ads").addComponent<meta::InitDeal>();
        deal.useSettings = false;
        deal.APP_KEY = std::string(48, 'a');
    }
    engine::Scene& scene() { return runtime.scene(); }
    engine::Object& object(std::string_view name) {
        engine::Object* o = scene().findByName(name);
        if (!o) throw std::runtime_error("no object " + std::string(name));
        return *o;
    }
    engine::Object& make(std::string name, engine::Object* parent = nullptr) {
        return scene().createObject(std::move(name), parent);
    }
    engine::Text& label(std::string name) { return make(std::move(name)).addComponent<engine::Text>(); }
    bool visible(std::string_view name) { return object(name).activeInHierarchy(); }
    const std::string& text(std::string_view name) { return object(name).getComponent<engine::Text>()->text; }

    // Plays of a clip (one-shots included) so far.
    int plays(std::string_view clip) { return engine::AudioBackend::of(runtime).timesPlayed(clip); }

    int framesFor(double seconds) const { return static_cast<int>(std::lround(seconds / kDt)); }
    void runSeconds(double seconds) { runtime.run(framesFor(seconds), kDt); }
    void frames(int n) { runtime.run(n, kDt); }

    engine::Runtime runtime;
    engine::SimulatedAdNetwork* ads = nullptr;
};

}  // namespace village_test

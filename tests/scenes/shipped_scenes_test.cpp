// Every scene the game ships, built from the game's own scene table and run headless
// for a while: nothing it logs is an error, and every sound it can play is a clip the
// library synthesizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_catalog.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "scenes/scene_table.h"

namespace {

class ShippedScene : public testing::TestWithParam<int> {};

TEST_P(ShippedScene, RunsWithoutErrorsAndPlaysOnlySynthesizedClips) {
    engine::Runtime runtime({.seed = 5});
    runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
    engine::SimulatedAdNetwork::install(runtime);
    scenes::registerAllScenes(runtime);
    const int index = GetParam();
    ASSERT_TRUE(runtime.hasScene(index));

    engine::log::Capture log;
    runtime.loadSceneNow(index);
    int sources = 0;
    // A source without a clip of its own only plays one-shots, checked as they play.
    for (engine::AudioSource* source :
         runtime.scene().findAll<engine::AudioSource>(/*includeInactive=*/true)) {
        if (source->clip.empty()) continue;
        ++sources;
        EXPECT_NE(engine::findClipInfo(source->clip), nullptr)
            << "'" << source->object().name() << "' has the clip '" << source->clip << "'";
    }
    runtime.run(600, 1.f / 60.f);  // ten seconds: start-up sequences, popups, first routines
    for (const auto& e : engine::AudioBackend::of(runtime).events())
        EXPECT_NE(engine::findClipInfo(e.clip), nullptr) << "'" << e.object << "' played '" << e.clip << "'";
    EXPECT_EQ(("\n" + log.text()).find("\nerror: "), std::string::npos) << log.text();
    if (index == 1 || index == 2 || index == 3) {
        EXPECT_GT(sources, 5) << "an office night is full of sounds";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ShippedScene, testing::Values(0, 1, 2, 3, 4, 5, 6, 90),
                         [](const testing::TestParamInfo<int>& p) {
                             return "scene" + std::to_string(p.param);
                         });

}  // namespace

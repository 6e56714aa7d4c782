// The beds under the nights: each night's sound, mixed offline as the SDL backend mixes it
// (no device, faster than real time) for the first two and a half minutes of the scene, is
// never digital silence, between its events or anywhere else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/simulated_ad_network.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/scene_indices.h"
#include "scenes/scene_table.h"

namespace {

struct Bed {
    const char* name;
    int scene;
};

class SoundBed : public testing::TestWithParam<Bed> {};

TEST_P(SoundBed, NoStretchOfTheNightIsSilent) {
    engine::Runtime runtime({.seed = 5});
    runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
    engine::SimulatedAdNetwork::install(runtime);
    scenes::registerAllScenes(runtime);
    auto backend = engine::SdlAudioBackend::openOffline();
    ASSERT_NE(backend, nullptr);
    engine::AudioBackend::install(runtime, backend);
    engine::ClipLibrary::shared().clips();  // every clip made, so none starts late
    runtime.loadSceneNow(GetParam().scene);

    constexpr float kStep = 0.02f;
    constexpr int kFrames = 882;  // one step of stereo frames at 44.1 kHz
    constexpr int kSeconds = 150;
    std::vector<float> stereo(2 * kFrames);
    long long zeroRun = 0, longestZeroRun = 0;
    double secondEnergy = 0.0, quietest = 1e9;
    for (int step = 0; step < kSeconds * 50; ++step) {
        runtime.frame(kStep);
        backend->mixer().mix(stereo.data(), kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const float l = stereo[2 * i], r = stereo[2 * i + 1];
            zeroRun = l == 0.f && r == 0.f ? zeroRun + 1 : 0;
            longestZeroRun = std::max(longestZeroRun, zeroRun);
            secondEnergy += 0.5 * (double(l) * l + double(r) * r);
        }
        if (step % 50 == 49) {
            quietest = std::min(quietest, secondEnergy / 44100.0);
            secondEnergy = 0.0;
        }
    }
    const double quietestDb = 10.0 * std::log10(quietest + 1e-30);
    std::printf("%s: longest silence %.3f s, quietest second %.1f dBFS RMS\n", GetParam().name,
                static_cast<double>(longestZeroRun) / 44100.0, quietestDb);
    EXPECT_LT(longestZeroRun, 4410) << "a tenth of a second or more at exactly zero";
    EXPECT_GT(quietestDb, -50.0) << "a second of the night is all but silent";
    EXPECT_LT(quietestDb, -14.0) << "the bed is a bed, not a wall";
}

INSTANTIATE_TEST_SUITE_P(Nights, SoundBed,
                         testing::Values(Bed{"village", meta::scene::villageNight},
                                         Bed{"rooms", meta::scene::roomsNight}),
                         [](const testing::TestParamInfo<Bed>& p) { return std::string(p.param.name); });

}  // namespace

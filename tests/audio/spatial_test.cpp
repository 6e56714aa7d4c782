/*
 * Checks the left and right gain that a sound gets from its place relative to the listener. The
 * first test feeds plain numbers to the gain function, so distance, side and blend are covered
 * without a scene. The second builds a scene with two listeners and a source, asks for the current
 * listener and hands it to the source's gain, which ties the same formula to transforms, enabled
 * state and volume.
 */
#include "engine/audio/spatial.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"

using engine::SpatialInput;
using engine::StereoGain;

TEST(Spatial, AttenuationAndPanningByDistanceAndSide) {
    struct Case {
        const char* what;
        glm::vec3 source;
        float blend;
        float left, right;
    };
    // Listener at the origin facing +Z, its right is +X; min 1 m, max 11 m.
    const Case cases[] = {
        {"2D ignores position", {100.f, 0.f, 0.f}, 0.f, 1.f, 1.f},
        {"inside min distance ahead", {0.f, 0.f, 0.5f}, 1.f, 1.f, 1.f},
        {"half way ahead", {0.f, 0.f, 6.f}, 1.f, 0.5f, 0.5f},
        {"beyond max distance", {0.f, 0.f, 20.f}, 1.f, 0.f, 0.f},
        {"hard right, near", {1.f, 0.f, 0.f}, 1.f, 0.f, 1.f},
        {"hard left, half way", {-6.f, 0.f, 0.f}, 1.f, 0.5f, 0.f},
        {"front right diagonal", {0.5f, 0.f, 0.5f}, 1.f, std::cos(0.70710678f * 1.5707963f), 1.f},
        {"half blended, far right", {20.f, 0.f, 0.f}, 0.5f, 0.5f * std::cos(0.5f * 1.5707963f), 0.5f},
    };
    // Gain falls in a straight line between the two distances: 6 m gives 1 - (6 - 1) / (11 - 1) =
    // 0.5. Panning only turns down the ear on the far side. Blend scales both effects, so at 0.5 a
    // source 20 m to the right keeps a gain of 0.5 instead of 0, and the left ear gets cos(45
    // degrees) of that, about 0.354.
    for (const Case& c : cases) {
        const StereoGain g = engine::spatialGain({.volume = 1.f,
                                                  .spatialBlend = c.blend,
                                                  .minDistance = 1.f,
                                                  .maxDistance = 11.f,
                                                  .source = c.source});
        EXPECT_NEAR(g.left, c.left, 1e-4f) << c.what;
        EXPECT_NEAR(g.right, c.right, 1e-4f) << c.what;
    }
}

TEST(Spatial, SourcesAreHeardFromTheFirstEnabledListener) {
    engine::Runtime runtime;
    auto& scene = runtime.scene();
    auto& disabled = scene.createObject("Old Camera").addComponent<engine::AudioListener>();
    disabled.setEnabled(false);
    auto& ears = scene.createObject("Player").addComponent<engine::AudioListener>();
    ears.object().transform().setPosition({10.f, 0.f, 0.f});
    ears.object().transform().setEulerAngles({0.f, 90.f, 0.f});  // facing +X, so its right is -Z

    auto& radio = scene.createObject("Radio").addComponent<engine::AudioSource>();
    radio.clip = engine::clips::tvStatic;
    radio.spatialBlend = 1.f;
    radio.volume = 0.8f;
    radio.object().transform().setPosition({10.f, 0.f, -3.f});  // 3 m to the listener's right

    EXPECT_EQ(engine::AudioListener::current(scene), &ears);
    const StereoGain g = engine::sourceGain(radio, engine::AudioListener::current(scene));
    // The radio sets no distances, so 1 and 30 are the defaults of the source: 3 m gives 1 - 2 /
    // 29 = 0.931, and volume 0.8 brings the right ear to about 0.745.
    const float attenuation = 1.f - (3.f - 1.f) / (30.f - 1.f);
    EXPECT_NEAR(g.right, 0.8f * attenuation, 1e-4f);
    EXPECT_NEAR(g.left, 0.f, 1e-4f);

    ears.object().setActive(false);  // no listener: positioned sound plays flat
    EXPECT_EQ(engine::AudioListener::current(scene), nullptr);
    const StereoGain flat = engine::sourceGain(radio, nullptr);
    EXPECT_FLOAT_EQ(flat.left, 0.8f);
    EXPECT_FLOAT_EQ(flat.right, 0.8f);
}

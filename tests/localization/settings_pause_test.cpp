// The quality and look sensitivity settings, the frame-rate cap and the pause menu.
#include <gtest/gtest.h>

#include <optional>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/platform/display_settings.h"
#include "localization/fps_cap.h"
#include "localization/pause_menu.h"
#include "localization/quality_sett.h"
#include "localization/sensitivity_sett.h"
#include "localization_fixture.h"
#include "meta/saved_keys.h"

namespace {

using localization_test::LocalizationFixture;

// Drives the settings and pause components through small scenes and checks what they leave in the
// store, the display settings, the clock and the audio. The fixture structs build on
// LocalizationFixture and keep raw pointers to the components, which are filled in when the scene
// is built. The quality and sensitivity tests call build() themselves, so that a stored value can
// be written first and is there when the component starts. The pause fixture loads its night in
// the constructor.
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

struct QualityScene : LocalizationFixture {
    void build() {
        runtime.registerScene(0, "Settings", [this](engine::Scene& s) {
            quality = &s.createObject("Quality").addComponent<localization::QualitySett>();
            // One label per level, added in order, so a label's index is the level it stands for.
            for (int i = 0; i < engine::DisplaySettings::qualityLevelCount(); ++i)
                quality->textsQuality.push_back(
                    &s.createObject("Q" + std::to_string(i)).addComponent<engine::Text>());
        });
        runtime.loadSceneNow(0);
        runtime.run(1, 1.f / 60);
    }
    // Looks at every label, so an old highlight left red fails as well as a missing new one.
    void expectOnlyRed(int index) {
        for (int i = 0; i < static_cast<int>(quality->textsQuality.size()); ++i)
            EXPECT_EQ(quality->textsQuality[static_cast<std::size_t>(i)]->color, i == index ? kRed : kWhite)
                << i;
    }
    localization::QualitySett* quality = nullptr;
};

TEST(QualitySett, FreshInstallAppliesLevelTwoAndAChoiceIsStoredAndApplied) {
    QualityScene f;
    f.build();
    f.expectOnlyRed(2);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).qualityLevel(), 2);
    // -1 is not a level, so reading 2 proves that the default was written to the store.
    EXPECT_EQ(f.store().getInt(meta::keys::quality, -1), 2);

    f.quality->QualityChange(0);
    f.expectOnlyRed(0);
    EXPECT_EQ(f.store().getInt(meta::keys::quality, -1), 0);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).qualityLevel(), 0);
}

TEST(QualitySett, StoredLevelOutsideTheListIsClampedWithALogLine) {
    // With levels 0 to 3, 9 becomes 3 and -4 becomes 0, and the corrected level replaces the
    // stored one; 1 is in range and must log nothing.
    for (auto [stored, applied] : {std::pair{9, 3}, std::pair{-4, 0}, std::pair{1, 1}}) {
        QualityScene f;
        meta::saved::setQuality(f.store(), stored);
        // The capture has to exist before build(), since the line is logged while the scene
        // starts.
        engine::log::Capture log;
        f.build();
        f.expectOnlyRed(applied);
        EXPECT_EQ(f.store().getInt(meta::keys::quality, -1), applied);
        EXPECT_EQ(log.contains("is not one of the"), stored != applied);
    }
}

struct SensitivityScene : LocalizationFixture {
    void build() {
        runtime.registerScene(0, "Settings", [this](engine::Scene& s) {
            setting = &s.createObject("Sensitivity").addComponent<localization::SensitivitySett>();
            setting->slider = slider = &s.createObject("Slider").addComponent<engine::Slider>();
            setting->valueText = label = &s.createObject("Value").addComponent<engine::Text>();
        });
        runtime.loadSceneNow(0);
        runtime.run(1, 1.f / 60);
    }
    // The fallback of -1 lies outside the range, so a value that was never stored can't pass for a
    // real one.
    float stored() { return store().getFloat(meta::keys::sens, -1.f); }
    localization::SensitivitySett* setting = nullptr;
    engine::Slider* slider = nullptr;
    engine::Text* label = nullptr;
};

// What the setting shows at start for what the store holds (nothing: the default), and
// what the store holds after a press of the lower button and two of the higher one; the
// buttons stop at the ends of the range.
struct StoredSensitivity {
    std::optional<float> stored;
    float shown;
    const char* label;
    // afterRaise follows on from afterLower: 2.0 goes to 1.9, then 2.0 and 2.1. At the low end 0.2
    // stays 0.2, then 0.3 and 0.4; at the high end 5.0 goes to 4.9, then 5.0 and no further.
    float afterLower, afterRaise;
};
class SensitivitySetting : public testing::TestWithParam<StoredSensitivity> {};

TEST_P(SensitivitySetting, ShowsTheStoredFactorHeldToItsRangeAndStoresEachChange) {
    const StoredSensitivity c = GetParam();
    SensitivityScene f;
    if (c.stored) meta::saved::setSensitivity(f.store(), *c.stored);
    f.build();
    EXPECT_FLOAT_EQ(f.setting->sensitivity(), c.shown);
    EXPECT_FLOAT_EQ(f.slider->value(), c.shown);
    EXPECT_FLOAT_EQ(f.slider->minValue, meta::kMinSensitivity);
    EXPECT_FLOAT_EQ(f.slider->maxValue, meta::kMaxSensitivity);
    EXPECT_EQ(f.label->text, c.label);
    // Has to come before the first button press, since Lower() and Raise() write the key.
    EXPECT_EQ(f.store().has(meta::keys::sens), c.stored.has_value()) << "showing writes nothing";
    f.setting->Lower();
    EXPECT_NEAR(f.stored(), c.afterLower, 1e-5f);
    f.setting->Raise();
    f.setting->Raise();
    EXPECT_NEAR(f.stored(), c.afterRaise, 1e-5f);
    EXPECT_FLOAT_EQ(f.slider->value(), f.stored()) << "the slider follows the buttons";
}
INSTANTIATE_TEST_SUITE_P(Stored, SensitivitySetting,
                         testing::Values(StoredSensitivity{std::nullopt, 2.f, "2.0", 1.9f, 2.1f},
                                         StoredSensitivity{3.5f, 3.5f, "3.5", 3.4f, 3.6f},
                                         StoredSensitivity{0.2f, 0.2f, "0.2", 0.2f, 0.4f},
                                         StoredSensitivity{5.f, 5.f, "5.0", 4.9f, 5.f}));

TEST(SensitivitySetting, TheSliderStoresWhereItIsSetOnTheGridOfTenths) {
    SensitivityScene f;
    f.build();
    // No frame runs here: moving the slider reaches the setting at once, which rounds 3.14159 to
    // 3.1.
    f.slider->setValue(3.14159f);
    EXPECT_NEAR(f.stored(), 3.1f, 1e-5f);
    EXPECT_EQ(f.label->text, "3.1");
    // This call skips the slider and its limits, so the setting itself must hold 9 to the maximum
    // and then move the slider to match.
    f.setting->SensitivityChange(9.f);
    EXPECT_FLOAT_EQ(f.stored(), meta::kMaxSensitivity);
    EXPECT_FLOAT_EQ(f.slider->value(), meta::kMaxSensitivity);
}

TEST(FPSCap, AsksForOneHundredTwentyFramesWithoutVerticalSync) {
    LocalizationFixture f;
    f.runtime.registerScene(
        0, "Cap", [](engine::Scene& s) { s.createObject("Cap").addComponent<localization::FPSCap>(); });
    f.runtime.loadSceneNow(0);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).targetFrameRate(), 120);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).vSyncCount(), 0);
}

struct PausedNight : LocalizationFixture {
    PausedNight() {
        runtime.registerScene(0, "Menu", [](engine::Scene& s) { s.createObject("MenuRoot"); });
        runtime.registerScene(1, "Night", [this](engine::Scene& s) {
            engine::Object& ui = s.createObject("PauseUI");
            ui.setActive(false);
            pause = &s.createObject("Pause").addComponent<localization::pause_menu>();
            pause->pause_ui = ui;
        });
        runtime.loadSceneNow(1);
    }
    engine::AudioBackend& audio() { return engine::AudioBackend::of(runtime); }
    localization::pause_menu* pause = nullptr;
};

TEST(PauseMenu, PauseStopsTimeAndSoundAndShowsThePanel) {
    PausedNight f;
    f.pause->pause_button();
    EXPECT_EQ(f.runtime.time().timeScale(), 0.f);
    EXPECT_TRUE(f.audio().paused());
    EXPECT_TRUE(f.pause->pause_ui->activeSelf());
    // Thirty frames at time scale 0 add nothing, so the two times match exactly.
    const double before = f.runtime.time().time();
    f.runtime.run(30, 1.f / 60);
    EXPECT_EQ(f.runtime.time().time(), before);

    f.pause->resume_button();
    EXPECT_EQ(f.runtime.time().timeScale(), 1.f);
    EXPECT_FALSE(f.audio().paused());
    EXPECT_FALSE(f.pause->pause_ui->activeSelf());
}

TEST(PauseMenu, QuietPauseLeavesThePanelAndResumeButtonRestoresEverything) {
    PausedNight f;
    // pause_() stops time and sound but leaves the panel hidden; resume_button() has to undo
    // either kind of pause.
    f.pause->pause_();
    EXPECT_EQ(f.runtime.time().timeScale(), 0.f);
    EXPECT_TRUE(f.audio().paused());
    EXPECT_FALSE(f.pause->pause_ui->activeSelf());
    f.pause->resume_button();
    EXPECT_EQ(f.runtime.time().timeScale(), 1.f);
    EXPECT_FALSE(f.audio().paused());
    f.pause->pause_();
    f.pause->resume_();
    EXPECT_EQ(f.runtime.time().timeScale(), 1.f);
}

TEST(PauseMenu, ExitFromAPausedNightLoadsTheMenuWithTimeAndSoundOn) {
    PausedNight f;
    f.pause->pause_button();
    f.pause->exit_button();
    // The scene change gets a frame to happen, and the night's components go with it, so f.pause
    // can't be used after this. Time scale and the audio pause belong to the runtime, not the
    // scene: without a reset on exit the menu would open frozen and silent.
    f.runtime.run(1, 1.f / 60);
    EXPECT_EQ(f.runtime.activeSceneIndex(), 0);
    EXPECT_EQ(f.runtime.time().timeScale(), 1.f);
    EXPECT_FALSE(f.audio().paused());
    EXPECT_EQ(localization::pause_menu::instance, nullptr);
}

}  // namespace

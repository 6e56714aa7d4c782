// The quality setting, the frame-rate cap and the pause menu.
#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/core/log.h"
#include "engine/platform/display_settings.h"
#include "localization/fps_cap.h"
#include "localization/pause_menu.h"
#include "localization/quality_sett.h"
#include "localization_fixture.h"
#include "meta/saved_keys.h"

namespace {

using localization_test::LocalizationFixture;

// Compared exactly, component by component, so the widget has to set these very values.
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};

// The scene is built by a separate call, not the constructor, so that a test can put a saved level
// into the store before the component first reads it.
struct QualityScene : LocalizationFixture {
    void build() {
        runtime.registerScene(0, "Settings", [this](engine::Scene& s) {
            quality = &s.createObject("Quality").addComponent<localization::QualitySett>();
            // One label per level, added in level order, so a label's index in textsQuality is the
            // level it stands for.
            for (int i = 0; i < engine::DisplaySettings::qualityLevelCount(); ++i)
                quality->textsQuality.push_back(
                    &s.createObject("Q" + std::to_string(i)).addComponent<engine::Text>());
        });
        runtime.loadSceneNow(0);
        runtime.run(1, 1.f / 60);
    }
    // Checks the labels that must be white as well as the red one, so a highlight left over from
    // an earlier choice fails too.
    void expectOnlyRed(int index) {
        for (int i = 0; i < static_cast<int>(quality->textsQuality.size()); ++i)
            EXPECT_EQ(quality->textsQuality[static_cast<std::size_t>(i)]->color, i == index ? kRed : kWhite)
                << i;
    }
    // Null until build() has loaded the scene, whose builder fills it in.
    localization::QualitySett* quality = nullptr;
};

TEST(QualitySett, FreshInstallAppliesLevelTwoAndAChoiceIsStoredAndApplied) {
    QualityScene f;
    f.build();
    f.expectOnlyRed(2);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).qualityLevel(), 2);
    // The fallback of -1 is no valid level, so reading 2 proves that the default was written to
    // the store and not merely applied.
    EXPECT_EQ(f.store().getInt(meta::keys::quality, -1), 2);

    f.quality->QualityChange(0);
    f.expectOnlyRed(0);
    EXPECT_EQ(f.store().getInt(meta::keys::quality, -1), 0);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).qualityLevel(), 0);
}

TEST(QualitySett, StoredLevelOutsideTheListIsClampedWithALogLine) {
    // Pairs of stored and applied level: 9 comes down to 3, the last of the levels, and -4 goes up
    // to 0. Level 1 is in range, stays as it is and must log nothing.
    for (auto [stored, applied] : {std::pair{9, 3}, std::pair{-4, 0}, std::pair{1, 1}}) {
        QualityScene f;
        meta::saved::setQuality(f.store(), stored);
        // Opened before build(), because the clamping and its log line happen while the scene
        // comes up.
        engine::log::Capture log;
        f.build();
        f.expectOnlyRed(applied);
        EXPECT_EQ(f.store().getInt(meta::keys::quality, -1), applied);
        EXPECT_EQ(log.contains("is not one of the"), stored != applied);
    }
}

TEST(FPSCap, AsksForOneHundredTwentyFramesWithoutVerticalSync) {
    LocalizationFixture f;
    f.runtime.registerScene(
        0, "Cap", [](engine::Scene& s) { s.createObject("Cap").addComponent<localization::FPSCap>(); });
    f.runtime.loadSceneNow(0);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).targetFrameRate(), 120);
    EXPECT_EQ(engine::DisplaySettings::of(f.runtime).vSyncCount(), 0);
}

// A night at index 1 with a hidden pause panel, and an almost empty menu at index 0 for the exit
// button to load.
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
    const double before = f.runtime.time().time();
    // Thirty frames at 1/60 would move the clock on by half a second; with a time scale of 0 it
    // must not move at all.
    f.runtime.run(30, 1.f / 60);
    EXPECT_EQ(f.runtime.time().time(), before);

    f.pause->resume_button();
    EXPECT_EQ(f.runtime.time().timeScale(), 1.f);
    EXPECT_FALSE(f.audio().paused());
    EXPECT_FALSE(f.pause->pause_ui->activeSelf());
}

// pause_ and pause_button differ in the panel alone, so resume_button has to undo either of them,
// and resume_ has to start time again after a quiet pause.
TEST(PauseMenu, QuietPauseLeavesThePanelAndResumeButtonRestoresEverything) {
    PausedNight f;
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
    // The scene change is checked after one more frame. From here on the test reads the runtime
    // and the static instance, not f.pause, which belonged to the replaced night.
    f.runtime.run(1, 1.f / 60);
    EXPECT_EQ(f.runtime.activeSceneIndex(), 0);
    EXPECT_EQ(f.runtime.time().timeScale(), 1.f);
    EXPECT_FALSE(f.audio().paused());
    EXPECT_EQ(localization::pause_menu::instance, nullptr);
}

}  // namespace

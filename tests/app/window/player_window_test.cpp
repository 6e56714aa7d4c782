// The office night as a new player meets it in a real window: the guide opens paused and
// readable in both languages and Escape closes it, a key means one thing in each view,
// two quick light presses leave no light on, every text on screen fits its place in
// both languages, and a night's sound, written through SDL's disk audio driver, never
// reaches full scale while the jumpscare stays its loudest moment.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/audio/sdl_audio_backend.h"
#include "game_fixture.h"
#include "office_night/cctv.h"
#include "office_night/pirozhok.h"
#include "office_night/room_controls.h"
#include "office_screen.h"
#include "window_game.h"

namespace {

using app_test::Game;
using app_test::inkShare;
using app_test::pixelsOf;

void keyAt(int frame, int now, SDL_Scancode key) {
    if (now == frame) app_test::pushKey(key, true);
    if (now == frame + 1) app_test::pushKey(key, false);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

class GuideWindow : public testing::TestWithParam<const char*> {};

TEST_P(GuideWindow, OpensPausedAndReadableAndEscapeClosesIt) {
    const bool russian = std::string(GetParam()) == "ru";
    localization::Localization::setLanguageOverride(russian ? localization::Language::Russian
                                                            : localization::Language::English);
    Game game(3);
    const auto file = render_test::tempFile(std::string("guide_") + GetParam() + ".png");
    float scaleOpen = -1.f;
    std::vector<std::string> officeFaults, guideFaults;
    engine::WindowLoopOptions o = app_test::windowOptions(40, file);
    o.script = [&](engine::Runtime& r, int frame) {
        if (frame == 8) officeFaults = meta_test::textFaultsNow(r);
        keyAt(10, frame, SDL_SCANCODE_I);
        if (frame == 30) {
            scaleOpen = r.time().timeScale();
            guideFaults = meta_test::textFaultsNow(r);
        }
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    ASSERT_TRUE(game.find("GuidePanel").activeInHierarchy()) << "I opens the guide";
    EXPECT_EQ(scaleOpen, 0.f) << "the night is paused under the guide";
    EXPECT_EQ(joined(officeFaults), "") << "the office's texts fit";
    EXPECT_EQ(joined(guideFaults), "") << "the guide's texts fit";
    const render_test::Picture shot = render_test::loadPng(file);
    // The first section's body, the title and a section of the right column carry text.
    for (const auto& [name, where] :
         {std::pair{"title", scenes::Placement{{0.5f, 1.f}, {0.f, -70.f}, {700.f, 80.f}}},
          {"cameras", scenes::Placement{{0.5f, 1.f}, {-450.f, -242.f}, {700.f, 100.f}}},
          {"music box", scenes::Placement{{0.5f, 1.f}, {490.f, -420.f}, {700.f, 100.f}}}}) {
        const float ink = inkShare(shot, pixelsOf(where));
        EXPECT_GT(ink, 0.02f) << name;
        EXPECT_LT(ink, 0.6f) << name;
    }
    app_test::removeUnlessKept(file);

    engine::WindowLoopOptions close = app_test::windowOptions(12);
    close.script = [](engine::Runtime&, int frame) { keyAt(3, frame, SDL_SCANCODE_ESCAPE); };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, close), 0);
    EXPECT_FALSE(game.find("GuidePanel").activeInHierarchy()) << "Escape closes the guide";
    EXPECT_FALSE(game.find("PausePanel").activeInHierarchy()) << "and opens nothing else";
    EXPECT_EQ(game.runtime.time().timeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Languages, GuideWindow, testing::Values("en", "ru"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

// F gives water on the monitor and nothing else there; T draws water at the kitchen (the
// bucket's station), and nothing at the TV.
TEST(OfficeKeysWindow, AKeyMeansOneThingInEachView) {
    Game game(3);
    office::Pirozhok* kitchen = office::Pirozhok::instance;
    ASSERT_NE(kitchen, nullptr);
    bool drawingAfterF = true, drawingAtTheTv = true, drawingAfterT = false, monitorUp = false;
    engine::WindowLoopOptions o = app_test::windowOptions(290);
    o.script = [&](engine::Runtime&, int frame) {
        keyAt(10, frame, SDL_SCANCODE_W);  // the monitor
        if (frame == 150) monitorUp = office::CCTV::instance->monitorShown();
        keyAt(152, frame, SDL_SCANCODE_F);
        if (frame == 156) drawingAfterF = kitchen->water;
        keyAt(160, frame, SDL_SCANCODE_S);
        keyAt(230, frame, SDL_SCANCODE_T);
        if (frame == 234) drawingAtTheTv = kitchen->water;
        keyAt(236, frame, SDL_SCANCODE_LEFT);
        keyAt(264, frame, SDL_SCANCODE_LEFT);
        keyAt(282, frame, SDL_SCANCODE_T);
        if (frame == 286) drawingAfterT = kitchen->water;
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    ASSERT_TRUE(monitorUp);
    EXPECT_FALSE(drawingAfterF) << "F on the monitor does not draw water";
    EXPECT_FALSE(drawingAtTheTv) << "T at the TV does not draw water";
    EXPECT_TRUE(drawingAfterT) << "T at the kitchen draws water";
}

// The left light, then the right one a fifth of a second later: both are out once each
// button's half second is over.
TEST(OfficeKeysWindow, TwoQuickLightPressesLeaveNoLightOn) {
    Game game(3);
    bool rightLitBetween = false, anyLitAfter = true;
    engine::WindowLoopOptions o = app_test::windowOptions(90);
    o.script = [&](engine::Runtime&, int frame) {
        keyAt(10, frame, SDL_SCANCODE_A);
        keyAt(22, frame, SDL_SCANCODE_D);
        const office::RoomControls* rc = office::RoomControls::instance;
        if (frame == 30) rightLitBetween = rc->lightRightOpen && !rc->lightLeftOpen;
        if (frame == 85) anyLitAfter = rc->lightLeftOpen || rc->lightRightOpen;
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_TRUE(rightLitBetween);
    EXPECT_FALSE(anyLitAfter);
}

// A night with the sound device on SDL's disk driver: the opening seconds (the telephone,
// the ambience), the monitor coming up, then a jumpscare. No sample reaches full scale,
// and the loudest tenth of a second is the jumpscare's.
TEST(NightSound, NeverReachesFullScaleAndTheJumpscareIsTheLoudest) {
    const auto file = render_test::tempFile("night_audio.raw");
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    double deathAt = -1.0;
    std::chrono::steady_clock::time_point opened;
    {
        app_test::Game game(0);  // the menu first: its music, then the night
        opened = std::chrono::steady_clock::now();
        ASSERT_TRUE(engine::installSdlAudio(game.runtime));
        game.runtime.loadSceneNow(3);
        engine::WindowLoopOptions o = app_test::windowOptions(540);
        o.frameRateCap = 60;  // real time, as the disk driver writes it
        o.script = [&](engine::Runtime&, int frame) {
            keyAt(120, frame, SDL_SCANCODE_W);
            if (frame == 360) {
                office::CCTV::instance->deathGG();
                deathAt = std::chrono::duration<double>(std::chrono::steady_clock::now() - opened).count();
            }
        };
        ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    }
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "the disk driver wrote nothing";
    std::vector<float> stereo;
    float v = 0.f;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) stereo.push_back(v);
    ASSERT_GT(stereo.size(), 2u * 44100u * 6u) << "at least six seconds of sound";
    int fullScale = 0;
    float peak = 0.f;
    for (float s : stereo) {
        peak = std::max(peak, std::fabs(s));
        if (std::fabs(s) >= 0.999f) ++fullScale;
    }
    EXPECT_EQ(fullScale, 0);
    EXPECT_GT(peak, 0.1f) << "the night is not silent";
    // Loudness by tenths of a second; the jumpscare is the loudest, allowing the
    // pacing's slack of a second around its start.
    const std::size_t window = 4410;
    double loudest = 0.0, loudestBefore = 0.0;
    const std::size_t scareFrom = static_cast<std::size_t>((deathAt - 0.5) * 44100.0);
    for (std::size_t w = 0; (w + 1) * window * 2 <= stereo.size(); ++w) {
        double e = 0.0;
        for (std::size_t i = w * window * 2; i < (w + 1) * window * 2; ++i)
            e += double(stereo[i]) * stereo[i];
        const double rms = std::sqrt(e / (2.0 * window));
        if (w * window < scareFrom)
            loudestBefore = std::max(loudestBefore, rms);
        else if (w * window < scareFrom + 44100 * 3)
            loudest = std::max(loudest, rms);
    }
    EXPECT_GT(loudest, loudestBefore) << "the jumpscare is the night's loudest moment";
    app_test::removeUnlessKept(file);
}

}  // namespace

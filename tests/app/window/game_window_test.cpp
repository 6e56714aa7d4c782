// The shipped scenes in a real window, through the same set-up as night_shift: the
// menu and the office draw their rooms with readable text, the keyboard and the window
// reach the game as SDL events, losing focus pauses the night, the menu's quality
// buttons reach the renderer, and closing the window ends the run cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_backend.h"
#include "engine/platform/frame_times.h"
#include "engine/render/ad_overlay.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game_fixture.h"
#include "looks/office/office_look.h"
#include "meta/saved_keys.h"
#include "office_night/room_controls.h"
#include "window_game.h"

namespace {

using app_test::Game;
using app_test::inkShare;
using app_test::pixelsOf;
using scenes::Placement;

// Where the scenes put their labels (menu_scene.cpp, office_scene.cpp, office_door_controls.cpp).
const Placement kMenuTitle{{0.5f, 1.f}, {0.f, -100.f}, {1400.f, 140.f}};
const Placement kNewGame{{0.5f, 1.f}, {-640.f, -350.f}, {480.f, 140.f}};
const Placement kHour{{1.f, 1.f}, {-170.f, -60.f}, {200.f, 80.f}};
const Placement kCameras{{0.5f, 0.f}, {0.f, 90.f}, {600.f, 90.f}};
const Placement kLeftDoor{{0.f, 0.5f}, {285.f, 40.f}, {250.f, 104.f}};

// Presses and releases a key over two frames, as a keyboard does.
void keyAt(int frame, int now, SDL_Scancode key) {
    // The first argument is the frame to press on, the second the current one. Scripts call this
    // on every frame, so keyAt(8, frame, key) does nothing until frame 8, pushes the key down
    // there and lets it up on frame 9.
    if (now == frame) app_test::pushKey(key, true);
    if (now == frame + 1) app_test::pushKey(key, false);
}

// Looks for the UTF-8 lead bytes 0xD0 and 0xD1, which begin the letters of the Russian alphabet.
// The cast matters where char is signed: there the byte 0xD0 reads as -48 and would never equal
// 208.
bool hasCyrillic(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0xD0 || b == 0xD1;
    });
}

class MenuWindow : public testing::TestWithParam<const char*> {};

TEST_P(MenuWindow, DrawsTheRoomUnderReadableTitleAndButtons) {
    const bool russian = std::string(GetParam()) == "ru";
    // Set before the Game is built, because its constructor already loads the scene. ~Game clears
    // the override, so a test that sets none does not inherit Russian from this one.
    if (russian) localization::Localization::setLanguageOverride(localization::Language::Russian);
    Game game(0);
    // The language is part of the file name, so the two cases do not write over each other's
    // picture.
    const auto file = render_test::tempFile(std::string("menu_") + GetParam() + ".png");
    engine::WindowLoopOptions o = app_test::windowOptions(40, file);
    // Escape goes down on frame 8 and up on 9, which leaves about thirty of the forty frames for
    // the popup to go before the run ends.
    o.script = [](engine::Runtime&, int frame) {
        keyAt(8, frame, SDL_SCANCODE_ESCAPE);
    };  // the promotion popup
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_FALSE(game.find("PromotionPopup").activeSelf()) << "Escape closed the popup";

    const render_test::Picture shot = render_test::loadPng(file);
    ASSERT_EQ(shot.width, app_test::kWindow.x);
    EXPECT_GT(render_test::luminanceSpread(shot), 8.f) << "blank screenshot";
    // Too little ink means the label is missing, too much that its place is filled with something
    // other than text. Only the first entry spells out std::pair: it fixes the list's type, and
    // the other is converted to it.
    for (const auto& [name, where] : {std::pair{"title", kMenuTitle}, {"new game", kNewGame}}) {
        const float ink = inkShare(shot, pixelsOf(where));
        EXPECT_GT(ink, 0.03f) << name;
        EXPECT_LT(ink, 0.6f) << name;
    }
    // The room behind the menu is drawn, and dark.
    const engine::Rect room = pixelsOf({{0.5f, 0.5f}, {0.f, -200.f}, {500.f, 300.f}});
    EXPECT_LT(render_test::meanLuminance(shot, room), 60.f);
    const auto* menuCamera = game.find("MenuCamera").getComponent<engine::Camera>();
    ASSERT_NE(menuCamera, nullptr);
    EXPECT_TRUE(menuCamera->enabled());
    const std::string caption = game.find("NewGameButtonCaption").getComponent<engine::Text>()->text;
    // Checks both ways round: the Russian caption must contain Cyrillic and the English one must
    // not.
    EXPECT_EQ(hasCyrillic(caption), russian) << caption;
    app_test::removeUnlessKept(file);
}

// The last argument names each case after its parameter, so a failure is listed under en or ru
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Languages, MenuWindow, testing::Values("en", "ru"),
                         [](const testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

TEST(OfficeWindow, DrawsTheOfficeWithTheLiveTvAndReadableControls) {
    Game game(3);
    const auto file = render_test::tempFile("office.png");
    ASSERT_EQ(engine::runWindowLoop(game.runtime, app_test::windowOptions(30, file)), 0);
    const render_test::Picture shot = render_test::loadPng(file);
    EXPECT_GT(render_test::luminanceSpread(shot), 8.f) << "blank screenshot";
    for (const auto& [name, where] :
         {std::pair{"hour", kHour}, {"cameras", kCameras}, {"left door", kLeftDoor}}) {
        const float ink = inkShare(shot, pixelsOf(where));
        EXPECT_GT(ink, 0.03f) << name;
        EXPECT_LT(ink, 0.6f) << name;
    }
    EXPECT_LT(render_test::meanLuminance(shot, {{0.f, 0.f}, glm::vec2(app_test::kWindow)}), 90.f)
        << "dark and tense";

    // The TV screen, projected through the office camera, is lit by the chosen house camera.
    const engine::Object* screen = game.find("OfficeLook").findChild("Desk/Television/Screen");
    ASSERT_NE(screen, nullptr);
    const auto* eye = game.find("OfficeCamera").getComponent<engine::Camera>();
    // World to clip space with the window's own aspect; a different ratio would shift the point
    // sideways from where the screenshot shows it.
    const glm::vec4 clip = eye->projectionMatrix(640.f / 360.f) * eye->viewMatrix() *
                           glm::vec4(screen->transform().position(), 1.f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // Maps -1..1 to pixels and turns y over, since pictures count rows from the top: ndc (0.5,
    // 0.5) becomes (480, 90), right of the centre and above it.
    const glm::vec2 px{(ndc.x * 0.5f + 0.5f) * 640.f, (0.5f - ndc.y * 0.5f) * 360.f};
    const float tv =
        render_test::meanLuminance(shot, {px - glm::vec2(25.f, 15.f), px + glm::vec2(25.f, 15.f)});
    // A patch near the top of the picture serves as the reference. Comparing the two means the
    // check asks whether the set is lit, not how bright the office is as a whole.
    const float wall = render_test::meanLuminance(shot, {{200.f, 20.f}, {260.f, 50.f}});
    EXPECT_GT(tv, wall + 25.f);
    app_test::removeUnlessKept(file);
}

// A screenshot of a moment is the same on every run with the same seed and fixed step,
// however long each run's frames take on the wall: the static over the monitor's picture
// and everything else that moves by itself steps by the game's clock. The second run
// dawdles between frames.
TEST(OfficeWindow, TwoRunsOfTheSameSeedShowTheSameMomentPixelForPixel) {
    std::vector<render_test::Picture> shots;
    for (int run = 0; run < 2; ++run) {
        Game game(3);
        const auto file = render_test::tempFile("office_moment_" + std::to_string(run) + ".png");
        engine::WindowLoopOptions o = app_test::windowOptions(140, file);
        o.script = [run](engine::Runtime&, int frame) {
            keyAt(10, frame, SDL_SCANCODE_UP);  // the monitor, under its static, by frame 115
            if (run == 1 && frame % 5 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        };
        ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
        ASSERT_TRUE(game.find("MonitorCanvas").activeInHierarchy()) << "the monitor is up in the screenshot";
        shots.push_back(render_test::loadPng(file));
        app_test::removeUnlessKept(file);
    }
    ASSERT_EQ(shots[0].rgb.size(), shots[1].rgb.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < shots[0].rgb.size(); i += 3)
        if (!std::equal(&shots[0].rgb[i], &shots[0].rgb[i] + 3, &shots[1].rgb[i])) ++differing;
    EXPECT_EQ(differing, 0u) << "pixels that differ between the two runs";
}

TEST(OfficeWindow, KeysWorkTheDoorAndThePause) {
    Game game(3);
    // Each result starts at a value that fails its check, so a script that never reaches its frame
    // cannot pass. The scale starts at -1 because 0 is the paused value.
    bool shutAfterQ = false, pausedAfterEscape = false, resumed = false;
    float scaleWhilePaused = -1.f;
    engine::WindowLoopOptions o = app_test::windowOptions(60);
    o.script = [&](engine::Runtime& r, int frame) {
        keyAt(10, frame, SDL_SCANCODE_Q);
        // Despite its name, doorLeftOpen is true once the door is shut, so it is read without a
        // negation. Reading on frame 14 gives the press of frame 10 a few frames to act.
        if (frame == 14) shutAfterQ = office::RoomControls::instance->doorLeftOpen;
        keyAt(20, frame, SDL_SCANCODE_ESCAPE);
        if (frame == 24) {
            pausedAfterEscape = game.find("PausePanel").activeSelf();
            scaleWhilePaused = r.time().timeScale();
        }
        keyAt(30, frame, SDL_SCANCODE_ESCAPE);
        if (frame == 34) resumed = !game.find("PausePanel").activeSelf() && r.time().timeScale() == 1.f;
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_TRUE(shutAfterQ) << "Q shuts the left door";
    // The same door seen from the drawn side: the look must follow the control's state, and must
    // still show it after the pause and resume.
    EXPECT_TRUE(game.find("OfficeLook").getComponent<looks::OfficeLook>()->leftDoorShut);
    EXPECT_TRUE(pausedAfterEscape) << "Escape shows the pause panel";
    EXPECT_EQ(scaleWhilePaused, 0.f);
    EXPECT_TRUE(resumed) << "Escape again resumes";
}

TEST(OfficeWindow, LosingFocusPausesTheNightUntilThePlayerResumes) {
    Game game(3);
    engine::AudioBackend& audio = engine::AudioBackend::of(game.runtime);
    // One set of readings, taken once after the focus goes and once after it returns. The braces
    // below fill the members in this order, so a new member must be added in the same place in
    // both.
    struct Seen {
        bool panel = false, silenced = false, menuPause = false;
        float scale = -1.f;
    } lost, back;
    engine::WindowLoopOptions o = app_test::windowOptions(40);
    o.script = [&](engine::Runtime& r, int frame) {
        if (frame == 10) app_test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 15)
            lost = {game.find("PausePanel").activeSelf(), audio.focusLost(), audio.paused(),
                    r.time().timeScale()};
        if (frame == 20) app_test::pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 25)
            back = {game.find("PausePanel").activeSelf(), audio.focusLost(), audio.paused(),
                    r.time().timeScale()};
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_TRUE(lost.panel);
    EXPECT_EQ(lost.scale, 0.f);
    // The window's silence and the menu's pause are separate flags in the audio backend. Both are
    // set now; only the first may clear when focus returns.
    EXPECT_TRUE(lost.silenced);
    EXPECT_TRUE(lost.menuPause);
    // Focus back: the window no longer silences, but the pause menu still holds the night.
    EXPECT_TRUE(back.panel);
    EXPECT_EQ(back.scale, 0.f);
    EXPECT_FALSE(back.silenced);
    EXPECT_TRUE(back.menuPause);
}

TEST(MenuWindow, TheQualityButtonsReachTheRendererAndTheFrameCapThePacer) {
    Game game(0);
    engine::WindowLoopReport report;
    engine::WindowLoopOptions o = app_test::windowOptions(40);
    o.frameRateCap.reset();  // the menu's own cap applies
    o.report = &report;
    // The order matters: the popup is closed first, then the settings are opened, and only then
    // does 1 stand for a quality button. Six frames between keys let each step finish before the
    // next.
    o.script = [](engine::Runtime&, int frame) {
        keyAt(8, frame, SDL_SCANCODE_ESCAPE);  // the promotion popup
        keyAt(14, frame, SDL_SCANCODE_S);      // settings
        keyAt(20, frame, SDL_SCANCODE_1);      // the first quality button: low
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_TRUE(game.find("SettingsPanel").activeSelf());
    // The choice is checked at both ends: what the loop reports for the run, and what was written
    // to the store.
    EXPECT_EQ(report.quality, 0);
    EXPECT_EQ(meta::saved::quality(game.store()), 0);
    EXPECT_EQ(report.frameRateCap, 120) << "the menu asks for up to 120 frames per second";
    EXPECT_FALSE(report.vsync);
}

// A video's overlay is the finger's as it is the mouse's: a tap on the game's button
// under it does nothing there, and a tap on the overlay's close button closes it before
// its countdown would.
TEST(MenuWindow, AFingerOnTheVideoOverlayIsTheOverlaysAndItsCloseButtonClosesIt) {
    Game game(0);
    auto* ads = game.runtime.services().find<engine::AdNetwork>();
    ASSERT_TRUE(ads);
    bool showing = false, showingAtTheClose = false;
    engine::WindowLoopOptions o = app_test::windowOptions(60);
    o.script = [&](engine::Runtime&, int frame) {
        keyAt(8, frame, SDL_SCANCODE_ESCAPE);  // the promotion popup
        keyAt(14, frame, SDL_SCANCODE_P);      // the shop
        keyAt(20, frame, SDL_SCANCODE_V);      // coins for a video
        if (frame == 40) {
            showing = ads->showing();
            const glm::vec2 back = engine::layoutRectOf(game.find("ShopBack")).center();
            app_test::pushFinger(SDL_FINGERDOWN, 1, app_test::windowPoint(back));
        }
        if (frame == 42) app_test::pushFinger(SDL_FINGERUP, 1, app_test::windowPoint({0.f, 0.f}));
        const glm::vec2 close = engine::adCloseButtonPixels(glm::vec2(app_test::kWindow)).center();
        if (frame == 50) {
            showingAtTheClose = ads->showing();
            app_test::pushFinger(SDL_FINGERDOWN, 2, close);
        }
        if (frame == 52) app_test::pushFinger(SDL_FINGERUP, 2, close);
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_TRUE(showing && showingAtTheClose) << "the video was up when the fingers came";
    EXPECT_FALSE(ads->showing()) << "the finger closed it";
    EXPECT_TRUE(game.find("ShopPanel").activeSelf())
        << "the tap under the overlay went through to the back button";
}

// F2 shows the frame-time counter in the top-left corner, in any scene; --no-frame-cap
// lifts the cap the menu asks for and vertical sync for the run, and the run's frame
// times are kept for --print-fps.
TEST(GameWindow, TheFrameTimeKeyShowsTheCounterAndTheRunCanGoUncapped) {
    const engine::Rect corner{{0.f, 0.f}, {90.f, 14.f}};
    float ink[2] = {0.f, 0.f};
    // Two runs that differ only in the F2 press. The first measures what the menu itself draws in
    // the corner, so the rise in the second can be put down to the counter.
    for (int pressed = 0; pressed < 2; ++pressed) {
        Game game(0);
        const auto file = render_test::tempFile("counter" + std::to_string(pressed) + ".png");
        engine::WindowLoopReport report;
        engine::FrameTimes times;
        engine::WindowLoopOptions o = app_test::windowOptions(20, file);
        // Both settings are emptied so that no value from the test's options stands in for the
        // menu's; noFrameCap then has the menu's cap to lift.
        o.frameRateCap.reset();
        o.vsync.reset();
        o.noFrameCap = true;
        o.report = &report;
        o.frameTimes = &times;
        o.script = [pressed](engine::Runtime&, int frame) {
            if (pressed) keyAt(5, frame, SDL_SCANCODE_F2);
        };
        ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
        EXPECT_EQ(report.frameRateCap, 0) << "the menu's cap of 120 is lifted for the run";
        EXPECT_FALSE(report.vsync);
        ink[pressed] = inkShare(render_test::loadPng(file), corner);
        app_test::removeUnlessKept(file);
    }
    EXPECT_GT(ink[1], ink[0] + 0.05f) << "the counter's figures in the corner";
}

TEST(GameWindow, ClosingTheWindowEndsTheRunCleanlyAndKeepsTheSave) {
    // A save folder of its own: the store locks its folder, and the temporary folder is shared.
    const auto folder = render_test::tempFile("close");
    const auto file = folder / "progress.db";
    // Clears what an interrupted run may have left, so the 77 read at the end can only come from
    // this one.
    std::filesystem::remove_all(folder);
    {
        // The inner block ends the Game, and with it its hold on the store, before the file is
        // opened again below.
        Game game(0, std::shared_ptr<engine::Store>(engine::Store::openFile(file)));
        engine::WindowLoopReport report;
        engine::WindowLoopOptions o = app_test::windowOptions(100);
        o.report = &report;
        o.script = [&](engine::Runtime&, int frame) {
            if (frame == 5) {
                // The money is set on the same frame as the close request, so the value has to
                // survive the shutdown with hardly a frame in between.
                meta::saved::setMoney(game.store(), 77);
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        };
        EXPECT_EQ(engine::runWindowLoop(game.runtime, o), 0);
        // The close is pushed on frame 5 of a possible 100; the small margin covers the frame in
        // progress and the one that picks the event up.
        EXPECT_LE(report.frames, 7) << "the run stopped at the close";
    }
    // The store opened here lasts only to the end of the statement, so it is let go before the
    // folder is removed.
    EXPECT_EQ(meta::saved::money(*engine::Store::openFile(file)), 77);
    std::filesystem::remove_all(folder);
}

}  // namespace

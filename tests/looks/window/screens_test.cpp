// The menu and the office drawn in a real window: screenshots that are not blank,
// with text where the labels are and the camera monitor live on the TV; and a long
// office run with scripted keys and taps that exits cleanly.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/platform/key_shortcut.h"
#include "engine/platform/window_loop.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "looks/menu/menu_look.h"
#include "looks/office/office_look.h"
#include "scenes/shared/ui_builder.h"
#include "window_test_support.h"

namespace {

using engine::Rect;
using render_test::brightShare;

constexpr glm::ivec2 kWindow{640, 360};
constexpr float kScale = 640.f / 1920.f;  // the reference canvas at this window size

// A placement centred on an anchor, as window pixels from the top-left.
Rect pixelsOf(const scenes::Placement& p) {
    const glm::vec2 ref{1920.f, 1080.f};
    const glm::vec2 c = p.anchor * ref + p.position;
    const glm::vec2 lo = (c - p.size * 0.5f) * kScale, hi = (c + p.size * 0.5f) * kScale;
    return {{lo.x, kWindow.y - hi.y}, {hi.x, kWindow.y - lo.y}};
}

const scenes::Placement kTitle{{0.5f, 1.f}, {0.f, -170.f}, {1500.f, 180.f}};
const scenes::Placement kLevel{{0.5f, 0.5f}, {0.f, 150.f}, {600.f, 90.f}};
const scenes::Placement kNewGame{{0.5f, 0.5f}, {0.f, -20.f}, {520.f, 110.f}};
const scenes::Placement kLanguage{{0.f, 0.f}, {220.f, 90.f}, {360.f, 100.f}};
const scenes::Placement kHour{{1.f, 1.f}, {-200.f, -70.f}, {340.f, 110.f}};
const scenes::Placement kDoorButton{{0.f, 0.f}, {200.f, 120.f}, {300.f, 140.f}};

void buildMenu(engine::Scene& s) {
    engine::Object& canvas = scenes::makeCanvas(s, "MenuCanvas");
    scenes::makeLabel(s, canvas, "Title", kTitle, "NIGHT SHIFT", 140.f, {0.95f, 0.92f, 0.85f, 1.f}).bold =
        true;
    scenes::makeLabel(s, canvas, "LevelText", kLevel, "Night 3", 64.f);
    scenes::makeButton(s, canvas, "NewGame", kNewGame, "New game");
    scenes::makeButton(s, canvas, "Language", kLanguage, "Русский");
    looks::attachMenuLook(s);
}

void buildOffice(engine::Scene& s) {
    engine::Object& canvas = scenes::makeCanvas(s, "RoomCanvas");
    scenes::makeLabel(s, canvas, "HourLabel", kHour, "12 AM", 72.f);
    looks::attachOfficeLook(s);
}

engine::WindowLoopOptions shotOptions(const std::filesystem::path& file, int frames) {
    return render_test::hiddenWindowOptions(kWindow, frames, file);
}

// RENDER_TEST_KEEP_SHOTS=1 keeps the screenshots in the temporary folder to look at.
void removeUnlessKept(const std::filesystem::path& file) {
    if (!std::getenv("RENDER_TEST_KEEP_SHOTS")) std::filesystem::remove(file);
}

class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override { render_test::useOffscreenVideoUnlessSet(); }
};

TEST_F(WindowTest, MenuScreenshotShowsTitleLevelAndButtonsOverTheDarkRoom) {
    engine::Runtime runtime;
    runtime.registerScene(0, "Menu", buildMenu);
    runtime.loadSceneNow(0);
    const auto file = render_test::tempFile("menu.png");
    ASSERT_EQ(engine::runWindowLoop(runtime, shotOptions(file, 3)), 0);
    const render_test::Picture shot = render_test::loadPng(file);
    ASSERT_EQ(shot.width, kWindow.x);
    ASSERT_EQ(shot.height, kWindow.y);
    EXPECT_GT(render_test::luminanceSpread(shot), 8.f) << "blank screenshot";
    // Text is drawn: bright glyph pixels cover part of each label's rect, never all of it.
    for (const auto& [name, where] : {std::pair{"title", kTitle},
                                      {"level", kLevel},
                                      {"new game", kNewGame},
                                      {"cyrillic language button", kLanguage}}) {
        const float share = brightShare(shot, pixelsOf(where), 150.f);
        EXPECT_GT(share, 0.02f) << name;
        EXPECT_LT(share, 0.6f) << name;
    }
    // Between the title and the level there is no label: only the dark room.
    EXPECT_LT(brightShare(shot, {{40.f, 105.f}, {200.f, 125.f}}, 150.f), 0.01f);
    removeUnlessKept(file);
}

TEST_F(WindowTest, OfficeScreenshotShowsTheRoomTheHourAndTheLiveMonitor) {
    engine::Runtime runtime;
    runtime.registerScene(1, "Office", buildOffice);
    runtime.loadSceneNow(1);
    const auto file = render_test::tempFile("office.png");
    ASSERT_EQ(engine::runWindowLoop(runtime, shotOptions(file, 3)), 0);
    const render_test::Picture shot = render_test::loadPng(file);
    ASSERT_EQ(shot.width, kWindow.x);
    EXPECT_GT(render_test::luminanceSpread(shot), 8.f) << "blank screenshot";
    const float share = brightShare(shot, pixelsOf(kHour), 150.f);
    EXPECT_GT(share, 0.02f);
    EXPECT_LT(share, 0.6f);
    // Dark and tense: most of the picture is dim.
    EXPECT_LT(render_test::meanLuminance(shot, {{0.f, 0.f}, glm::vec2(kWindow)}), 90.f);

    // The TV screen, projected through the office camera, shows the lit camera room.
    engine::Scene& scene = runtime.scene();
    const engine::Object* screen = scene.findByName("OfficeLook")->findChild("Desk/Television/Screen");
    ASSERT_NE(screen, nullptr);
    const auto* eye = scene.findByName("OfficeCamera")->getComponent<engine::Camera>();
    const glm::vec4 clip = eye->projectionMatrix(640.f / 360.f) * eye->viewMatrix() *
                           glm::vec4(screen->transform().position(), 1.f);
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 px{(ndc.x * 0.5f + 0.5f) * kWindow.x, (0.5f - ndc.y * 0.5f) * kWindow.y};
    const float monitor =
        render_test::meanLuminance(shot, {px - glm::vec2(20.f, 12.f), px + glm::vec2(20.f, 12.f)});
    const float wall = render_test::meanLuminance(shot, {{5.f, 5.f}, {45.f, 30.f}});
    EXPECT_GT(monitor, 30.f);
    EXPECT_GT(monitor, wall + 15.f);
    removeUnlessKept(file);
}

TEST_F(WindowTest, OfficeRunsSixHundredFramesWithScriptedInputAndExitsCleanly) {
    engine::Runtime runtime;
    int clicks = 0;
    runtime.registerScene(1, "Office", [&](engine::Scene& s) {
        buildOffice(s);
        engine::Object& canvas = *s.findByName("RoomCanvas");
        engine::Button& door = scenes::makeButton(s, canvas, "LeftDoorButton", kDoorButton, "Door");
        door.onClick.add([&] { ++clicks; });
        engine::addKeyShortcut(door.object(), engine::Key::Q);
    });
    runtime.loadSceneNow(1);
    engine::WindowLoopOptions o = shotOptions({}, 600);
    o.screenshot.clear();
    const glm::vec2 doorCentre = pixelsOf(kDoorButton).center();
    o.script = [&](engine::Runtime& r, int frame) {
        engine::Input& in = engine::Input::of(r);
        if (frame % 60 == 0) in.tapKey(engine::Key::Q);
        if (frame == 330) in.touchDown(0, doorCentre);
        if (frame == 332) in.touchUp(0, doorCentre);
        if (frame % 120 == 0)
            r.scene().findByName("OfficeLook")->getComponent<looks::OfficeLook>()->selectedCamera =
                (frame / 120) % 4;
        if (frame == 450) in.pressKey(engine::Key::D);
        if (frame == 500) in.releaseKey(engine::Key::D);
    };
    EXPECT_EQ(engine::runWindowLoop(runtime, o), 0);
    EXPECT_EQ(runtime.time().frameCount(), 600);
    EXPECT_EQ(clicks, 11);  // ten key taps and one tap of the finger
}

}  // namespace

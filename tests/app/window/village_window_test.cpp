// The village night in a real window, through the same set-up as night_shift: the
// village drawn at night with the lamp lit and the hero in view, and a run of the night
// played from the keyboard.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game_fixture.h"
#include "meta/scene_indices.h"
#include "village_night/third_person_controller.h"
#include "village_night/village_night_manager.h"
#include "window_game.h"

namespace {

using app_test::Game;

// Where a world point lands in the test window (pixels from the top-left).
glm::vec2 onScreen(const engine::Camera& eye, glm::vec3 world) {
    // The casts keep the fraction: 640 / 360 in whole numbers would be 1, not 1.78.
    const float aspect = static_cast<float>(app_test::kWindow.x) / static_cast<float>(app_test::kWindow.y);
    const glm::vec4 clip = eye.projectionMatrix(aspect) * eye.viewMatrix() * glm::vec4(world, 1.f);
    // Dividing by w gives the perspective. It holds for points in front of the camera; behind it w
    // is negative and the result would be mirrored.
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x * 0.5f + 0.5f) * app_test::kWindow.x, (0.5f - ndc.y * 0.5f) * app_test::kWindow.y};
}

// The second argument is half the size, so {4, 10} gives a box 8 pixels wide and 20 high with p at
// its centre.
engine::Rect around(glm::vec2 p, glm::vec2 half) {
    return {p - half, p + half};
}

TEST(VillageWindow, DrawsTheVillageAtNightWithTheLampLitAndTheHeroInView) {
    Game game(meta::scene::villageNight);
    const auto file = render_test::tempFile("village.png");
    ASSERT_EQ(engine::runWindowLoop(game.runtime, app_test::windowOptions(40, file)), 0);
    const render_test::Picture shot = render_test::loadPng(file);
    ASSERT_EQ(shot.width, app_test::kWindow.x);
    EXPECT_GT(render_test::luminanceSpread(shot), 8.f) << "blank screenshot";
    const engine::Rect whole{{0.f, 0.f}, glm::vec2(app_test::kWindow)};
    EXPECT_LT(render_test::meanLuminance(shot, whole), 60.f) << "a night";

    const auto* eye = game.find("Main Camera").getComponent<engine::Camera>();
    ASSERT_NE(eye, nullptr);
    // A strip of sky across the full width is the reference for the pool of light, so that check
    // does not depend on how dark the night is.
    const float sky = render_test::meanLuminance(shot, {{0.f, 40.f}, {640.f, 60.f}});
    // The offsets below are in world units from the lamp's own position: 4.35 up for the lantern,
    // and one unit along -z at the lamp's base for the lit ground.
    const glm::vec3 lamp = game.find("Lamp").transform().position();
    const float lantern =
        render_test::meanLuminance(shot, around(onScreen(*eye, lamp + glm::vec3(0, 4.35f, 0)), {3, 3}));
    const float pool =
        render_test::meanLuminance(shot, around(onScreen(*eye, lamp + glm::vec3(0, 0, -1.f)), {6, 3}));
    EXPECT_GT(lantern, 150.f) << "the lamp shines";
    EXPECT_GT(pool, sky + 20.f) << "its pool of light on the ground";
    // The hero stands out from what is beside him on the screen.
    const glm::vec2 hero = onScreen(*eye, game.find("Hero").transform().position() + glm::vec3(0, 1.1f, 0));
    const float body = render_test::meanLuminance(shot, around(hero, {4, 10}));
    // The mean of a box 45 pixels to the left and one 45 to the right, so a background that
    // brightens evenly from one side to the other cancels out.
    const float beside = (render_test::meanLuminance(shot, around(hero + glm::vec2(-45, 0), {4, 10})) +
                          render_test::meanLuminance(shot, around(hero + glm::vec2(45, 0), {4, 10}))) /
                         2.f;
    EXPECT_GT(body, beside + 10.f) << "the hero is seen";
    app_test::removeUnlessKept(file);
}

TEST(VillageWindow, SixHundredFramesPlayedFromTheKeyboardRunCleanly) {
    Game game(meta::scene::villageNight);
    const glm::vec3 start = game.find("Hero").transform().position();
    engine::WindowLoopOptions o = app_test::windowOptions(600);
    o.script = [](engine::Runtime&, int frame) {
        // Held from frame 10 to 70, sixty frames of running, and let go before E goes down so the
        // two do not overlap.
        if (frame == 10) app_test::pushKey(SDL_SCANCODE_W, true);
        if (frame == 70) app_test::pushKey(SDL_SCANCODE_W, false);
        if (frame == 80) app_test::pushKey(SDL_SCANCODE_E, true);
        if (frame == 120) app_test::pushKey(SDL_SCANCODE_E, false);
        // F is tapped every 50 frames, on 5, 55, 105 and so on. The tap on 305 falls between the
        // two Escapes, so the key is also tried while the game is paused.
        if (frame % 50 == 5) app_test::pushKey(SDL_SCANCODE_F, true);
        if (frame % 50 == 6) app_test::pushKey(SDL_SCANCODE_F, false);
        if (frame == 200) app_test::pushKey(SDL_SCANCODE_SPACE, true);
        if (frame == 202) app_test::pushKey(SDL_SCANCODE_SPACE, false);
        if (frame == 300) app_test::pushKey(SDL_SCANCODE_ESCAPE, true);  // pause
        if (frame == 301) app_test::pushKey(SDL_SCANCODE_ESCAPE, false);
        if (frame == 330) app_test::pushKey(SDL_SCANCODE_ESCAPE, true);  // resume
        if (frame == 331) app_test::pushKey(SDL_SCANCODE_ESCAPE, false);
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    // Straight-line distance from the start in any direction, so the check does not depend on
    // which way the hero faced.
    EXPECT_GT(glm::length(game.find("Hero").transform().position() - start), 2.f) << "W ran the hero";
    EXPECT_FALSE(game.find("PausePanel").activeSelf()) << "Escape paused and resumed";
    // Stops the test if there is no manager, since the next line calls through the pointer. The
    // night must still be going after all 600 frames.
    ASSERT_NE(village::VillageNightManager::Instance(), nullptr);
    EXPECT_FALSE(village::VillageNightManager::Instance()->HasEnded());
}

}  // namespace

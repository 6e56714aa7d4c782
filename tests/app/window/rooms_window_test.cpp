// The rooms night in a real window, as night_shift runs it: room 1 and the door
// challenge are drawn (not blank), and 600 frames of scripted keyboard and mouse
// input walk, look, jump and pause without an error.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl_input.h"
#include "engine/render/camera.h"
#include "first_person/controller.h"
#include "game_fixture.h"
#include "meta/scene_indices.h"
#include "rooms_night/final_room_door_challenge.h"
#include "window_game.h"

namespace {

using app_test::Game;

// Queues one relative mouse move in SDL's own event queue, for the window loop to take as it would
// a real one. Only the deltas are filled in; the rest of the event stays zero. SDL copies the
// event, so a local is enough.
void pushMouseMotion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

TEST(RoomsWindow, DrawsRoomOneWithItsHud) {
    Game game(meta::scene::roomsNight);
    const auto file = render_test::tempFile("rooms_room1.png");
    // The picture is read back only after the loop has returned 0, so a failed run stops here and
    // not at a missing file.
    ASSERT_EQ(engine::runWindowLoop(game.runtime, app_test::windowOptions(30, file)), 0);
    const render_test::Picture shot = render_test::loadPng(file);
    // The ink box below is worked out in window pixels, so it marks the clock only in a picture of
    // the window's width.
    ASSERT_EQ(shot.width, app_test::kWindow.x);
    EXPECT_GT(render_test::luminanceSpread(shot), 8.f) << "blank screenshot";
    // The clock's label at the top centre carries text.
    const float ink =
        app_test::inkShare(shot, app_test::pixelsOf({{0.5f, 1.f}, {0.f, -60.f}, {300.f, 80.f}}));
    EXPECT_GT(ink, 0.03f);
    EXPECT_TRUE(game.find("PlayerCamera").getComponent<engine::Camera>()->isActiveAndEnabled());
    app_test::removeUnlessKept(file);
}

TEST(RoomsWindow, DrawsTheDoorChallengeWithTheGuardBehindTheDoor) {
    Game game(meta::scene::roomsNight);
    auto* challenge = game.runtime.scene().findFirst<rooms::FinalRoomDoorChallenge>();
    engine::Object* player = &game.find("Player");
    const auto file = render_test::tempFile("rooms_door.png");
    engine::WindowLoopOptions o = app_test::windowOptions(80, file);
    o.script = [&](engine::Runtime&, int frame) {
        if (frame == 2) challenge->StartChallenge(player);
        // The first press falls on frame 54 and its release on 55, then 60 and 61, and so on: each
        // tap is a full press and release, and no release comes before a press.
        if (frame > 50 && frame % 6 == 0) app_test::pushKey(SDL_SCANCODE_F, true);
        if (frame > 50 && frame % 6 == 1) app_test::pushKey(SDL_SCANCODE_F, false);
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    EXPECT_TRUE(challenge->MiniGameReady());
    EXPECT_GT(challenge->TapProgress(), 0.f) << "F taps through the tap button's key button";
    EXPECT_TRUE(game.find("DoorRoomCamera").getComponent<engine::Camera>()->isActiveAndEnabled());
    const render_test::Picture shot = render_test::loadPng(file);
    EXPECT_GT(render_test::luminanceSpread(shot), 8.f) << "blank screenshot";
    app_test::removeUnlessKept(file);
}

// At a slam the guard lunges out of the doorway: as the door shuts the middle of the
// picture is the doorway, a second later his grin, lit red from the lens, fills it.
TEST(RoomsWindow, AtTheSlamTheGuardLungesIntoTheCamera) {
    // Each call plays a new game from the start with the same script, so the two pictures differ
    // only in how long after the slam the run ends: 62 frames in all for one, 130 for the other.
    auto shotAfterSlam = [&](int framesAfter) {
        Game game(meta::scene::roomsNight);
        auto* challenge = game.runtime.scene().findFirst<rooms::FinalRoomDoorChallenge>();
        engine::Object* player = &game.find("Player");
        const auto file = render_test::tempFile("rooms_slam_" + std::to_string(framesAfter) + ".png");
        engine::WindowLoopOptions o = app_test::windowOptions(60 + framesAfter, file);
        o.script = [&](engine::Runtime&, int frame) {
            if (frame == 2) challenge->StartChallenge(player);
            if (frame == 60) challenge->CloseDoor();
        };
        // EXPECT and not ASSERT: a failed ASSERT returns without a value, which a lambda that
        // returns a picture cannot do.
        EXPECT_EQ(engine::runWindowLoop(game.runtime, o), 0);
        render_test::Picture shot = render_test::loadPng(file);
        app_test::removeUnlessKept(file);
        return shot;
    };
    const render_test::Picture shut = shotAfterSlam(2), lunged = shotAfterSlam(70);
    ASSERT_EQ(lunged.width, app_test::kWindow.x);
    // The middle of the picture, above the tap button, where his face ends.
    int changed = 0, pixels = 0, redder = 0;
    // 120 by 80 window pixels, 9600 in all, so the checks below need more than 3840 changed and
    // more than 3200 red.
    for (int y = 150; y < 230; ++y)
        for (int x = 280; x < 400; ++x, ++pixels) {
            changed += std::abs(shut.luminance(x, y) - lunged.luminance(x, y)) > 12.f;
            // Rows follow each other without padding, three bytes a pixel, red first. The sum is
            // done in int, so a green of 230 asks for a red above 280, which no byte reaches, and
            // does not wrap round.
            const unsigned char* p = &lunged.rgb[static_cast<std::size_t>((y * lunged.width + x) * 3)];
            redder += p[0] > p[1] + 50;
        }
    EXPECT_GT(changed, pixels * 2 / 5) << "he fills the middle";
    EXPECT_GT(redder, pixels / 3) << "lit red from the lens";
}

TEST(RoomsWindow, SixHundredFramesOfKeysAndMouseWalkLookJumpAndPause) {
    Game game(meta::scene::roomsNight);
    engine::log::Capture log;
    auto* controller = game.runtime.scene().findFirst<first_person::Controller>();
    const glm::vec3 start = game.find("Player").transform().position();
    float highest = start.y;
    std::vector<bool> captured;  // the mouse while walking, paused, walking again
    engine::WindowLoopOptions o = app_test::windowOptions(600);
    o.fixedDeltaTime = 1.f / 60.f;
    o.script = [&](engine::Runtime& r, int frame) {
        // W is let go at 120, before the mouse first moves at 131, so the walk keeps the starting
        // heading, +z, which the distance check measures.
        if (frame == 10) app_test::pushKey(SDL_SCANCODE_W, true);
        if (frame == 120) app_test::pushKey(SDL_SCANCODE_W, false);
        // Frames 131 to 159: 29 moves, 174 counts to the right and 58 up, as SDL's y grows
        // downwards.
        if (frame > 130 && frame < 160) pushMouseMotion(6, -2);
        if (frame == 170) app_test::pushKey(SDL_SCANCODE_SPACE, true);
        if (frame == 171) app_test::pushKey(SDL_SCANCODE_SPACE, false);
        if (frame == 300) app_test::pushKey(SDL_SCANCODE_ESCAPE, true);
        if (frame == 301) app_test::pushKey(SDL_SCANCODE_ESCAPE, false);
        if (frame == 400) app_test::pushKey(SDL_SCANCODE_ESCAPE, true);
        if (frame == 401) app_test::pushKey(SDL_SCANCODE_ESCAPE, false);
        // Odd frames send D and even ones A, in spells of 20 frames down and 20 up: 441 presses D
        // and 442 A, 461 releases D and 462 A. Opposite keys are thus held together and pressed
        // again while down.
        if (frame > 410) app_test::pushKey(frame % 2 ? SDL_SCANCODE_D : SDL_SCANCODE_A, frame % 40 < 20);
        (void)r;
        // 350 lies between the two Escapes, 200 before them and 450 after, which gives the order
        // true, false, true expected below.
        if (frame == 200 || frame == 350 || frame == 450) captured.push_back(engine::mouseCaptureWanted());
        // Kept on every frame, because the jump is long over when the loop ends and the final
        // position would not show it.
        highest = std::max(highest, game.find("Player").transform().position().y);
    };
    ASSERT_EQ(engine::runWindowLoop(game.runtime, o), 0);
    const glm::vec3 end = game.find("Player").transform().position();
    EXPECT_GT(end.z - start.z, 3.f) << "W walked forward";
    EXPECT_GT(controller->lookAngles().x, 20.f) << "the mouse turned the view";
    EXPECT_GT(highest - start.y, 0.5f) << "Space jumped";
    EXPECT_EQ(captured, (std::vector<bool>{true, false, true})) << "captured in play, given back on pause";
    // The newline put in front lets the one pattern find an error on the log's first line too,
    // while the same word in mid-line does not count.
    EXPECT_EQ(("\n" + log.text()).find("\nerror: "), std::string::npos) << log.text();
}

}  // namespace

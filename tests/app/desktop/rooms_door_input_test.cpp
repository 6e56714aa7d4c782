// The rooms night's door as a player tries to tap it: every key and click a player
// would try counts one tap (F and Space, the controller's A, the on-screen button, a
// click beside it or on the bar above it), while the pause button pauses without a tap
// and nothing taps through the pause panel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game_fixture.h"
#include "meta/scene_indices.h"
#include "rooms_night/final_room_door_challenge.h"

namespace {

using app_test::Game;
using engine::Key;

// A finger (the mouse is pointer 0) down and up at a point of the door's canvas.
void click(Game& game, glm::vec2 canvasPoint) {
    const glm::vec2 at = game.find("DoorCanvas")
                             .getComponent<engine::Canvas>()
                             ->canvasToScreen(canvasPoint, engine::screenSize());
    engine::Input& in = engine::Input::of(game.runtime);
    in.touchDown(0, at);
    game.runtime.frame(app_test::kDt);
    in.touchUp(0, at);
    game.runtime.frame(app_test::kDt);
}
glm::vec2 centreOf(Game& game, const char* object) {
    return engine::layoutRectOf(game.find(object)).center();
}

struct DoorTry {
    const char* name;
    bool pausedFirst;
    std::function<void(Game&)> act;
    int taps;
    const char* hint = nullptr;  // how the door's hint then begins: tap to a finger, the keys to a keyboard
};

class DoorTap : public testing::TestWithParam<DoorTry> {};

TEST_P(DoorTap, CountsWhatAPlayerWouldTry) {
    const DoorTry& c = GetParam();
    Game game(meta::scene::roomsNight);
    game.runSeconds(0.5);
    auto& door = *game.runtime.scene().findFirst<rooms::FinalRoomDoorChallenge>();
    ASSERT_TRUE(door.StartChallenge(&game.find("Player")));
    for (int i = 0; i < 600 && !door.MiniGameReady(); ++i) game.runtime.frame(app_test::kDt);
    ASSERT_TRUE(door.MiniGameReady()) << "the door's view is up";
    if (c.pausedFirst) {
        game.tap(Key::Escape);
        ASSERT_TRUE(game.find("PausePanel").activeSelf());
    }
    const float before = door.TapProgress();
    c.act(game);
    // A tap adds 1 / requiredTapCount; the few frames of a click drain a little.
    EXPECT_EQ(std::lround((door.TapProgress() - before) * door.requiredTapCount), c.taps);
    if (c.hint)
        EXPECT_EQ(game.find("TapHint").getComponent<engine::Text>()->text.find(c.hint), 0u)
            << game.find("TapHint").getComponent<engine::Text>()->text;
}

INSTANTIATE_TEST_SUITE_P(
    Tries, DoorTap,
    testing::Values(DoorTry{"FKey", false, [](Game& g) { g.tap(Key::F); }, 1, "Press F / Space fast"},
                    DoorTry{"Space", false, [](Game& g) { g.tap(Key::Space); }, 1, "Press F / Space fast"},
                    DoorTry{"ControllerA", false,
                            [](Game& g) {
                                // The controller's A sends Space and its own key together.
                                engine::Input& in = engine::Input::of(g.runtime);
                                in.tapKey(Key::Space);
                                in.tapKey(Key::PadA);
                                g.runtime.frame(app_test::kDt);
                            },
                            1},
                    DoorTry{"TheTapButton", false, [](Game& g) { click(g, centreOf(g, "TapButton")); }, 1,
                            "Tap fast"},
                    DoorTry{"BesideTheButton", false,
                            [](Game& g) { click(g, centreOf(g, "TapButton") + glm::vec2(600.f, 0.f)); }, 1},
                    DoorTry{"OnTheBarAbove", false, [](Game& g) { click(g, centreOf(g, "ProgressBar")); }, 1},
                    DoorTry{"ThePauseButton", false,
                            [](Game& g) {
                                click(g, centreOf(g, "PauseButton"));
                                EXPECT_TRUE(g.find("PausePanel").activeSelf()) << "it paused";
                            },
                            0},
                    DoorTry{"SpaceWhilePaused", true, [](Game& g) { g.tap(Key::Space); }, 0},
                    DoorTry{"FWhilePaused", true, [](Game& g) { g.tap(Key::F); }, 0},
                    DoorTry{"AClickOnThePausePanel", true,
                            [](Game& g) { click(g, centreOf(g, "TapButton") + glm::vec2(600.f, 0.f)); }, 0}),
    [](const testing::TestParamInfo<DoorTry>& info) { return std::string(info.param.name); });

}  // namespace

// The office's door and light keys through a power-out: the on-screen controls go with
// the office interface, and every press is still refused with the error sound, from a
// key (the controller's shoulders are the door keys), the controller's focus or a tap.
#include "app/desktop/office_door_controls.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_backend.h"
#include "engine/audio/clip_names.h"
#include "engine/platform/key_shortcut.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game_fixture.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_night/room_controls.h"

namespace {

using app_test::Game;
using engine::Key;

int refusals(Game& game) {
    return engine::AudioBackend::of(game.runtime).timesPlayed(engine::clips::refusal);
}

struct Press {
    const char* name;
    Key key;
    const char* control;
};
const Press kPresses[] = {{"LeftDoor", Key::Q, "LeftDoorControl"},
                          {"RightDoor", Key::E, "RightDoorControl"},
                          {"LeftLight", Key::A, "LeftLightControl"},
                          {"RightLight", Key::D, "RightLightControl"}};

// Night 2 just under way; the power goes out.
class PowerOut : public testing::Test {
  protected:
    PowerOut() {
        game.runSeconds(1.0);
        office::CCTV::instance->AllowAIMovement(false);  // nothing ends the night early
        office::EnergyGG::instance->no_energy = true;
        office::EnergyGG::instance->gameOver();
        game.runSeconds(0.2);
    }
    // A press and its second press half a second later, both refused.
    void expectRefused(Key key, const char* when) {
        const int before = refusals(game);
        game.tap(key);
        game.runSeconds(0.6);
        EXPECT_EQ(refusals(game) - before, 2) << when;
        const office::RoomControls& rc = *office::RoomControls::instance;
        EXPECT_FALSE(rc.doorLeftOpen || rc.doorRightOpen || rc.lightLeftOpen || rc.lightRightOpen) << when;
    }
    // The power-out's first wait (7 to 12 s) ends: the enemy shows in the dark and the office
    // interface goes, four seconds before the death animation takes the play interface.
    void untilTheEnemyShowsInTheDark() {
        engine::Object& dark = game.find("GromdalDark");
        for (int i = 0; i < 13 * 60 && !dark.activeSelf(); ++i) game.runtime.frame(app_test::kDt);
        ASSERT_TRUE(dark.activeSelf());
    }
    static std::shared_ptr<engine::Store> nightTwo() {
        std::shared_ptr<engine::Store> s(engine::Store::openInMemory());
        meta::saved::setLevel(*s, 2);
        return s;
    }
    Game game{1, nightTwo()};
};

class PowerOutPress : public PowerOut, public testing::WithParamInterface<Press> {};

TEST_P(PowerOutPress, IsRefusedAloudWhileTheControlsShowAndOnceTheyHaveGone) {
    ASSERT_TRUE(game.find(GetParam().control).activeInHierarchy());
    expectRefused(GetParam().key, "with the controls still shown");
    untilTheEnemyShowsInTheDark();
    ASSERT_FALSE(game.find(GetParam().control).activeInHierarchy());
    expectRefused(GetParam().key, "with the controls gone");
}

INSTANTIATE_TEST_SUITE_P(Keys, PowerOutPress, testing::ValuesIn(kPresses),
                         [](const auto& info) { return std::string(info.param.name); });

// The controller's focus and a finger reach a shown control, which refuses the same way.
TEST_F(PowerOut, FocusAndTapAreRefusedAloudToo) {
    auto* shortcut = game.find("LeftLightControl").getComponent<engine::KeyShortcut>();
    ASSERT_NE(shortcut, nullptr);
    int before = refusals(game);
    ASSERT_TRUE(shortcut->press());  // what the navigator's A does on the focused control
    shortcut->release();
    game.runSeconds(0.6);
    EXPECT_EQ(refusals(game) - before, 2);
    before = refusals(game);
    engine::Object& door = game.find("LeftDoorControl");
    const glm::vec2 at = door.getComponentInParent<engine::Canvas>(true)->canvasToScreen(
        engine::layoutRectOf(door).center(), engine::screenSize());
    engine::Input::of(game.runtime).touchDown(0, at);
    game.runtime.frame(app_test::kDt);
    engine::Input::of(game.runtime).touchUp(0, at);
    game.runSeconds(0.6);
    EXPECT_EQ(refusals(game) - before, 2);
}

// Once the power-out's death animation has taken the play interface, keys do nothing.
TEST_F(PowerOut, KeysFallSilentWithThePlayInterface) {
    untilTheEnemyShowsInTheDark();
    game.runSeconds(4.2);
    ASSERT_FALSE(game.find("TotalCanvas").activeInHierarchy());
    const int before = refusals(game);
    game.tap(Key::Q);
    game.runSeconds(0.6);
    EXPECT_EQ(refusals(game), before);
}

}  // namespace

// What outlives the end of an office night: the death sequences, the win and the
// power-out hide parts of the scene (the room, the office, the canvases, the eye), and a
// hidden object's components and routines stop. Everything that runs until the scene
// ends must therefore live outside what they hide. The shipped night 2 (Gena comes),
// menu side included.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/door_manager.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/pirozhok.h"
#include "office_night/save_manager.h"
#include "office_night/sound_stop.h"
#include "office_night/timer_shkatulka.h"
#include "scenes/office/office_scene.h"
#include "tests/meta/shipped_game.h"

namespace {

using meta_test::ShippedGame;

office::EnergyGG& clock() {
    return *office::EnergyGG::instance;
}

struct Ending {
    const char* name;
    void (*begin)(ShippedGame&);
    double seconds;  // into the sequence: past every step that hides something
};

void roamingEnemyDeath(ShippedGame&) {
    office::CCTV::instance->deathGG();
}
void windowEnemyDeath(ShippedGame&) {
    office::deathScream::instance->gena = true;
    office::deathScream::instance->death();
}
void win(ShippedGame&) {
    clock().am = 5;
    clock().timer_am = clock().speed_am;  // the next frame's clock step makes it 6
}
void powerOut(ShippedGame&) {
    clock().no_energy = true;
    clock().gameOver();
}

// The death sequences show the death screen after 3 s; the power-out's enemy in the dark
// comes after at most 12 s, the death animation 4 s later and its screen 2 s after that.
const Ending kEndings[] = {{"RoamingEnemyDeath", roamingEnemyDeath, 3.5},
                           {"WindowEnemyDeath", windowEnemyDeath, 3.5},
                           {"Win", win, 1.0},
                           {"PowerOut", powerOut, 18.5}};

class OfficeEnding : public meta_test::ShippedGameTest, public ::testing::WithParamInterface<Ending> {
  protected:
    // Night 2, started and settled; the needs and the enemy are just under way.
    void startNight(ShippedGame& game) {
        meta::saved::setLevel(game.store(), 2);
        game.start(1);
        game.runSeconds(1.0);
        ASSERT_EQ(game.scene(), 1);
    }
};

template <class T>
void expectRunning(std::vector<std::string>& stopped, const char* what) {
    const T* c = T::instance;
    if (!c)
        stopped.push_back(std::string(what) + " (gone)");
    else if (!c->isActiveAndEnabled())
        stopped.push_back(std::string(what) + " on " + c->object().name());
}

TEST_P(OfficeEnding, LeavesRunningWhatRunsUntilTheSceneEnds) {
    ShippedGame game(saveFile());
    startNight(game);
    GetParam().begin(game);
    game.runSeconds(GetParam().seconds);
    ASSERT_EQ(game.scene(), 1) << "the scene is still on its way out";

    std::vector<std::string> stopped;
    expectRunning<office::EnergyGG>(stopped, "the clock");
    expectRunning<office::SaveManager>(stopped, "the save");
    expectRunning<office::sound_Stop>(stopped, "the ambience's stop");
    expectRunning<office::deathScream>(stopped, "the death sequence");
    expectRunning<office::CCTV>(stopped, "the monitor, the enemy and the needs");
    expectRunning<office::GenaEnemy>(stopped, "Gena");
    expectRunning<office::TimerShkatulka>(stopped, "the music box");
    expectRunning<office::Pirozhok>(stopped, "the kitchen");
    for (const char* name : {"NightSystems", "OfficeMeta"})
        for (const auto& c : game.find(name).components())
            if (!c->isActiveAndEnabled() && c->enabled())
                stopped.push_back(std::string("a component of ") + name);
    for (int i = 0; i < scenes::kOfficeCameras; ++i)
        if (!game.find("Cam" + std::to_string(i)).activeInHierarchy())
            stopped.push_back("camera " + std::to_string(i));
    EXPECT_TRUE(stopped.empty()) << [&] {
        std::string s = "stopped:";
        for (const auto& n : stopped) s += "\n  " + n;
        return s;
    }();

    // And the music box does run: it keeps falling after the end, as all night.
    const float before = game.find("MusicBoxTimer").getComponent<engine::Image>()->fillAmount();
    game.runSeconds(1.0);
    EXPECT_LT(game.find("MusicBoxTimer").getComponent<engine::Image>()->fillAmount(), before);
}

INSTANTIATE_TEST_SUITE_P(Sequences, OfficeEnding, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

class OfficePowerOut : public OfficeEnding {};

// Gena at the window when the power goes: the right light refuses (she cannot be driven
// off) and at the end of her window she kills, with her own jumpscare, as on any night.
TEST_F(OfficePowerOut, GenaKillsAtTheEndOfHerWindow) {
    ShippedGame game(saveFile());
    startNight(game);
    office::GenaEnemy& gena = *office::GenaEnemy::instance;
    office::CCTV::instance->AllowAIMovement(false);  // the roaming enemy stays at the start
    for (int i = 0; i < 90 && !gena.genaWaiting; ++i) game.runSeconds(1.0);
    ASSERT_TRUE(gena.genaWaiting);
    game.runSeconds(gena.timeWaitWindow - 5.0);
    powerOut(game);
    auto& rightLight = *game.find("RightLightButton").getComponent<office::DoorManager>();
    for (int i = 0; i < 3; ++i) {
        rightLight.pointerDown();
        game.runSeconds(0.7);
    }
    EXPECT_EQ(gena.hpGena, office::GenaEnemy::kFullHp) << "the refused light does not hit her";
    game.runSeconds(3.5);
    ASSERT_TRUE(office::deathScream::instance->dying()) << "she kills within the power-out's first wait";
    EXPECT_TRUE(game.find("Jumpscare" + std::to_string(office::deathScream::kGenaScreamer)).activeSelf());
    EXPECT_EQ(meta::saved::deathCount(game.store()), 1);
}

}  // namespace

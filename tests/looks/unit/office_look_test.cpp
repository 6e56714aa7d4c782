// The office's look follows the real night, played through its keys: the doors swing
// and the lights come on with their buttons, the monitor shows the chosen camera, the
// enemy shows where the night puts him, Gena at the window, the jumpscare lunges.
#include "looks/office/office_look.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game_fixture.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/gena_enemy.h"
#include "office_night/pirozhok.h"
#include "office_night/room_controls.h"

namespace {

using app_test::Game;
using engine::Key;

looks::OfficeLook& lookOf(Game& g) {
    return *g.find("OfficeLook").getComponent<looks::OfficeLook>();
}
// How far the door panel reaches into its corridor (+Z): 0 shut, about 1 wide open.
float swungOpen(const engine::Ref<engine::Object>& hinge) {
    return (hinge->transform().localRotation() * glm::vec3(1.f, 0.f, 0.f)).z;
}

TEST(OfficeLook, DoorsAndLightsFollowTheirKeys) {
    Game game(3);
    game.runSeconds(0.5);
    looks::OfficeLook& look = lookOf(game);
    EXPECT_GT(swungOpen(look.leftHinge), 0.95f) << "open at dusk";

    game.tap(Key::Q);
    EXPECT_TRUE(office::RoomControls::instance->doorLeftOpen) << "the night's own flag: shut";
    EXPECT_TRUE(look.leftDoorShut);
    EXPECT_GT(swungOpen(look.leftHinge), 0.5f) << "swinging, not snapped";
    game.runSeconds(0.45);
    EXPECT_NEAR(swungOpen(look.leftHinge), 0.f, 0.01f);
    EXPECT_FALSE(look.rightDoorShut);

    // A light button lights its side for half a second (the night's second press).
    game.tap(Key::A);
    EXPECT_TRUE(look.leftLightOn);
    EXPECT_TRUE(look.leftLight->enabled());
    game.runSeconds(0.7);
    EXPECT_FALSE(look.leftLightOn);
    EXPECT_FALSE(look.leftLight->enabled());

    game.runSeconds(0.5);  // past the door's change lock
    game.tap(Key::Q);
    game.runSeconds(0.45);
    EXPECT_FALSE(look.leftDoorShut);
    EXPECT_GT(swungOpen(look.leftHinge), 0.95f);
}

TEST(OfficeLook, HoldingShiftHidesUnderTheDeskUntilReleased) {
    Game game(3);
    game.runSeconds(0.5);
    looks::OfficeLook& look = lookOf(game);
    const float standing = look.eye->transform().localPosition().y;
    engine::Input& in = engine::Input::of(game.runtime);
    in.pressKey(Key::LeftShift);
    game.runSeconds(0.5);
    EXPECT_TRUE(office::CCTV::instance->isHideGG) << "the night's own hiding flag";
    EXPECT_TRUE(look.hiding);
    EXPECT_LT(look.eye->transform().localPosition().y, standing - 0.4f) << "ducked";
    in.releaseKey(Key::LeftShift);
    game.runSeconds(0.5);
    EXPECT_FALSE(office::CCTV::instance->isHideGG);
    EXPECT_NEAR(look.eye->transform().localPosition().y, standing, 0.01f);
}

TEST(OfficeLook, TheMonitorShowsTheChosenCameraAndTheEnemyWhereTheNightPutsHim) {
    Game game(3);
    game.runSeconds(0.5);
    looks::OfficeLook& look = lookOf(game);
    ASSERT_EQ(look.houseCameras.size(), 9u);
    EXPECT_TRUE(look.tvCamera->enabled()) << "the TV set shows the camera while the monitor is down";
    EXPECT_FALSE(look.monitorFeed->activeSelf());

    game.tap(Key::Up);
    game.runSeconds(2.0);
    EXPECT_TRUE(look.monitorUp);
    EXPECT_TRUE(look.monitorFeed->activeSelf());
    EXPECT_FALSE(look.tvCamera->enabled());
    game.tap(Key::Num5);
    game.runSeconds(0.5);
    EXPECT_EQ(look.selectedCamera, 5);
    EXPECT_TRUE(look.houseCameras[5]->enabled()) << "the night switched its camera";
    EXPECT_EQ(look.monitorLabel->text, "CAM 5");

    // The enemy's figure at a camera is the night's object; the look hangs a model on it.
    office::CCTV& tv = *office::CCTV::instance;
    tv.GromdalPosition(5);
    game.runtime.frame(app_test::kDt);
    const engine::Object& atFive = game.find("Cam5Gromdal");
    EXPECT_TRUE(atFive.activeInHierarchy());
    ASSERT_NE(atFive.findChild("GromdalFigure"), nullptr);
    // His model, walking the walk the night drew for him on the figure's own animator.
    const auto* model = atFive.findChild("GromdalFigure")->getComponent<engine::Model>();
    ASSERT_TRUE(model && model->loaded());
    const std::string walk = atFive.getComponent<engine::Animator>()->currentState();
    EXPECT_EQ(walk.rfind("Walk", 0), 0u) << walk;
    const auto step = model->skin()->version;
    game.runSeconds(0.2);
    EXPECT_GT(model->skin()->version, step) << "walking";

    game.tap(Key::Down);
    game.runSeconds(1.0);
    EXPECT_FALSE(look.monitorUp);
    EXPECT_TRUE(look.tvCamera->enabled());
}

// The kitchen's close-up is the station the player is at, whose panel the interface
// shows: the block while chopping, the table once shaping starts beside it (the block's
// STOVE key is then refused), the block again when the batch goes into the stove.
TEST(OfficeLook, TheKitchenCloseUpIsTheStationWhosePanelShows) {
    Game game(3);
    game.runSeconds(0.5);
    looks::OfficeLook& look = lookOf(game);
    const auto* kitchen = office::Pirozhok::instance;
    game.tap(Key::Left);  // the chopping block
    game.runSeconds(0.5);
    game.tap(Key::C);
    game.runSeconds(1.5);
    EXPECT_EQ(look.closeUp, looks::CloseUp::Block);
    game.tap(Key::Left);  // on to the kitchen
    game.runSeconds(0.5);
    game.tap(Key::K);
    game.runSeconds(1.5);
    ASSERT_TRUE(kitchen->rubka && kitchen->lepka);
    EXPECT_EQ(look.closeUp, looks::CloseUp::Table);
    game.tap(Key::O);
    EXPECT_TRUE(kitchen->rubka) << "the block's STOVE is not on the screen";
    game.tap(Key::B);
    EXPECT_FALSE(kitchen->lepka) << "the table's BAKE is";
    EXPECT_EQ(look.closeUp, looks::CloseUp::Block);
}

TEST(OfficeLook, VisitorsAndTheJumpscare) {
    Game game(3);
    game.runSeconds(0.5);
    looks::OfficeLook& look = lookOf(game);
    office::GenaEnemy::instance->gena->setActive(true);
    office::CCTV::instance->gromdalAtDoors[1]->setActive(true);
    game.runtime.frame(app_test::kDt);
    EXPECT_TRUE(look.genaFigure->activeSelf());
    EXPECT_TRUE(look.rightDoorFigure->activeSelf());
    EXPECT_FALSE(look.leftDoorFigure->activeSelf());

    // At the door he leans in, from the start each time he comes.
    auto* leaning = look.rightDoorFigure->getComponent<engine::Animator>();
    ASSERT_TRUE(leaning);
    EXPECT_EQ(leaning->currentState(), "Lean");
    game.runSeconds(1.0);
    const float leaned = leaning->normalizedTime();
    EXPECT_GT(leaned, 0.3f);
    office::CCTV::instance->gromdalAtDoors[1]->setActive(false);
    game.runtime.frame(app_test::kDt);
    office::CCTV::instance->gromdalAtDoors[1]->setActive(true);
    game.runtime.frame(app_test::kDt);
    EXPECT_LT(leaning->normalizedTime(), 0.05f) << "leaning in again";

    office::deathScream::instance->death();
    game.runtime.frame(app_test::kDt);
    EXPECT_EQ(look.jumpscare, 0);
    EXPECT_TRUE(look.jumpscareCamera->enabled())
        << "the night hid the office camera; the rig shows the lunge";
    ASSERT_TRUE(look.roamerLunge.modelled);
    EXPECT_TRUE(look.genaLunge.modelled) << "her jumpscare is her model too";
    const float start = look.jumpscareRoamer->transform().localPosition().z;
    game.runSeconds(0.4);
    EXPECT_TRUE(look.jumpscareRoamer->activeSelf());
    EXPECT_LT(look.jumpscareRoamer->transform().localPosition().z, start - 1.f) << "lunges at the lens";
    EXPECT_FALSE(look.jumpscareGena->activeSelf());
    // Under a second after it began, the lunge is over: his head is just in front of the
    // lens, and held there, his pose still, for the rest of the jumpscare.
    const auto* model = look.jumpscareRoamer->getComponent<engine::Model>();
    ASSERT_TRUE(model && model->skin());
    game.runSeconds(0.5);
    const engine::Skeleton& skeleton = model->asset()->skeleton;
    const auto head = static_cast<std::size_t>(skeleton.find("Head"));
    auto headToLens = [&] {
        const glm::mat4 place = model->skin()->joints[head] * glm::inverse(skeleton.joints[head].inverseBind);
        const glm::vec3 at = glm::vec3(look.jumpscareRoamer->transform().localToWorld() * place[3]);
        return glm::distance(at, look.jumpscareRig->transform().position());
    };
    EXPECT_LT(headToLens(), 0.6f);
    game.runSeconds(0.5);  // past the clip's end, which holds the lunge's last pose
    const auto held = model->skin()->version;
    game.runSeconds(1.0);
    EXPECT_EQ(model->skin()->version, held) << "the face held";
    EXPECT_LT(headToLens(), 0.6f);
}

}  // namespace

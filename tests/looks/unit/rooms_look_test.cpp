// The rooms night's look follows the played night: every room is dressed and lit, the
// player's view takes the mood of the room it is in, the door slams with the challenge,
// the guard's figure runs with the guard and lunges at the camera at the slam.
#include "looks/rooms/rooms_look.h"

#include <gtest/gtest.h>

#include "engine/assets/model.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game_fixture.h"
#include "looks/model_figure.h"
#include "meta/scene_indices.h"
#include "rooms_night/final_room_door_challenge.h"
#include "rooms_night/room_teleport_sequence.h"

namespace {

using app_test::Game;

TEST(RoomsLook, EveryRoomIsDressedAndLitAndTheViewTakesItsMood) {
    Game game(meta::scene::roomsNight);
    game.runSeconds(0.2);
    for (int n = 1; n <= 8; ++n) {
        engine::Object& room = game.find(("Room" + std::to_string(n)).c_str());
        EXPECT_NE(room.getComponentInChildren<engine::Light>(), nullptr) << "room " << n;
        EXPECT_NE(room.findChild("RoomNumberFront"), nullptr) << "room " << n;
    }
    auto* camera = game.find("PlayerCamera").getComponent<engine::Camera>();
    const glm::vec3 firstMood = camera->ambient;
    auto* sequence = game.runtime.scene().findFirst<rooms::RoomTeleportSequence>();
    ASSERT_TRUE(sequence->TryTeleportToNextRoom(game.find("Player")));
    game.runSeconds(1.0);
    EXPECT_EQ(sequence->CurrentRoomNumber(), 2);
    EXPECT_NE(camera->ambient, firstMood) << "room 2 has a mood of its own";
}

// The door and its guard are their models: the door's night states show Open and the
// slam, the guard runs while he paces, and at the slam he lunges out of the doorway at
// the camera and ends with his face just before it.
TEST(RoomsLook, TheDoorSlamsShutAndTheGuardLungesAtTheCamera) {
    Game game(meta::scene::roomsNight);
    auto* challenge = game.runtime.scene().findFirst<rooms::FinalRoomDoorChallenge>();
    engine::Object* figure = game.find("Guard").findChild("GuardFigure");
    ASSERT_NE(figure, nullptr);
    auto* guard = figure->getComponent<engine::Animator>();
    auto* guardModel = figure->getComponent<engine::Model>();
    auto* door = game.find("DoorModel").getComponent<engine::Model>();
    ASSERT_TRUE(guard && guardModel && guardModel->loaded() && door && door->loaded() && door->skin());
    ASSERT_TRUE(challenge->StartChallenge(&game.find("Player")));
    game.runSeconds(1.0);
    const glm::vec3 guardBefore = game.find("Guard").transform().position();
    game.runSeconds(0.5);
    EXPECT_GT(glm::length(game.find("Guard").transform().position() - guardBefore), 0.5f) << "pacing";
    EXPECT_EQ(guard->currentState(), "Run");
    const auto openPose = door->skin()->joints;

    challenge->CloseDoor();
    game.runSeconds(0.1);
    EXPECT_EQ(guard->currentState(), "Lunge");
    game.runSeconds(0.6);
    float moved = 0.f;
    for (std::size_t j = 0; j < openPose.size(); ++j)
        moved = std::max(moved, glm::length(glm::vec3(door->skin()->joints[j][3] - openPose[j][3])) +
                                    glm::length(glm::vec3(door->skin()->joints[j][0] - openPose[j][0])));
    EXPECT_GT(moved, 0.5f) << "the door swung shut";
    const glm::vec3 eye = game.find("DoorRoomCamera").transform().position();
    const glm::vec3 head =
        figure->transform().transformPoint(looks::jointAtClipEnd(*guardModel, "Head", "Lunge"));
    EXPECT_LT(glm::distance(head, eye), 0.8f) << "his head ends just before the lens";
}

}  // namespace

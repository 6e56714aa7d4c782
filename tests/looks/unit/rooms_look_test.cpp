// The rooms night's look follows the played night: every room is dressed and lit, the
// player's view takes the mood of the room it is in, the door swings open and slams
// with the challenge, the guard's figure runs with the guard.
#include "looks/rooms/rooms_look.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game_fixture.h"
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

TEST(RoomsLook, TheDoorSwingsOpenForTheChallengeAndSlamsShut) {
    Game game(meta::scene::roomsNight);
    auto* challenge = game.runtime.scene().findFirst<rooms::FinalRoomDoorChallenge>();
    ASSERT_TRUE(challenge->StartChallenge(&game.find("Player")));
    game.runSeconds(1.0);
    engine::Object* hinge = game.find("DoorModel").findChild("Hinge");
    ASSERT_NE(hinge, nullptr);
    EXPECT_GT(std::fabs(glm::degrees(glm::angle(hinge->transform().localRotation()))), 60.f) << "open";
    const glm::vec3 guardBefore = game.find("Guard").transform().position();
    game.runSeconds(0.5);
    EXPECT_GT(glm::length(game.find("Guard").transform().position() - guardBefore), 0.5f) << "pacing";
    challenge->CloseDoor();
    game.runSeconds(0.2);
    EXPECT_LT(std::fabs(glm::degrees(glm::angle(hinge->transform().localRotation()))), 1.f) << "slammed";
}

}  // namespace

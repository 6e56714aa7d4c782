// Where everything of the rooms night stands, shared by the scene builder (colliders,
// triggers, spawn points) and the look (meshes, lights, colours), so the two can never
// disagree. Units: metres, degrees; Y up, +Z forward.
//
// Room n (1..8) is a box kRoomHalfWidth x 2 wide, kRoomHalfLength x 2 long and
// kRoomHeight high around its origin roomOrigin(n - 1), far enough apart that no room
// sees another. The player spawns near the back wall facing +Z; the exit doorway is
// in the middle of the front wall, with the trigger just inside it. Room 8 has the
// final door there instead, with the finish trigger in front of it. The door
// challenge's static room stands apart at kDoorRoomOrigin.
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace scenes::rooms_layout {

inline constexpr int kRoomCount = 8;
inline constexpr float kRoomSpacing = 30.f;
inline constexpr float kRoomHalfWidth = 4.f;
inline constexpr float kRoomHalfLength = 6.f;
// A jump (1.5 m) of the player's 1.75 m capsule tops out at 3.25 m: the ceiling stands
// clear of it, so no jump on the floor touches it.
inline constexpr float kRoomHeight = 3.5f;
inline constexpr float kWallThickness = 0.3f;
inline constexpr float kDoorwayHalfWidth = 0.8f;
inline constexpr float kDoorwayHeight = 2.2f;
inline constexpr float kCorridorLength = 2.f;  // behind the doorway, closed at its end

// Physics layers: ordinary (stone) ground, wooden ground, the player.
inline constexpr int kStoneLayer = 0;
inline constexpr int kWoodLayer = 9;
inline constexpr int kPlayerLayer = 8;

inline constexpr glm::vec3 roomOrigin(int index) {
    return {index * kRoomSpacing, 0.f, 0.f};
}
inline constexpr glm::vec3 kSpawnOffset{0.f, 0.02f, -4.6f};
inline constexpr glm::vec3 kExitTriggerOffset{0.f, 1.f, kRoomHalfLength - 0.35f};
inline constexpr glm::vec3 kExitTriggerSize{2.f * kDoorwayHalfWidth, 2.f, 0.5f};
inline constexpr glm::vec3 kFinishTriggerOffset{0.f, 1.f, kRoomHalfLength - 1.2f};
inline constexpr glm::vec3 kFinishTriggerSize{3.f, 2.f, 0.8f};

enum class Furniture {
    Bed,
    Wardrobe,
    Table,
    Chair,
    Shelf,
    Counter,
    Tub,
    Crate,
    Desk,
    Column,
    Cot,
    Dais,
    Plant
};

struct Piece {
    Furniture kind;
    glm::vec3 centre;  // from the room's origin; the piece stands on the floor (y of its centre)
    glm::vec3 size;
};

struct RoomStyle {
    const char* name;      // what the room is, for the look and the logs
    bool woodFloor;        // footsteps on boards
    glm::vec3 wallColour;  // linear RGB 0..1
    glm::vec3 floorColour;
    glm::vec3 lightColour;
    float lightIntensity;
    glm::vec3 furnitureColour;
    std::array<Piece, 6> pieces;  // unused slots have zero size
};

// Eight rooms told apart at a glance: their use, wall colour, light and furniture.
// Two have a low dais (0.25 m) to step onto.
inline constexpr std::array<RoomStyle, kRoomCount> kRooms{{
    {"Bedroom",
     true,
     {0.55f, 0.42f, 0.3f},
     {0.4f, 0.25f, 0.14f},
     {1.f, 0.66f, 0.35f},
     1.4f,
     {0.45f, 0.3f, 0.2f},
     {{{Furniture::Bed, {-2.5f, 0.3f, 1.5f}, {2.f, 0.6f, 2.4f}},
       {Furniture::Wardrobe, {3.3f, 1.1f, -1.f}, {1.2f, 2.2f, 0.7f}},
       {Furniture::Table, {-3.4f, 0.35f, -0.5f}, {0.6f, 0.7f, 0.6f}},
       {Furniture::Plant, {3.4f, 0.5f, 4.5f}, {0.6f, 1.f, 0.6f}}}}},
    {"Kitchen",
     false,
     {0.62f, 0.68f, 0.6f},
     {0.55f, 0.55f, 0.52f},
     {0.75f, 1.f, 0.85f},
     1.6f,
     {0.7f, 0.7f, 0.68f},
     {{{Furniture::Table, {-1.8f, 0.4f, 1.f}, {1.f, 0.8f, 1.6f}},
       {Furniture::Chair, {-1.8f, 0.45f, -0.2f}, {0.5f, 0.9f, 0.5f}},
       {Furniture::Chair, {-1.8f, 0.45f, 2.2f}, {0.5f, 0.9f, 0.5f}},
       {Furniture::Counter, {3.5f, 0.45f, 0.f}, {0.9f, 0.9f, 6.f}},
       {Furniture::Wardrobe, {-3.5f, 1.f, -2.f}, {0.8f, 2.f, 0.8f}}}}},
    {"Library",
     true,
     {0.22f, 0.32f, 0.2f},
     {0.3f, 0.18f, 0.1f},
     {0.6f, 1.f, 0.45f},
     1.2f,
     {0.35f, 0.22f, 0.12f},
     {{{Furniture::Shelf, {-3.55f, 1.2f, -1.f}, {0.7f, 2.4f, 3.5f}},
       {Furniture::Shelf, {3.55f, 1.2f, 1.f}, {0.7f, 2.4f, 3.5f}},
       {Furniture::Dais, {0.f, 0.125f, 1.5f}, {3.f, 0.25f, 2.f}},
       {Furniture::Desk, {1.05f, 0.65f, 1.5f}, {0.8f, 0.8f, 0.7f}}}}},
    {"Bathroom",
     false,
     {0.45f, 0.6f, 0.75f},
     {0.75f, 0.78f, 0.8f},
     {0.45f, 0.65f, 1.f},
     1.5f,
     {0.85f, 0.88f, 0.9f},
     {{{Furniture::Tub, {-2.9f, 0.3f, 2.f}, {1.8f, 0.6f, 3.f}},
       {Furniture::Counter, {3.4f, 0.45f, -1.5f}, {1.f, 0.9f, 1.6f}},
       {Furniture::Wardrobe, {3.5f, 1.f, 2.5f}, {0.8f, 2.f, 0.8f}}}}},
    {"Storage",
     false,
     {0.35f, 0.33f, 0.3f},
     {0.32f, 0.3f, 0.28f},
     {1.f, 0.85f, 0.4f},
     0.9f,
     {0.5f, 0.38f, 0.22f},
     {{{Furniture::Crate, {-2.8f, 0.5f, -1.f}, {1.f, 1.f, 1.f}},
       {Furniture::Crate, {-2.8f, 1.4f, -1.f}, {0.8f, 0.8f, 0.8f}},
       {Furniture::Crate, {2.6f, 0.5f, 1.5f}, {1.2f, 1.f, 1.2f}},
       {Furniture::Crate, {3.f, 0.4f, -2.5f}, {0.8f, 0.8f, 0.8f}},
       {Furniture::Dais, {0.f, 0.15f, 0.5f}, {2.4f, 0.3f, 1.5f}}}}},
    {"Nursery",
     true,
     {0.75f, 0.45f, 0.55f},
     {0.5f, 0.32f, 0.2f},
     {1.f, 0.35f, 0.45f},
     1.3f,
     {0.85f, 0.75f, 0.55f},
     {{{Furniture::Cot, {-2.7f, 0.45f, 0.5f}, {1.6f, 0.9f, 1.f}},
       {Furniture::Crate, {2.8f, 0.3f, -1.5f}, {0.6f, 0.6f, 0.6f}},
       {Furniture::Crate, {3.f, 0.25f, 2.f}, {0.5f, 0.5f, 0.5f}},
       {Furniture::Wardrobe, {3.4f, 0.9f, 0.2f}, {0.8f, 1.8f, 0.7f}}}}},
    {"Office",
     false,
     {0.4f, 0.42f, 0.5f},
     {0.2f, 0.22f, 0.28f},
     {0.8f, 0.88f, 1.f},
     1.5f,
     {0.3f, 0.3f, 0.32f},
     {{{Furniture::Desk, {-2.5f, 0.4f, 0.f}, {1.6f, 0.8f, 0.8f}},
       {Furniture::Desk, {2.5f, 0.4f, 2.f}, {1.6f, 0.8f, 0.8f}},
       {Furniture::Chair, {-2.5f, 0.45f, -0.8f}, {0.5f, 0.9f, 0.5f}},
       {Furniture::Wardrobe, {3.5f, 0.7f, -2.5f}, {0.8f, 1.4f, 1.f}},
       {Furniture::Plant, {-3.4f, 0.5f, 4.5f}, {0.6f, 1.f, 0.6f}}}}},
    {"Hall",
     false,
     {0.3f, 0.1f, 0.1f},
     {0.22f, 0.2f, 0.2f},
     {1.f, 0.2f, 0.15f},
     1.2f,
     {0.25f, 0.22f, 0.22f},
     {{{Furniture::Column, {-2.5f, kRoomHeight / 2, -1.5f}, {0.6f, kRoomHeight, 0.6f}},
       {Furniture::Column, {2.5f, kRoomHeight / 2, -1.5f}, {0.6f, kRoomHeight, 0.6f}},
       {Furniture::Column, {-2.5f, kRoomHeight / 2, 2.5f}, {0.6f, kRoomHeight, 0.6f}},
       {Furniture::Column, {2.5f, kRoomHeight / 2, 2.5f}, {0.6f, kRoomHeight, 0.6f}}}}},
}};

// The door challenge's room: the camera looks at the door across the pie's table; the
// guard paces behind the door (between the two waypoints) and steps into the doorway
// on a slam.
inline constexpr glm::vec3 kDoorRoomOrigin{0.f, 0.f, 300.f};
inline constexpr glm::vec3 kDoorRoomCamera{0.f, 1.55f, -3.2f};  // from the door room's origin
inline constexpr glm::vec3 kDoorPosition{0.f, 0.f, 1.f};        // the hinge side's foot, door 1.2 x 2.2
inline constexpr glm::vec3 kGuardWaypointA{-2.2f, 0.f, 3.2f};
inline constexpr glm::vec3 kGuardWaypointB{2.2f, 0.f, 3.2f};
inline constexpr glm::vec3 kGuardStandPoint{0.f, 0.f, 1.6f};
inline constexpr glm::vec3 kPieAtZero{-0.9f, 0.95f, -1.9f};
inline constexpr glm::vec3 kPieAtFull{0.f, 1.05f, 0.6f};

}  // namespace scenes::rooms_layout

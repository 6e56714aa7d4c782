// What the rooms night's trigger volumes share: making their own collider a trigger
// when they wake, and the tagged-player lookup (from whatever touched the volume,
// walk up through its parents, its own object first, to the first object carrying
// the tag; nullptr when there is none).
#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace rooms {

inline constexpr const char* kPlayerTag = "Player";

engine::Object* findTaggedSelfOrAncestor(engine::Object& start, std::string_view tag);

// Makes the object's collider a trigger, rebuilding it if it is already in the world;
// without a collider logs that the volume can never be entered. component names the
// caller in that line.
void makeOwnColliderATrigger(engine::Object& owner, const char* component);

}  // namespace rooms

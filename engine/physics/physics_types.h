// Plain values the physics layer hands to game code: layer masks, query options,
// cast hits, contact reports and the character mover's collision flags.
//
// Pointers inside a RaycastHit or a Collision are valid for the frame they were
// produced in only (colliders may be destroyed at the end of the frame); keep a
// Ref<Collider> or Ref<Object> to hold on to one longer.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>

namespace engine {

class Collider;
class Object;

// One bit per object layer (0..31).
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask kNoLayers = 0u;
constexpr LayerMask layerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

// Whether a query reports trigger volumes. Game checks (ground, walls) ignore them.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};  // points away from the hit surface, towards the caster
    float distance = 0.f;   // metres along the cast from its origin
    Object* object() const;
};

// An axis-aligned box in world space: centre and half sizes, metres.
struct Bounds {
    glm::vec3 center{0.f};
    glm::vec3 extents{0.f};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
};

// A contact between two solid (non-trigger) colliders, as seen by one of them.
struct Collision {
    Collider* collider = nullptr;  // the other collider
    glm::vec3 point{0.f};          // one contact point, world space
    glm::vec3 normal{0.f};         // from the other collider towards this one
    glm::vec3 relativeVelocity{0.f};
    Object* object() const;
};

// Which sides of the character capsule touched something during the last move.
enum CollisionFlags : std::uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

}  // namespace engine

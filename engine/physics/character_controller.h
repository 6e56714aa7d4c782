// A capsule character mover: an upright capsule that moves only when told to, by
// move(displacement), colliding with and sliding along solid colliders. It does not
// fall by itself; the caller adds gravity to the displacement.
//
// Contract of move():
// - Collide and slide: the capsule stops at a surface (keeping skinWidth away from it)
//   and the rest of the displacement continues along it.
// - Steps up to stepOffset metres high are climbed while grounded; higher ones block.
// - Surfaces steeper than slopeLimit degrees act as walls: the capsule cannot climb
//   them, and it slides down them when falling.
// - Returns (and keeps) the collision flags of this move: Sides, Above, Below.
//   isGrounded() is whether the last move touched walkable ground below.
// - velocity() is the last move's displacement divided by the frame's scaled time.
// Triggers are never blocking; the capsule takes part in trigger reports as a body.
//
// Units: metres and degrees. The capsule stays upright whatever the object's
// rotation; center is an offset in world axes scaled by the object's scale.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine {

class CharacterController : public Collider {
  public:
    // Tuning; out-of-range values are clamped (with a log line) when the mover is enabled.
    float radius = 0.5f;             // > 0
    float height = 2.f;              // full length, >= 2 * radius
    float slopeLimit = 45.f;         // degrees, 0..90
    float stepOffset = 0.3f;         // metres, 0..height
    float skinWidth = 0.08f;         // metres, 0.0001..radius
    float minMoveDistance = 0.001f;  // moves shorter than this are skipped, >= 0
    LayerMask collisionMask = kAllLayers;

    std::uint8_t move(const glm::vec3& displacement);
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    std::uint8_t collisionFlags() const { return flags_; }
    glm::vec3 velocity() const { return velocity_; }

    void onEnable() override;
    bool isBody() const override { return true; }

  protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
    bool forcesKinematic() const override { return true; }
    bool keepsUpright() const override { return true; }

  private:
    void validate();
    glm::vec3 recover(glm::vec3 centre) const;
    bool sweep(const glm::vec3& from, const glm::vec3& motion, float& distance, glm::vec3& normal,
               glm::vec3* point = nullptr) const;
    bool walkableUnder(const glm::vec3& centre, const glm::vec3& contact) const;
    glm::vec3 slideHorizontal(glm::vec3 centre, glm::vec3 motion, float footY, std::uint8_t& flags) const;
    glm::vec3 moveDown(glm::vec3 centre, float distance, float footY, std::uint8_t& flags,
                       bool& steepLanding) const;

    std::uint8_t flags_ = CollisionNone;
    glm::vec3 velocity_{0.f};
    float builtRadius_ = 0.5f;
    float builtHalfHeight_ = 1.f;
};

}  // namespace engine

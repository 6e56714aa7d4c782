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

#include <array>
#include <cstdint>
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
    // Places the object at the move's end and keeps its flags and velocity.
    std::uint8_t finishMove(const glm::vec3& start, const glm::vec3& end, std::uint8_t flags);

    // The last move, kept so that the same move from the same place, in a world where
    // nothing changed since (PhysicsWorld::changes, Object::layerChanges), ends where it
    // ended without asking the world again: a hero standing still asks it every frame.
    struct LastMove {
        bool kept = false;
        glm::vec3 start{0.f}, displacement{0.f};
        std::array<float, 5> tuning{};  // slopeLimit, stepOffset, skinWidth, built radius and half height
        LayerMask mask = 0;
        std::uint8_t flagsBefore = 0;
        std::uint64_t changes = 0, layers = 0;
        glm::vec3 end{0.f};
        std::uint8_t flags = 0;
    };
    std::array<float, 5> tuning() const { return {slopeLimit, stepOffset, skinWidth, builtRadius_, builtHalfHeight_}; }
    LastMove last_;
    std::uint8_t flags_ = CollisionNone;
    glm::vec3 velocity_{0.f};
    float builtRadius_ = 0.5f;
    float builtHalfHeight_ = 1.f;
};

}  // namespace engine

// Colliders: the shapes an object occupies in the physics world. Box, sphere and
// capsule colliders may be static, kinematic or dynamic (see Rigidbody); a mesh
// collider is always static.
//
// A collider without a Rigidbody on its object is static: it follows its object
// when the object is moved by code, but nothing pushes it. Set the shape fields
// (size, radius, center...) before the collider is enabled; a change later takes
// effect at the next enable. The shape is scaled by the object's scale when it is
// built (spheres and capsules by the largest axis).
//
// isTrigger makes a volume that reports enter / exit instead of blocking.
//
// Friction: a contact between two colliders rubs with the product of their
// coefficients (Bullet's rule), so a collider of friction 0 slides on everything.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/physics/physics_types.h"

class btCollisionShape;
class btRigidBody;
class btTriangleMesh;

namespace engine {

class PhysicsWorld;
class Rigidbody;

enum class BodyKind { Static, Kinematic, Dynamic };

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.f};  // local offset of the shape from the object's position

    // The Rigidbody on the same object, if any.
    Rigidbody* attachedRigidbody() const;
    BodyKind kind() const;
    // True while the collider is in a physics world (enabled on an active object).
    bool registered() const { return world_ != nullptr; }
    // The world-space box around the shape where its object stands now (a zero-size
    // box at the object when the collider is not in the world).
    Bounds bounds() const;

    // Sliding friction coefficient, at least 0; 0.5 unless set. Takes effect at once.
    float friction() const { return friction_; }
    void setFriction(float coefficient);

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Used by the physics layer.
    btRigidBody* bulletBody() const { return body_.get(); }
    // A body takes part in trigger reports: a Rigidbody or a character mover.
    virtual bool isBody() const;
    // Pose of the shape in the world from the object's transform (centre applied).
    void shapePose(glm::vec3& position, glm::quat& rotation) const;

  protected:
    Collider();
    virtual std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) = 0;
    // Kinematic without a Rigidbody (the character mover).
    virtual bool forcesKinematic() const { return false; }
    // Placed upright whatever the object's rotation (the character mover).
    virtual bool keepsUpright() const { return false; }
    // Leaves the world; with notify, pairs it was in report their exits.
    void release(bool notify = true);
    void pushPoseToBody();
    PhysicsWorld* physicsWorld() const { return world_; }

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    void build();

    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsWorld* world_ = nullptr;
    glm::vec3 syncedPosition_{0.f};  // the object's pose when last written to or from the body
    glm::quat syncedRotation_{1.f, 0.f, 0.f, 0.f};
    std::uint64_t poseCheckedAt_ = 0;  // Transform::clock() when the pose was last compared with the synced one
    float friction_ = 0.5f;
    // A dynamic body's pose as last written back to its object (the Bullet transform's
    // 16 floats), the centre it was written with and Transform::clock() just after.
    std::array<float, 16> writtenBodyPose_{};
    // A static or kinematic body's pose as last placed from its object (the same 16 floats).
    std::array<float, 16> placedBodyPose_{};
    glm::vec3 writtenCenter_{0.f};
    std::uint64_t writtenAt_ = 0;
    BodyKind builtKind_ = BodyKind::Static;
    // Its place in the world's order of additions: contacts and trigger overlaps are
    // told in this order, the same on every run (addresses differ from run to run).
    std::uint64_t worldOrder_ = 0;
    mutable Ref<Rigidbody> rigidbody_;  // the body last found by attachedRigidbody()
};

class BoxCollider : public Collider {
  public:
    glm::vec3 size{1.f};  // full extents, metres
  protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

  protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
};

// Upright capsule along the object's Y axis; height is the full length, at least 2 radius.
class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.f;

  protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;
};

// Static triangle mesh in the object's local space; three indices per triangle.
// Out-of-range indices and incomplete triangles are dropped with a log line.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    bool isBody() const override { return false; }

  protected:
    std::unique_ptr<btCollisionShape> createShape(const glm::vec3& scale) override;

  private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

}  // namespace engine

// Forward declarations of engine/physics/: the physics world, colliders, bodies and the
// character mover. Include this instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

class CharacterController;
class Collider;
class BoxCollider;
class SphereCollider;
class CapsuleCollider;
class MeshCollider;
struct RaycastHit;
struct Collision;
class PhysicsWorld;
class Rigidbody;

}  // namespace engine

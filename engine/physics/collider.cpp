/*
 * Turns a collider component into a Bullet rigid body and keeps that body placed where its object
 * is. Enabling builds shape, body and world registration in that order, and disabling or
 * destroying undoes them in reverse. The derived colliders differ here mainly in createShape,
 * which bakes the object's scale into the shape. Body and bounds both take their placement from
 * shapePose, so centre offset and upright handling stay the same for each.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
using physics_detail::toBt;

Object* RaycastHit::object() const {
    return collider ? &collider->object() : nullptr;
}
Object* Collision::object() const {
    return collider ? &collider->object() : nullptr;
}

namespace {
float largestAxis(const glm::vec3& s) {
    return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}
}  // namespace

Collider::Collider() = default;
Collider::~Collider() {
    release(/*notify=*/false);
}

// The lookup is cached in rigidbody_ and repeated once the cached one is gone or about to be
// destroyed. While none is found, every call searches again, so a rigidbody added later is picked
// up.
Rigidbody* Collider::attachedRigidbody() const {
    // As Rigidbody::collider: the first one found stays the first until it goes.
    if (Rigidbody* r = rigidbody_.get(); r && !r->destroyPending()) return r;
    Rigidbody* r = getComponent<Rigidbody>();
    rigidbody_ = r;
    return r;
}

BodyKind Collider::kind() const {
    if (forcesKinematic()) return BodyKind::Kinematic;
    const Rigidbody* rb = attachedRigidbody();
    if (!rb) return BodyKind::Static;
    return rb->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
}

bool Collider::isBody() const {
    return forcesKinematic() || attachedRigidbody() != nullptr;
}

// The offset is scaled first and then rotated. With center (0,1,0), scale 2 and a quarter turn
// about z, it becomes (-2,0,0); an upright collider keeps (0,2,0).
void Collider::shapePose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    if (keepsUpright()) {
        rotation = glm::quat(1.f, 0.f, 0.f, 0.f);
        position = t.position() + center * t.lossyScale();
    } else {
        rotation = t.rotation();
        position = t.position() + rotation * (center * t.lossyScale());
    }
}

void Collider::onEnable() {
    build();
}
void Collider::onDisable() {
    release();
}
void Collider::onDestroy() {
    release();
}

void Collider::build() {
    release();
    const glm::vec3 scale = transform().lossyScale();
    shape_ = createShape(scale);
    // No shape means no body and no world: release() has already cleared both, so later pose
    // pushes return at once and bounds() gives a point.
    if (!shape_) return;
    BodyKind k = kind();
    if (k == BodyKind::Dynamic && !shape_->isConvex()) {
        log::warn("object '", object().name(), "': a mesh collider cannot be dynamic; it stays static");
        k = BodyKind::Static;
    }
    // What the body really was built as; it differs from kind() for a mesh forced to static above.
    builtKind_ = k;
    const Rigidbody* rb = attachedRigidbody();
    // Dynamic is only reported with a rigidbody present, so rb is not null here. Bullet takes mass
    // 0 as immovable.
    const float mass = k == BodyKind::Dynamic ? rb->mass() : 0.f;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.f) shape_->calculateLocalInertia(mass, inertia);
    // Spelled out: the aggregate form of the construction info does not compile under C++20.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape_.get(), inertia);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setFriction(friction_);
    int flags = body_->getCollisionFlags();
    if (k == BodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    // Overlaps are still detected, but nothing is pushed apart.
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body_->setCollisionFlags(flags);
    // Kinematic bodies are moved by code, which the simulation cannot see coming: they
    // never sleep. Dynamic bodies sleep once settled (their pairs, and so their trigger
    // and contact state, are kept while asleep) and wake when moved or pushed.
    if (k == BodyKind::Kinematic) body_->setActivationState(DISABLE_DEACTIVATION);
    // Posed before it joins the world. As world_ is still null, this call neither reports a move
    // nor refreshes bounds in the world.
    pushPoseToBody();
    world_ = &PhysicsWorld::of(scene().runtime());
    world_->add(*this);
    // Must follow add(): Bullet gives a body the world's gravity when it is added, which would
    // overwrite a zero set earlier.
    if (k == BodyKind::Dynamic) {
        if (!rb->useGravity()) body_->setGravity(btVector3(0, 0, 0));
        body_->setLinearVelocity(toBt(rb->pendingVelocity_));
        body_->setAngularVelocity(toBt(rb->pendingAngular_));
        if (rb->freezeRotation()) body_->setAngularFactor(0.f);
    }
}

void Collider::setFriction(float coefficient) {
    // Written as a negation so that NaN is caught too.
    if (!(coefficient >= 0.f)) {
        log::warn("object '", object().name(), "': collider friction ", coefficient,
                  " must be at least 0; using 0");
        coefficient = 0.f;
    }
    friction_ = coefficient;
    if (body_) body_->setFriction(coefficient);
}

Bounds Collider::bounds() const {
    glm::vec3 p;
    glm::quat q;
    shapePose(p, q);
    if (!shape_) return Bounds{.center = p, .extents = glm::vec3(0.f)};
    btVector3 lo, hi;
    shape_->getAabb(toBt(p, q), lo, hi);
    const glm::vec3 a = physics_detail::toGlm(lo), b = physics_detail::toGlm(hi);
    return Bounds{.center = (a + b) * 0.5f, .extents = glm::max((b - a) * 0.5f, glm::vec3(0.f))};
}

// Can be called repeatedly: each pointer is null after the first pass, so disable followed by
// destroy does the work once.
void Collider::release(bool notify) {
    // Cleared first: an exit callback that disables this collider again finds it gone.
    // Events only while the scene runs; a destructor tears down silently.
    if (PhysicsWorld* w = std::exchange(world_, nullptr)) w->remove(*this, notify);
    // The body holds a raw pointer to the shape, so it goes first, and only after the world has
    // let go of it.
    body_.reset();
    shape_.reset();
}

void Collider::pushPoseToBody() {
    if (!body_) return;
    glm::vec3 p;
    glm::quat q;
    shapePose(p, q);
    const btTransform pose = toBt(p, q);
    // A body placed where it already was changes nothing a query can see; a dynamic
    // body may have moved in a step since it was last placed.
    static_assert(sizeof(btTransform) == sizeof(placedBodyPose_));
    if (world_ && (builtKind_ == BodyKind::Dynamic || std::memcmp(&pose, placedBodyPose_.data(), sizeof pose) != 0))
        world_->bodyMoved();
    // Kept as raw bytes for the comparison above, which is therefore exact: even a change from 0
    // to -0 counts as a move.
    std::memcpy(placedBodyPose_.data(), &pose, sizeof pose);
    body_->setWorldTransform(pose);
    // Bullet keeps a second pose for interpolation; setting both makes this a jump instead of a
    // motion from the old place.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    if (builtKind_ == BodyKind::Dynamic) body_->activate(true);
    // The step refreshes the bounds of active bodies only (see PhysicsWorld).
    if (world_ && !body_->isActive()) world_->bullet().world.updateSingleAabb(body_.get());
    // The object's own pose, without the centre offset that shapePose adds.
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(const glm::vec3& scale) {
    // Mirrored scales are made positive: size (2,1,1) with scale (-1,2,1) gives half extents
    // (1,1,0.5).
    glm::vec3 half = glm::abs(size * scale) * 0.5f;
    if (half.x <= 0.f || half.y <= 0.f || half.z <= 0.f) {
        log::warn("object '", object().name(), "': box collider size must be above 0; using 0.01 m");
        half = glm::max(half, glm::vec3(0.005f));
    }
    return std::make_unique<btBoxShape>(toBt(half));
}

std::unique_ptr<btCollisionShape> SphereCollider::createShape(const glm::vec3& scale) {
    // A sphere cannot stretch, so the largest axis wins: radius 0.5 with scale (1,-3,2) gives 1.5.
    float r = radius * largestAxis(scale);
    if (!(r > 0.f)) {
        log::warn("object '", object().name(), "': sphere collider radius must be above 0; using 0.01 m");
        r = 0.01f;
    }
    return std::make_unique<btSphereShape>(r);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(const glm::vec3& scale) {
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    float h = height * std::fabs(scale.y);
    if (!(r > 0.f)) {
        log::warn("object '", object().name(), "': capsule collider radius must be above 0; using 0.01 m");
        r = 0.01f;
    }
    // A capsule shorter than its two caps becomes a sphere. Bullet wants only the length between
    // the cap centres: radius 0.5, height 2 and scale (1,3,2) give r = 1, h = 6 and a length of 4.
    if (h < 2.f * r) h = 2.f * r;
    return std::make_unique<btCapsuleShape>(r, h - 2.f * r);
}

MeshCollider::MeshCollider() = default;
// The base destructor's release would come too late, since mesh_ is destroyed before it runs.
MeshCollider::~MeshCollider() {
    // The shape refers to the mesh: drop the body before the mesh goes.
    release(/*notify=*/false);
}

std::unique_ptr<btCollisionShape> MeshCollider::createShape(const glm::vec3& scale) {
    // Replacing the old mesh needs its shape gone already, which build() ensures by releasing
    // first.
    mesh_ = std::make_unique<btTriangleMesh>();
    const int n = static_cast<int>(vertices.size());
    int dropped = 0;
    // Adding to i instead of subtracting from size() avoids unsigned wraparound on an empty list.
    // Eight indices give two triangles and two stray ones.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) {
            ++dropped;
            continue;
        }
        mesh_->addTriangle(toBt(vertices[a] * scale), toBt(vertices[b] * scale), toBt(vertices[c] * scale));
    }
    if (dropped > 0 || indices.size() % 3 != 0)
        log::warn("object '", object().name(), "': mesh collider has ", dropped,
                  " triangles with indices out of range and ", indices.size() % 3, " stray indices; dropped");
    if (mesh_->getNumTriangles() == 0) {
        log::warn("object '", object().name(), "': mesh collider has no triangles; it collides with nothing");
        mesh_.reset();
        return nullptr;
    }
    // The shape only refers to mesh_, which must outlive it.
    return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace engine

#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/capsule_box_sweep.h"

namespace engine {
using physics_detail::colliderOf;
using physics_detail::querySees;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

using physics_detail::AxisBox;
using physics_detail::BoxSweep;
using physics_detail::BoxSweepHit;
using physics_detail::UprightCapsule;

// A static box collider standing square to the world axes, which the mover settles in
// closed form where it can (see capsule_box_sweep.h); false for every other collider.
bool staticAxisBox(const btCollisionObject* o, AxisBox& box) {
    if (!o->isStaticObject() || o->getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const btMatrix3x3& m = o->getWorldTransform().getBasis();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (m[r][c] != (r == c ? 1.f : 0.f)) return false;
    box.centre = toGlm(o->getWorldTransform().getOrigin());
    box.half = toGlm(static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin());
    return true;
}

// Closest solid hit that opposes the motion; surfaces the capsule moves away from or
// along (the ground under a walking capsule) never stop it.
// Static axis-aligned boxes the closed form settles are kept out of Bullet's narrow phase;
// their nearest hit is kept in `box` and weighed against Bullet's afterwards.
struct MoverSweep : btCollisionWorld::ClosestConvexResultCallback {
    MoverSweep(const btVector3& from, const btVector3& to, const btCollisionObject* s, LayerMask m,
               const UprightCapsule& c)
        : ClosestConvexResultCallback(from, to), self(s), mask(m), direction((to - from).normalized()),
          capsule(c), length((to - from).length()) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !querySees(colliderOf(o), mask, QueryTriggers::Ignore)) return false;
        AxisBox b;
        if (!staticAxisBox(o, b)) return true;
        BoxSweepHit h;
        switch (physics_detail::sweepUprightCapsule(capsule, toGlm(direction), length, b, h)) {
            case BoxSweep::General: return true;
            case BoxSweep::Clear: return false;
            case BoxSweep::Hit:
                if (h.fraction < box.fraction) {
                    box = h;
                    boxHit = true;
                }
                return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace
                                ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(direction) >= -1e-4f) return 1;
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    const btCollisionObject* self;
    LayerMask mask;
    btVector3 direction;
    UprightCapsule capsule;
    float length;
    mutable BoxSweepHit box;
    mutable bool boxHit = false;
};

// The deepest penetration of the capsule into a solid collider, as a push out.
// Static axis-aligned boxes the capsule is certainly apart from are not asked.
struct Penetration : btCollisionWorld::ContactResultCallback {
    Penetration(const btCollisionObject* s, LayerMask m, const UprightCapsule& c) : self(s), mask(m), capsule(c) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (o == self || !querySees(colliderOf(o), mask, QueryTriggers::Ignore)) return false;
        AxisBox b;
        return !staticAxisBox(o, b) || !physics_detail::uprightCapsuleClearOf(capsule, b);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float d = cp.getDistance();
        if (d < deepest) {
            deepest = d;
            // Bullet's normal points from B towards A.
            push = (a->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB) * -d;
        }
        return 0;
    }
    const btCollisionObject* self;
    LayerMask mask;
    UprightCapsule capsule;
    float deepest = -1e-4f;
    btVector3 push{0, 0, 0};
};

}  // namespace

void CharacterController::validate() {
    auto clampField = [this](float& v, float lo, float hi, const char* field) {
        const float c = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
        if (c != v) {
            log::warn("object '", object().name(), "': character mover ", field, " ", v, " is outside ", lo,
                      "..", hi, "; using ", c);
            v = c;
        }
    };
    clampField(radius, 0.01f, 1e4f, "radius");
    clampField(height, 2.f * radius, 1e4f, "height");
    clampField(slopeLimit, 0.f, 90.f, "slopeLimit");
    clampField(stepOffset, 0.f, height, "stepOffset");
    clampField(skinWidth, 0.0001f, radius, "skinWidth");
    clampField(minMoveDistance, 0.f, 1e4f, "minMoveDistance");
}

void CharacterController::onEnable() {
    validate();
    Collider::onEnable();
}

std::unique_ptr<btCollisionShape> CharacterController::createShape(const glm::vec3& scale) {
    builtRadius_ = radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
    const float h = std::max(height * std::fabs(scale.y), 2.f * builtRadius_);
    builtHalfHeight_ = h * 0.5f;
    return std::make_unique<btCapsuleShape>(builtRadius_, h - 2.f * builtRadius_);
}

bool CharacterController::sweep(const glm::vec3& from, const glm::vec3& motion, float& distance,
                                glm::vec3& normal, glm::vec3* point) const {
    const float len = glm::length(motion);
    if (len < 1e-7f) return false;
    // Swept skinWidth further than asked: a surface within the skin counts as touched,
    // and the capsule is never placed closer to it than the skin.
    const glm::vec3 dir = motion / len;
    const btVector3 a = toBt(from), b = toBt(from + dir * (len + skinWidth));
    MoverSweep cb(a, b, bulletBody(), collisionMask, {from, builtRadius_, builtHalfHeight_});
    const auto* shape = static_cast<const btConvexShape*>(bulletBody()->getCollisionShape());
    physicsWorld()->bullet().world.convexSweepTest(shape, btTransform(btQuaternion::getIdentity(), a),
                                                   btTransform(btQuaternion::getIdentity(), b), cb);
    // The nearer of Bullet's hit and the closed-form box hit; Bullet keeps a tie.
    const bool boxNearer = cb.boxHit && (!cb.hasHit() || cb.box.fraction < cb.m_closestHitFraction);
    if (!cb.hasHit() && !boxNearer) {
        distance = len;
        return false;
    }
    const float fraction = boxNearer ? cb.box.fraction : cb.m_closestHitFraction;
    distance = std::clamp(fraction * (len + skinWidth) - skinWidth, 0.f, len);
    normal = boxNearer ? cb.box.normal : glm::normalize(toGlm(cb.m_hitNormalWorld));
    if (point) *point = boxNearer ? cb.box.point : toGlm(cb.m_hitPointWorld);
    return true;
}

bool CharacterController::walkableUnder(const glm::vec3& centre, const glm::vec3& contact) const {
    // The rounded bottom meets the edge of a step with a steep contact normal although
    // the face it stands on is flat: look at the face just past the contact point.
    glm::vec3 out(contact.x - centre.x, 0.f, contact.z - centre.z);
    const float len = glm::length(out);
    out = len > 1e-5f ? out / len : glm::vec3(0.f);
    const glm::vec3 from = contact + out * 0.02f + glm::vec3(0.f, 0.05f, 0.f);
    const btVector3 a = toBt(from), b = toBt(from - glm::vec3(0.f, 0.1f, 0.f));
    struct Ray : btCollisionWorld::ClosestRayResultCallback {
        Ray(const btVector3& f, const btVector3& t, const btCollisionObject* s, LayerMask m)
            : ClosestRayResultCallback(f, t), self(s), mask(m) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            return o != self && querySees(colliderOf(o), mask, QueryTriggers::Ignore);
        }
        const btCollisionObject* self;
        LayerMask mask;
    } ray(a, b, bulletBody(), collisionMask);
    physicsWorld()->bullet().world.rayTest(a, b, ray);
    if (!ray.hasHit()) return false;
    const float ny = std::fabs(ray.m_hitNormalWorld.normalized().y());
    return ny >= std::cos(glm::radians(slopeLimit)) - 1e-4f;
}

glm::vec3 CharacterController::recover(glm::vec3 centre) const {
    btRigidBody* body = bulletBody();
    for (int i = 0; i < 4; ++i) {
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(centre)));
        Penetration cb(body, collisionMask, {centre, builtRadius_, builtHalfHeight_});
        physicsWorld()->bullet().world.contactTest(body, cb);
        if (cb.push.isZero()) break;
        centre += toGlm(cb.push);
    }
    return centre;
}

glm::vec3 CharacterController::slideHorizontal(glm::vec3 centre, glm::vec3 motion, float footY,
                                               std::uint8_t& flags) const {
    const float walkable = std::cos(glm::radians(slopeLimit)) - 1e-4f;
    for (int i = 0; i < 4; ++i) {
        const float len = glm::length(motion);
        if (len < 1e-6f) break;
        const glm::vec3 dir = motion / len;
        float dist;
        glm::vec3 n, point;
        if (!sweep(centre, motion, dist, n, &point)) {
            centre += motion;
            break;
        }
        const float advance = dist;
        centre += dir * advance;
        const glm::vec3 rest = dir * (len - advance);
        // A contact higher than a step is a wall, whatever the rounded bottom's normal says.
        if (n.y >= walkable && point.y - footY <= stepOffset + 1e-3f) {
            motion = rest - glm::dot(rest, n) * n;  // up a walkable slope or over a bump
            continue;
        }
        flags |= n.y < -0.7f ? CollisionAbove : CollisionSides;
        // Too steep to walk on: push back only horizontally, so it cannot be climbed.
        glm::vec3 nh(n.x, 0.f, n.z);
        const float nl = glm::length(nh);
        if (nl < 1e-4f) break;
        nh /= nl;
        motion = rest - glm::dot(rest, nh) * nh;
    }
    return centre;
}

glm::vec3 CharacterController::moveDown(glm::vec3 centre, float distance, float footY, std::uint8_t& flags,
                                        bool& steepLanding) const {
    const float walkable = std::cos(glm::radians(slopeLimit)) - 1e-4f;
    glm::vec3 motion(0.f, -distance, 0.f);
    for (int i = 0; i < 4; ++i) {
        const float len = glm::length(motion);
        if (len < 1e-6f) break;
        const glm::vec3 dir = motion / len;
        float dist;
        glm::vec3 n, point;
        if (!sweep(centre, motion, dist, n, &point)) {
            centre += motion;
            break;
        }
        const float advance = dist;
        centre += dir * advance;
        // Landing on the edge of a step higher than stepOffset is refused like a steep face.
        const bool withinStep = point.y - footY <= stepOffset + 1e-3f;
        if (withinStep && (n.y >= walkable || (n.y > 0.f && walkableUnder(centre, point)))) {
            flags |= CollisionBelow;
            break;
        }
        if (i == 0) steepLanding = true;
        flags |= CollisionSides;
        if (n.y <= 0.f) break;
        const glm::vec3 rest = dir * (len - advance);
        motion = rest - glm::dot(rest, n) * n;  // slide down the steep face
    }
    return centre;
}

std::uint8_t CharacterController::move(const glm::vec3& displacement) {
    if (!registered() || !bulletBody()) {
        log::warn("object '", object().name(), "': character mover moved while disabled; ignored");
        velocity_ = glm::vec3(0.f);
        return flags_ = CollisionNone;
    }
    if (glm::length(displacement) < minMoveDistance) {
        velocity_ = glm::vec3(0.f);
        return flags_;
    }
    glm::vec3 start;
    glm::quat unusedRotation;
    shapePose(start, unusedRotation);
    const auto same = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    const std::array<float, 5> tune = tuning();
    if (last_.kept && last_.changes == physicsWorld()->changes() && last_.layers == Object::layerChanges() &&
        last_.mask == collisionMask && last_.flagsBefore == flags_ && same(last_.start, start) &&
        same(last_.displacement, displacement) && same(last_.tuning, tune))
        return finishMove(start, last_.end, last_.flags);
    last_.kept = false;
    const std::uint8_t flagsBefore = flags_;
    const glm::vec3 centre = recover(start);
    const glm::vec3 horizontal(displacement.x, 0.f, displacement.z);
    const float vertical = displacement.y;
    const bool wasGrounded = isGrounded();
    // Where the ground is when standing: the capsule floats the skin above it.
    const float footY = centre.y - builtHalfHeight_ - skinWidth;

    auto attempt = [&](bool stepUp, std::uint8_t& flags, bool& steepLanding) {
        glm::vec3 p = centre;
        float raised = 0.f;
        float dist;
        glm::vec3 n;
        if (vertical > 0.f) {
            if (sweep(p, {0.f, vertical, 0.f}, dist, n)) flags |= CollisionAbove;
            p.y += dist;
        } else if (stepUp) {
            sweep(p, {0.f, stepOffset, 0.f}, dist, n);
            raised = dist;
            p.y += raised;
        }
        p = slideHorizontal(p, horizontal, footY, flags);
        return moveDown(p, raised + std::max(0.f, -vertical),
                        stepUp ? footY : p.y - builtHalfHeight_ - skinWidth, flags, steepLanding);
    };

    std::uint8_t flags = CollisionNone;
    bool steep = false;
    const bool canStep =
        stepOffset > 0.f && wasGrounded && vertical <= 0.f && glm::length(horizontal) > 1e-6f;
    glm::vec3 end = attempt(canStep, flags, steep);
    if (canStep && steep) {
        // Stepping up onto a face too steep to stand on would creep up it: walk without the step.
        flags = CollisionNone;
        steep = false;
        end = attempt(false, flags, steep);
    }

    finishMove(start, end, flags);
    last_ = {true, start, displacement, tune, collisionMask, flagsBefore, physicsWorld()->changes(),
             Object::layerChanges(), end, flags};
    return flags;
}

std::uint8_t CharacterController::finishMove(const glm::vec3& start, const glm::vec3& end, std::uint8_t flags) {
    const glm::vec3 scaledCentre = center * transform().lossyScale();
    transform().setPosition(end - scaledCentre);
    pushPoseToBody();
    const float dt = scene().time().deltaTime();
    velocity_ = dt > 0.f ? (end - start) / dt : glm::vec3(0.f);
    flags_ = flags;
    return flags;
}

}  // namespace engine

#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/bullet_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
using physics_detail::colliderOf;
using physics_detail::querySees;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {

struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
    RayFilter(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t)
        : ClosestRayResultCallback(from, to), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return querySees(colliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask, triggers);
    }
    LayerMask mask;
    QueryTriggers triggers;
};

struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
    SweepFilter(const btVector3& from, const btVector3& to, LayerMask m, QueryTriggers t,
                const std::vector<Collider*>& skip)
        : ClosestConvexResultCallback(from, to), mask(m), triggers(t), excluded(skip) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = colliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!querySees(c, mask, triggers)) return false;
        return std::find(excluded.begin(), excluded.end(), c) == excluded.end();
    }
    LayerMask mask;
    QueryTriggers triggers;
    const std::vector<Collider*>& excluded;
};

// Collects colliders touching a probe object (distance <= 0).
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const btCollisionObject* p, LayerMask m, QueryTriggers t) : probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != probe && querySees(colliderOf(o), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObject* other = a->getCollisionObject() == probe ? b->getCollisionObject()
                                                                          : a->getCollisionObject();
        Collider* c = colliderOf(other);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

bool samePose(const glm::vec3& p, const glm::quat& q, const glm::vec3& sp, const glm::quat& sq) {
    const glm::vec3 d = p - sp;
    return glm::dot(d, d) < 1e-10f && std::fabs(std::fabs(glm::dot(q, sq)) - 1.f) < 1e-6f;
}

void deliver(Object& to, const std::function<void(Component&)>& call) {
    // A callback may add components or destroy some: call through handles.
    std::vector<Ref<Component>> targets;
    for (const auto& c : to.components())
        if (c->enabled() && !c->destroyPending()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && !c->destroyPending()) call(*c);
}

}  // namespace

PhysicsWorld* PhysicsWorld::find(Runtime& runtime) { return runtime.services().find<PhysicsWorld>(); }

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) {
    if (PhysicsWorld* w = find(runtime)) return *w;
    PhysicsWorld& w = runtime.services().provide(std::make_shared<PhysicsWorld>());
    Runtime* r = &runtime;
    runtime.afterFixedStep.add([&w, r] { w.step(r->time().fixedDeltaTime()); });
    return w;
}

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity(btVector3(0, -9.81f, 0));
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the world (scene torn down after the services) must not
    // reach back into it.
    for (Collider* c : colliders_) {
        bullet_->world.removeRigidBody(c->body_.get());
        c->world_ = nullptr;
    }
}

void PhysicsWorld::setGravity(const glm::vec3& g) { bullet_->world.setGravity(toBt(g)); }
glm::vec3 PhysicsWorld::gravity() const { return toGlm(bullet_->world.getGravity()); }

void PhysicsWorld::add(Collider& c) {
    colliders_.push_back(&c);
    const bool solidBody = c.builtKind_ == BodyKind::Dynamic;
    // Static and kinematic objects need no pairs among themselves: the character
    // mover and the trigger scan use direct queries instead.
    const int group = solidBody ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
    const int mask = solidBody ? btBroadphaseProxy::AllFilter
                               : (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    bullet_->world.addRigidBody(c.body_.get(), group, mask);
    if (!(c.builtKind_ == BodyKind::Dynamic && c.attachedRigidbody()->useGravity()))
        c.body_->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::remove(Collider& c, bool notify) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    colliders_.erase(it);
    bullet_->world.removeRigidBody(c.body_.get());
    std::vector<Pair> leftTriggers, leftContacts;
    for (auto p = triggerPairs_.begin(); p != triggerPairs_.end();) {
        if (p->first == &c || p->second == &c) {
            leftTriggers.push_back(*p);
            p = triggerPairs_.erase(p);
        } else {
            ++p;
        }
    }
    for (auto p = collisionPairs_.begin(); p != collisionPairs_.end();) {
        if (p->first == &c || p->second == &c) {
            leftContacts.push_back(*p);
            p = collisionPairs_.erase(p);
        } else {
            ++p;
        }
    }
    if (!notify) return;
    for (const Pair& p : leftTriggers) dispatchTrigger(p, false);
    for (const Pair& p : leftContacts) {
        Collision forFirst{.collider = p.second}, forSecond{.collider = p.first};
        dispatchCollision(*p.first, *p.second, forFirst, forSecond, false);
    }
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.f)) return;
    syncBeforeStep();
    bullet_->world.stepSimulation(dt, 0);
    writeBackAfterStep();
    updateCollisions();
    updateTriggers();
}

void PhysicsWorld::syncBeforeStep() {
    for (Collider* c : colliders_) {
        const Transform& t = c->transform();
        if (!samePose(t.position(), t.rotation(), c->syncedPosition_, c->syncedRotation_)) c->pushPoseToBody();
    }
}

void PhysicsWorld::writeBackAfterStep() {
    for (Collider* c : colliders_) {
        if (c->builtKind_ != BodyKind::Dynamic) continue;
        const btTransform& bt = c->body_->getWorldTransform();
        const glm::quat q = toGlm(bt.getRotation());
        Transform& t = c->transform();
        const glm::vec3 p = toGlm(bt.getOrigin()) - q * (c->center * t.lossyScale());
        t.setPosition(p);
        t.setRotation(q);
        c->syncedPosition_ = t.position();
        c->syncedRotation_ = t.rotation();
    }
}

void PhysicsWorld::updateTriggers() {
    std::set<Pair> now;
    for (Collider* trigger : colliders_) {
        if (!trigger->isTrigger) continue;
        OverlapCollector probe(trigger->body_.get(), kAllLayers, QueryTriggers::Ignore);
        bullet_->world.contactTest(trigger->body_.get(), probe);
        for (Collider* other : probe.found)
            if (trigger->isBody() || other->isBody()) now.insert({trigger, other});
    }
    std::vector<Pair> exits, enters;
    std::set_difference(triggerPairs_.begin(), triggerPairs_.end(), now.begin(), now.end(),
                        std::back_inserter(exits));
    std::set_difference(now.begin(), now.end(), triggerPairs_.begin(), triggerPairs_.end(),
                        std::back_inserter(enters));
    triggerPairs_ = std::move(now);
    for (const Pair& p : exits) dispatchTrigger(p, false);
    for (const Pair& p : enters) dispatchTrigger(p, true);
}

void PhysicsWorld::dispatchTrigger(const Pair& pair, bool enter) {
    Ref<Collider> trigger(pair.first), other(pair.second);
    // An enter is stale once a callback removed the pair (and reported its exit).
    auto live = [&] { return trigger && other && (!enter || triggerPairs_.count(pair) != 0); };
    if (!live()) return;
    deliver(trigger->object(), [&](Component& c) {
        if (!live()) return;
        if (enter)
            c.onTriggerEnter(*other);
        else
            c.onTriggerExit(*other);
    });
    if (!live()) return;
    deliver(other->object(), [&](Component& c) {
        if (!live()) return;
        if (enter)
            c.onTriggerEnter(*trigger);
        else
            c.onTriggerExit(*trigger);
    });
}

void PhysicsWorld::updateCollisions() {
    struct Found {
        Collision forFirst, forSecond;
    };
    std::map<Pair, Found> now;
    btCollisionDispatcher& d = bullet_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        Collider* a = colliderOf(m->getBody0());
        Collider* b = colliderOf(m->getBody1());
        if (!a || !b || a->isTrigger || b->isTrigger) continue;
        const btManifoldPoint* touching = nullptr;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() <= 0.01f) {
                touching = &m->getContactPoint(k);
                break;
            }
        if (!touching) continue;
        if (b < a) std::swap(a, b);
        const bool swapped = colliderOf(m->getBody0()) != a;
        // Bullet's normal points from body 1 towards body 0.
        const glm::vec3 n0 = toGlm(touching->m_normalWorldOnB);
        const glm::vec3 nA = swapped ? -n0 : n0;
        const glm::vec3 va = toGlm(a->body_->getLinearVelocity()), vb = toGlm(b->body_->getLinearVelocity());
        const glm::vec3 point = toGlm(touching->getPositionWorldOnB());
        now[{a, b}] = Found{Collision{.collider = b, .point = point, .normal = nA, .relativeVelocity = va - vb},
                            Collision{.collider = a, .point = point, .normal = -nA, .relativeVelocity = vb - va}};
    }
    std::vector<Pair> exits;
    for (const Pair& p : collisionPairs_)
        if (!now.count(p)) exits.push_back(p);
    std::vector<std::pair<Pair, Found>> enters;
    for (const auto& [p, f] : now)
        if (!collisionPairs_.count(p)) enters.emplace_back(p, f);
    collisionPairs_.clear();
    for (const auto& [p, f] : now) collisionPairs_.insert(p);
    for (const Pair& p : exits) {
        Collision forFirst{.collider = p.second}, forSecond{.collider = p.first};
        dispatchCollision(*p.first, *p.second, forFirst, forSecond, false);
    }
    for (const auto& [p, f] : enters) dispatchCollision(*p.first, *p.second, f.forFirst, f.forSecond, true);
}

void PhysicsWorld::dispatchCollision(Collider& a, Collider& b, const Collision& forA, const Collision& forB,
                                     bool enter) {
    Ref<Collider> ra(a), rb(b);
    const Pair pair{&a, &b};
    auto live = [&] { return ra && rb && (!enter || collisionPairs_.count(pair) != 0); };
    if (!live()) return;
    deliver(a.object(), [&](Component& c) {
        if (!live()) return;
        if (enter)
            c.onCollisionEnter(forA);
        else
            c.onCollisionExit(forA);
    });
    if (!live()) return;
    deliver(b.object(), [&](Component& c) {
        if (!live()) return;
        if (enter)
            c.onCollisionEnter(forB);
        else
            c.onCollisionExit(forB);
    });
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, LayerMask mask, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0.f)) return false;
    const glm::vec3 dir = direction / len;
    const btVector3 from = toBt(origin), to = toBt(origin + dir * maxDistance);
    RayFilter cb(from, to, mask, triggers);
    bullet_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        glm::vec3 n = glm::normalize(toGlm(cb.m_hitNormalWorld));
        if (glm::dot(n, dir) > 0.f) n = -n;
        *hit = RaycastHit{.collider = colliderOf(cb.m_collisionObject),
                          .point = toGlm(cb.m_hitPointWorld),
                          .normal = n,
                          .distance = cb.m_closestHitFraction * maxDistance};
    }
    return true;
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                              RaycastHit* hit, LayerMask mask, QueryTriggers triggers) const {
    const float len = glm::length(direction);
    if (!(len > 1e-6f) || !(maxDistance > 0.f) || !(radius > 0.f)) return false;
    const glm::vec3 dir = direction / len;
    const std::vector<Collider*> already = overlapSphere(origin, radius, mask, triggers);
    btSphereShape sphere(radius);
    const btTransform from(btQuaternion::getIdentity(), toBt(origin));
    const btTransform to(btQuaternion::getIdentity(), toBt(origin + dir * maxDistance));
    SweepFilter cb(from.getOrigin(), to.getOrigin(), mask, triggers, already);
    bullet_->world.convexSweepTest(&sphere, from, to, cb);
    if (!cb.hasHit()) return false;
    if (hit) {
        glm::vec3 n = glm::normalize(toGlm(cb.m_hitNormalWorld));
        if (glm::dot(n, dir) > 0.f) n = -n;
        *hit = RaycastHit{.collider = colliderOf(cb.m_hitCollisionObject),
                          .point = toGlm(cb.m_hitPointWorld),
                          .normal = n,
                          .distance = cb.m_closestHitFraction * maxDistance};
    }
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   QueryTriggers triggers) const {
    if (!(radius > 0.f)) return {};
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    OverlapCollector cb(&probe, mask, triggers);
    bullet_->world.contactTest(&probe, cb);
    return std::move(cb.found);
}

bool PhysicsWorld::checkSphere(const glm::vec3& center, float radius, LayerMask mask, QueryTriggers triggers) const {
    return !overlapSphere(center, radius, mask, triggers).empty();
}

}  // namespace engine

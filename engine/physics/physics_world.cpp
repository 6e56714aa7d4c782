#include "engine/physics/physics_world.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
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
    OverlapCollector(const btCollisionObject* p, LayerMask m, QueryTriggers t)
        : probe(p), mask(m), triggers(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        return o != probe && querySees(colliderOf(o), mask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (cp.getDistance() > 0.f) return 0;
        const btCollisionObject* other =
            a->getCollisionObject() == probe ? b->getCollisionObject() : a->getCollisionObject();
        Collider* c = colliderOf(other);
        if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
    const btCollisionObject* probe;
    LayerMask mask;
    QueryTriggers triggers;
    std::vector<Collider*> found;
};

// Only float noise counts as the same pose: a controller that turns a body by a tenth
// of a degree a frame must see every turn reach the body (q and -q are one rotation).
bool samePose(const glm::vec3& p, const glm::quat& q, const glm::vec3& sp, const glm::quat& sq) {
    const glm::vec3 d = p - sp;
    const glm::vec4 a(q.x, q.y, q.z, q.w), b(sq.x, sq.y, sq.z, sq.w);
    return glm::dot(d, d) < 1e-14f && std::min(glm::dot(a - b, a - b), glm::dot(a + b, a + b)) < 1e-14f;
}

void deliver(Object& to, const std::function<void(Component&)>& call) {
    // A callback may add components or destroy some: call through handles.
    std::vector<Ref<Component>> targets;
    for (const auto& c : to.components())
        if (c->enabled() && !c->destroyPending()) targets.emplace_back(c.get());
    for (auto& ref : targets)
        if (Component* c = ref.get(); c && !c->destroyPending()) call(*c);
}

// Trigger pairs of two convex shapes are tested in updateTriggers; the rest as Bullet does.
void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const Collider* ca = colliderOf(a);
    const Collider* cb = colliderOf(b);
    if (!ca || !cb || ca->isTrigger == cb->isTrigger || !a->getCollisionShape()->isConvex() ||
        !b->getCollisionShape()->isConvex()) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    auto& d = static_cast<TriggerAwareDispatcher&>(dispatcher);
    const TriggerAwareDispatcher::Pair p = ca->isTrigger ? std::make_pair(a, b) : std::make_pair(b, a);
    // Bullet leaves a pair's contacts as they were while neither object is awake.
    (dispatcher.needsCollision(a, b) ? d.checked : d.unchecked).push_back(p);
}

// Whether two convex shapes touch or overlap: GJK between the shapes' cores (margins
// left out) finds their distance, or that the cores intersect; the shapes themselves
// touch when that distance is within the two margins.
// A sphere against a box or a sphere is worked out exactly, without GJK: the ground
// probe and the camera's overlap test meet the village's 90 m ground box every frame,
// where GJK takes many rounds.
bool sphereOverlap(const btSphereShape& sphere, const btVector3& centre, const btCollisionShape& other,
                   const btTransform& otherPose, bool& overlaps) {
    const btScalar r = sphere.getRadius();
    if (other.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar reach = r + static_cast<const btSphereShape&>(other).getRadius();
        overlaps = centre.distance2(otherPose.getOrigin()) <= reach * reach;
        return true;
    }
    if (other.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape&>(other).getHalfExtentsWithMargin();
        const btVector3 local = otherPose.invXform(centre);
        const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                                btClamped(local.z(), -half.z(), half.z()));
        overlaps = local.distance2(nearest) <= r * r;
        return true;
    }
    return false;
}

bool convexOverlap(const btCollisionObject* a, const btCollisionObject* b) {
    const auto* sa = static_cast<const btConvexShape*>(a->getCollisionShape());
    const auto* sb = static_cast<const btConvexShape*>(b->getCollisionShape());
    const btTransform& ta = a->getWorldTransform();
    const btTransform& tb = b->getWorldTransform();
    bool overlaps = false;
    if (sa->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        sphereOverlap(*static_cast<const btSphereShape*>(sa), ta.getOrigin(), *sb, tb, overlaps))
        return overlaps;
    if (sb->getShapeType() == SPHERE_SHAPE_PROXYTYPE &&
        sphereOverlap(*static_cast<const btSphereShape*>(sb), tb.getOrigin(), *sa, ta, overlaps))
        return overlaps;
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Distance(sa, ta, sb, tb, tb.getOrigin() - ta.getOrigin(), r))
        return true;  // the cores intersect, or GJK could not separate shapes that just touch
    return r.distance <= sa->getMargin() + sb->getMargin();
}

}  // namespace

TriggerAwareDispatcher::TriggerAwareDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
    setNearCallback(&nearCallback);
}

PhysicsWorld* PhysicsWorld::find(Runtime& runtime) {
    return runtime.services().find<PhysicsWorld>();
}

PhysicsWorld& PhysicsWorld::of(Runtime& runtime) {
    if (PhysicsWorld* w = find(runtime)) return *w;
    PhysicsWorld& w = runtime.services().provide(std::make_shared<PhysicsWorld>());
    Runtime* r = &runtime;
    runtime.afterFixedStep.add([&w, r] { w.step(r->time().fixedDeltaTime()); });
    return w;
}

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
    bullet_->world.setGravity(btVector3(0, -9.81f, 0));
    // Only moving bodies have their bounds refreshed each step; a resting (static or
    // sleeping) collider that code moves refreshes its own (Collider::pushPoseToBody).
    // Most colliders of a scene never move, and refreshing them all was a good part of a step.
    bullet_->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders outliving the world (scene torn down after the services) must not
    // reach back into it.
    for (Collider* c : colliders_) {
        bullet_->world.removeRigidBody(c->body_.get());
        c->world_ = nullptr;
    }
}

void PhysicsWorld::setGravity(const glm::vec3& g) {
    bullet_->world.setGravity(toBt(g));
}
glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(bullet_->world.getGravity());
}

PhysicsWorld::Pair::Pair(Collider* a, Collider* b)
    : first(a), second(b), firstOrder(a->worldOrder_), secondOrder(b->worldOrder_) {}

void PhysicsWorld::add(Collider& c) {
    bodyMoved();
    c.worldOrder_ = nextWorldOrder_++;
    colliders_.push_back(&c);
    if (c.builtKind_ == BodyKind::Dynamic) dynamic_.push_back(&c);
    // Broadphase groups decide which pairs Bullet's narrowphase tracks, and so which
    // contacts and trigger overlaps are reported: dynamic bodies meet everything;
    // kinematic ones meet dynamic bodies and triggers (the character mover queries
    // the static world itself); static colliders meet no other static collider; a
    // trigger meets bodies, and static colliders only when it is a body itself.
    constexpr int kDynamic = btBroadphaseProxy::DefaultFilter;
    constexpr int kStatic = btBroadphaseProxy::StaticFilter;
    constexpr int kKinematic = btBroadphaseProxy::KinematicFilter;
    constexpr int kTrigger = btBroadphaseProxy::SensorTrigger;
    int group = kStatic, mask = kDynamic | kTrigger;
    if (c.isTrigger) {
        group = kTrigger;
        mask = c.isBody() ? (kDynamic | kKinematic | kStatic) : (kDynamic | kKinematic);
    } else if (c.builtKind_ == BodyKind::Dynamic) {
        group = kDynamic;
        mask = kDynamic | kStatic | kKinematic | kTrigger;
    } else if (c.builtKind_ == BodyKind::Kinematic) {
        group = kKinematic;
        mask = kDynamic | kTrigger;
    }
    bullet_->world.addRigidBody(c.body_.get(), group, mask);
    bullet_->world.islandsStale = true;
    if (c.body_->isKinematicObject()) bullet_->world.addKinematic(c.body_.get());
    if (!(c.builtKind_ == BodyKind::Dynamic && c.attachedRigidbody()->useGravity()))
        c.body_->setGravity(btVector3(0, 0, 0));
}

void PhysicsWorld::remove(Collider& c, bool notify) {
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    bodyMoved();
    colliders_.erase(it);
    std::erase(dynamic_, &c);
    bullet_->world.removeRigidBody(c.body_.get());
    bullet_->world.islandsStale = true;
    bullet_->world.removeKinematic(c.body_.get());
    // What rested on it must not stay asleep in the air.
    for (Collider* other : colliders_)
        if (other->builtKind_ == BodyKind::Dynamic) other->body_->activate(true);
    auto takePairs = [&c](std::map<Pair, std::uint8_t>& pairs) {
        std::vector<std::pair<Pair, std::uint8_t>> left;
        for (auto p = pairs.begin(); p != pairs.end();) {
            if (p->first.first == &c || p->first.second == &c) {
                left.push_back(*p);
                p = pairs.erase(p);
            } else {
                ++p;
            }
        }
        return left;
    };
    const auto leftTriggers = takePairs(triggerPairs_);
    const auto leftContacts = takePairs(collisionPairs_);
    if (!notify) return;
    for (const auto& [p, told] : leftTriggers) dispatchTrigger(p, false, told);
    for (const auto& [p, told] : leftContacts)
        dispatchCollision(p, Collision{.collider = p.second}, Collision{.collider = p.first}, false, told);
}

bool PhysicsWorld::atRest() const {
    // A kinematic body is never asleep (Bullet keeps it out of the list of bodies that
    // can be): its step refreshes its pairs and wakes the bodies it touches.
    if (movedSinceStep_ || !bullet_->world.kinematic.empty()) return false;
    const auto& bodies = bullet_->world.getNonStaticRigidBodies();
    for (int i = 0; i < bodies.size(); ++i)
        if (bodies[i]->isActive()) return false;
    return true;
}

void PhysicsWorld::step(float dt) {
    if (!(dt > 0.f)) return;
    syncBeforeStep();
    bullet_->dispatcher.checked.clear();
    bullet_->dispatcher.unchecked.clear();
    if (atRest()) {
        // Nothing awake, no kinematic body and nothing placed, added or taken away
        // since the last step: Bullet's step would move nothing, refresh no contact
        // and find every pair as it was, so no event is due. Only its broadphase keeps a state of its own
        // that advances each step (the incremental rebalancing of its trees), and it
        // takes its step, so that what follows goes on exactly as if every step had
        // been taken. A body's pose is still written back to an object code moved.
        bullet_->world.computeOverlappingPairs();
        writeBackAfterStep();
        return;
    }
    bullet_->world.stepSimulation(dt, 0);
    if (movedSinceStep_) {
        ++version_;  // the step refreshed the bounds of what moved
        movedSinceStep_ = false;
    }
    writeBackAfterStep();
    updateCollisions();
    updateTriggers();
}

void PhysicsWorld::syncBeforeStep() {
    // Most colliders never move: one whose object and parents are unchanged since its
    // pose was last compared is where it was then, so only the others are compared;
    // with no transform changed anywhere since the last comparison, none is.
    const std::uint64_t now = Transform::clock();
    if (now == syncedAt_) return;
    syncedAt_ = now;
    for (Collider* c : colliders_) {
        const Transform& t = c->transform();
        if (t.lastChange() <= c->poseCheckedAt_) continue;
        c->poseCheckedAt_ = now;
        if (!samePose(t.position(), t.rotation(), c->syncedPosition_, c->syncedRotation_))
            c->pushPoseToBody();
    }
}

void PhysicsWorld::writeBackAfterStep() {
    for (Collider* c : dynamic_) {
        const btTransform& bt = c->body_->getWorldTransform();
        Transform& t = c->transform();
        // What is written is worked out from the body's pose, the centre and the object's
        // parents and scale alone: a body that has not moved (asleep, or resting) onto an
        // object unchanged since the last write would write the same values again.
        static_assert(sizeof(btTransform) == sizeof(c->writtenBodyPose_));
        if (t.lastChange() <= c->writtenAt_ && c->center == c->writtenCenter_ &&
            std::memcmp(&bt, c->writtenBodyPose_.data(), sizeof(btTransform)) == 0)
            continue;
        ++version_;  // moved in the step, or its object changed
        const glm::quat q = toGlm(bt.getRotation());
        const glm::vec3 p = toGlm(bt.getOrigin()) - q * (c->center * t.lossyScale());
        t.setPosition(p);
        t.setRotation(q);
        c->syncedPosition_ = t.position();
        c->syncedRotation_ = t.rotation();
        std::memcpy(c->writtenBodyPose_.data(), &bt, sizeof(btTransform));
        c->writtenCenter_ = c->center;
        c->writtenAt_ = Transform::clock();
    }
}

template <class List, class Key>
void PhysicsWorld::difference(const List& now, const Key& key, std::map<Pair, std::uint8_t>& known,
                              std::vector<std::pair<Pair, std::uint8_t>>& exits, std::vector<std::size_t>& enters) {
    auto k = known.begin();
    for (std::size_t i = 0; i < now.size(); ++i) {
        const Pair& p = key(now[i]);
        while (k != known.end() && k->first < p) {
            exits.push_back(*k);
            k = known.erase(k);
        }
        if (k != known.end() && k->first == p)
            ++k;
        else
            enters.push_back(i);
    }
    while (k != known.end()) {
        exits.push_back(*k);
        k = known.erase(k);
    }
}

void PhysicsWorld::updateTriggers() {
    // Trigger overlaps of the step just taken: for a pair of convex shapes, whether
    // they touch now (or, while both sleep, whether they did); for any other pair, a
    // point of its manifold at or inside the surface.
    std::vector<Pair>& now = triggersNow_;
    now.clear();
    TriggerAwareDispatcher& d = bullet_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        Collider* a = colliderOf(m->getBody0());
        Collider* b = colliderOf(m->getBody1());
        if (!a || !b || a->isTrigger == b->isTrigger) continue;
        if (b->isTrigger) std::swap(a, b);
        if (!a->isBody() && !b->isBody()) continue;
        for (int k = 0; k < m->getNumContacts(); ++k)
            if (m->getContactPoint(k).getDistance() <= 0.f) {
                now.emplace_back(a, b);
                break;
            }
    }
    for (const auto& [t, o] : d.checked) {
        Collider* a = colliderOf(t);
        Collider* b = colliderOf(o);
        if ((a->isBody() || b->isBody()) && convexOverlap(t, o)) now.emplace_back(a, b);
    }
    for (const auto& [t, o] : d.unchecked) {
        const Pair p{colliderOf(t), colliderOf(o)};
        if (triggerPairs_.count(p)) now.push_back(p);
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());
    std::vector<std::pair<Pair, std::uint8_t>> exits;
    std::vector<std::size_t> enters;
    difference(now, [](const Pair& p) -> const Pair& { return p; }, triggerPairs_, exits, enters);
    // Copied: a callback may start another step's lists.
    std::vector<Pair> entered;
    entered.reserve(enters.size());
    for (std::size_t i : enters) {
        triggerPairs_.emplace(now[i], 0);
        entered.push_back(now[i]);
    }
    for (const auto& [p, told] : exits) dispatchTrigger(p, false, told);
    for (const Pair& p : entered) dispatchTrigger(p, true, 0);
}

namespace {
// Delivers to one side of a pair, marking it told first: if a callback ends the
// pair, the exit that follows reaches the components that heard the enter.
template <class Pairs, class Call>
void deliverSide(Pairs& pairs, const typename Pairs::key_type& pair, bool enter, std::uint8_t told, int side,
                 const Ref<Collider>& self, const Call& call) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << side);
    if (!self) return;
    if (enter) {
        auto it = pairs.find(pair);
        if (it == pairs.end()) return;
        it->second |= bit;
        deliver(self->object(), [&](Component& c) {
            if (pairs.count(pair)) call(c);
        });
    } else if (told & bit) {
        deliver(self->object(), call);
    }
}
}  // namespace

void PhysicsWorld::dispatchTrigger(const Pair& pair, bool enter, std::uint8_t told) {
    Ref<Collider> trigger(pair.first), other(pair.second);
    deliverSide(triggerPairs_, pair, enter, told, 0, trigger, [&](Component& c) {
        if (!other) return;
        if (enter)
            c.onTriggerEnter(*other);
        else
            c.onTriggerExit(*other);
    });
    deliverSide(triggerPairs_, pair, enter, told, 1, other, [&](Component& c) {
        if (!trigger) return;
        if (enter)
            c.onTriggerEnter(*trigger);
        else
            c.onTriggerExit(*trigger);
    });
}

namespace {
// The first point of a manifold within 1 cm of touching, or nullptr.
const btManifoldPoint* touchingPoint(const btPersistentManifold& m) {
    for (int k = 0; k < m.getNumContacts(); ++k)
        if (m.getContactPoint(k).getDistance() <= 0.01f) return &m.getContactPoint(k);
    return nullptr;
}
}  // namespace

void PhysicsWorld::updateCollisions() {
    std::vector<Contact>& now = contactsNow_;
    now.clear();
    btCollisionDispatcher& d = bullet_->dispatcher;
    for (int i = 0; i < d.getNumManifolds(); ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        Collider* a = colliderOf(m->getBody0());
        Collider* b = colliderOf(m->getBody1());
        if (!a || !b || a->isTrigger || b->isTrigger || !touchingPoint(*m)) continue;
        if (b->worldOrder_ < a->worldOrder_) std::swap(a, b);
        now.push_back({Pair(a, b), i});
    }
    // Sorted by pair; of two manifolds of one pair (a compound or mesh collider), the
    // later one's contact is the one told.
    std::sort(now.begin(), now.end(), [](const Contact& x, const Contact& y) {
        return x.pair < y.pair || (x.pair == y.pair && x.manifold < y.manifold);
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (i + 1 == now.size() || !(now[i + 1].pair == now[i].pair)) now[kept++] = now[i];
    now.erase(now.begin() + static_cast<std::ptrdiff_t>(kept), now.end());
    std::vector<std::pair<Pair, std::uint8_t>> exits;
    std::vector<std::size_t> enters;
    difference(now, [](const Contact& c) -> const Pair& { return c.pair; }, collisionPairs_, exits, enters);
    // What each side of a new pair hears, worked out before any callback runs.
    struct Enter {
        Pair pair;
        Collision forFirst, forSecond;
    };
    std::vector<Enter> entered;
    entered.reserve(enters.size());
    for (std::size_t i : enters) {
        const auto [pair, index] = now[i];
        const btPersistentManifold* m = d.getManifoldByIndexInternal(index);
        const btManifoldPoint& touching = *touchingPoint(*m);
        Collider* a = pair.first;
        Collider* b = pair.second;
        const bool swapped = colliderOf(m->getBody0()) != a;
        // Bullet's normal points from body 1 towards body 0.
        const glm::vec3 n0 = toGlm(touching.m_normalWorldOnB);
        const glm::vec3 nA = swapped ? -n0 : n0;
        const glm::vec3 va = toGlm(a->body_->getLinearVelocity()), vb = toGlm(b->body_->getLinearVelocity());
        const glm::vec3 point = toGlm(touching.getPositionWorldOnB());
        entered.push_back({pair, Collision{.collider = b, .point = point, .normal = nA, .relativeVelocity = va - vb},
                           Collision{.collider = a, .point = point, .normal = -nA, .relativeVelocity = vb - va}});
        collisionPairs_.emplace(pair, 0);
    }
    for (const auto& [p, told] : exits)
        dispatchCollision(p, Collision{.collider = p.second}, Collision{.collider = p.first}, false, told);
    for (const Enter& e : entered) dispatchCollision(e.pair, e.forFirst, e.forSecond, true, 0);
}

void PhysicsWorld::dispatchCollision(const Pair& pair, const Collision& forFirst, const Collision& forSecond,
                                     bool enter, std::uint8_t told) {
    Ref<Collider> first(pair.first), second(pair.second);
    deliverSide(collisionPairs_, pair, enter, told, 0, first, [&](Component& c) {
        if (!second) return;
        if (enter)
            c.onCollisionEnter(forFirst);
        else
            c.onCollisionExit(forFirst);
    });
    deliverSide(collisionPairs_, pair, enter, told, 1, second, [&](Component& c) {
        if (!first) return;
        if (enter)
            c.onCollisionEnter(forSecond);
        else
            c.onCollisionExit(forSecond);
    });
}

template <class Ask>
bool PhysicsWorld::answer(int query, const std::array<float, 8>& arguments, LayerMask mask, QueryTriggers triggers,
                          const Ask& ask) const {
    // Each question has one place in the store, found from its arguments' bits: asked
    // again, it is compared with that one answer only; another question landing there
    // takes the place (an answer lost costs a query, never a wrong answer).
    std::uint32_t bits[8];
    std::memcpy(bits, arguments.data(), sizeof bits);
    std::uint64_t h = (static_cast<std::uint64_t>(mask) << 8) ^ static_cast<std::uint64_t>(query) ^
                      (static_cast<std::uint64_t>(triggers) << 4);
    for (std::uint32_t b : bits) h = (h ^ b) * 0x9E3779B97F4A7C15ull;
    KeptAnswer& k = kept_[(h >> 32) % kept_.size()];
    const std::uint64_t layers = Object::layerChanges();
    if (k.query == query && k.version == version_ && k.layers == layers && k.mask == mask &&
        k.triggers == triggers && std::memcmp(k.arguments.data(), arguments.data(), sizeof arguments) == 0)
        return k.answer;
    const bool found = ask();
    k = {query, arguments, mask, triggers, version_, layers, found};
    return found;
}

namespace {
enum KeptQuery { kRay, kSphereCast, kCheckSphere };
}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit* hit, LayerMask mask, QueryTriggers triggers) const {
    if (!hit) {
        const std::array<float, 8> arguments{origin.x,    origin.y,    origin.z,    direction.x,
                                             direction.y, direction.z, maxDistance, 0.f};
        return answer(kRay, arguments, mask, triggers, [&] {
            RaycastHit unused;
            return raycast(origin, direction, maxDistance, &unused, mask, triggers);
        });
    }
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

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit* hit, LayerMask mask,
                              QueryTriggers triggers) const {
    if (!hit) {
        const std::array<float, 8> arguments{origin.x,    origin.y,    origin.z,    radius,
                                             direction.x, direction.y, direction.z, maxDistance};
        return answer(kSphereCast, arguments, mask, triggers, [&] {
            RaycastHit unused;
            return sphereCast(origin, radius, direction, maxDistance, &unused, mask, triggers);
        });
    }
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
    // As Bullet's contact test visits the candidates (broadphase order), but a convex
    // collider is only asked whether it touches the sphere: the contact points Bullet
    // would work out, a penetration depth for a sphere sunk in the ground, go unused.
    struct Visit : btBroadphaseAabbCallback {
        Visit(btCollisionWorld& w, btCollisionObject& p, LayerMask m, QueryTriggers t)
            : world(w), probe(p), collector(&p, m, t) {}
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (o == &probe || !collector.needsCollision(o->getBroadphaseHandle())) return true;
            if (!o->getCollisionShape()->isConvex()) {
                world.contactPairTest(&probe, o, collector);
                return true;
            }
            Collider* c = colliderOf(o);
            if (c && convexOverlap(&probe, o) &&
                std::find(collector.found.begin(), collector.found.end(), c) == collector.found.end())
                collector.found.push_back(c);
            return true;
        }
        btCollisionWorld& world;
        btCollisionObject& probe;
        OverlapCollector collector;
    } visit(bullet_->world, probe, mask, triggers);
    btVector3 lo, hi;
    sphere.getAabb(probe.getWorldTransform(), lo, hi);
    bullet_->world.getBroadphase()->aabbTest(lo, hi, visit);
    return std::move(visit.collector.found);
}

bool PhysicsWorld::checkSphere(const glm::vec3& center, float radius, LayerMask mask,
                               QueryTriggers triggers) const {
    const std::array<float, 8> arguments{center.x, center.y, center.z, radius, 0.f, 0.f, 0.f, 0.f};
    return answer(kCheckSphere, arguments, mask, triggers,
                  [&] { return !overlapSphere(center, radius, mask, triggers).empty(); });
}

}  // namespace engine

// The physics world of the running game: one Bullet world holding every enabled
// collider of the scene, stepped once per fixed step (0.02 s) after fixedUpdate.
//
// Lifetime: created on first use as a runtime service (PhysicsWorld::of). Colliders
// join in onEnable and leave in onDisable / onDestroy, so a scene load, which destroys
// the old scene's objects, empties the world; only colliders on persistent objects
// stay. The world never owns colliders; a collider owns its Bullet object.
//
// Transforms: static and kinematic colliders follow their object before each step;
// dynamic bodies write their pose back to the object after it (an object moved by
// code between steps is teleported). A step of a world at rest (every body asleep,
// none kinematic, nothing moved, added or removed since the last step) leaves out
// everything but the broadphase's own bookkeeping: it would change nothing else.
//
// Events, delivered after each step to the enabled components of both objects:
// trigger enter / exit (a trigger and a solid collider, at least one of them on a
// body: a Rigidbody or a CharacterController; triggers do not report each other) and
// collision enter / exit between solid colliders. Every enter is matched by exactly
// one exit, also when a collider is disabled, deactivated or destroyed inside; the
// exit then reaches the other object at once, and the leaving object's own components
// unless they are being destroyed with it.
//
// Queries (ray, sphere cast, sphere overlap) test against what the world holds now,
// filter by the object's layer and ignore triggers unless asked. A query that asks only
// whether something is hit (no hit record) is answered from a small store of recent
// answers when it is asked again with the same arguments, bit for bit, and nothing in
// the world has changed since: no collider joined, left or moved, no body moved in a
// step, no object changed layer. (A collider's isTrigger, like its shape, is taken as
// set when it joins the world.)
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/physics_types.h"

namespace engine {

class Runtime;
class Collider;

class PhysicsWorld {
  public:
    // The world of this runtime, created (and hooked to the fixed step) on first use.
    static PhysicsWorld& of(Runtime& runtime);
    static PhysicsWorld* find(Runtime& runtime);

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Metres per second squared; Y up.
    void setGravity(const glm::vec3& gravity);
    glm::vec3 gravity() const;

    // One simulation step of dt seconds, then transform write-back and events.
    void step(float dt);
    // Pushes every object moved by code since the last step to its body now, so that
    // queries made before the next step see it where it stands (a teleported player).
    void syncTransforms() { syncBeforeStep(); }

    // direction need not be normalised; a zero direction hits nothing.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 RaycastHit* hit = nullptr, LayerMask mask = kAllLayers,
                 QueryTriggers triggers = QueryTriggers::Ignore) const;
    // A sphere swept from origin along direction. Colliders the sphere already
    // overlaps at the origin are not reported (as with a ray starting inside).
    bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit* hit = nullptr, LayerMask mask = kAllLayers,
                    QueryTriggers triggers = QueryTriggers::Ignore) const;
    // Colliders touching or inside the sphere, each once.
    std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Ignore) const;
    bool checkSphere(const glm::vec3& center, float radius, LayerMask mask = kAllLayers,
                     QueryTriggers triggers = QueryTriggers::Ignore) const;

    std::size_t colliderCount() const { return colliders_.size(); }
    // Counts the changes that can alter what a query finds (see the kept answers above;
    // with Object::layerChanges()): the same query at the same count finds the same.
    std::uint64_t changes() const { return version_; }

    // Used by Collider; game code does not call these.
    void add(Collider& collider);
    void remove(Collider& collider, bool notify);
    // A collider's body was placed somewhere else: the kept answers are stale.
    void bodyMoved() {
        ++version_;
        movedSinceStep_ = true;
    }
    struct Bullet;
    Bullet& bullet() const { return *bullet_; }

  private:
    // Two colliders, ordered by when they joined the world, never by address: the
    // order in which contacts and trigger overlaps are told (and so the order of what
    // their callbacks draw from the scene's generator) is the same on every run.
    struct Pair {
        Collider* first = nullptr;
        Collider* second = nullptr;
        std::uint64_t firstOrder = 0, secondOrder = 0;
        Pair(Collider* a, Collider* b);
        bool operator<(const Pair& o) const {
            return firstOrder != o.firstOrder ? firstOrder < o.firstOrder : secondOrder < o.secondOrder;
        }
        bool operator==(const Pair& o) const = default;
    };
    // No body awake, none kinematic, and nothing placed, added or removed since the
    // last step.
    bool atRest() const;
    void syncBeforeStep();
    void writeBackAfterStep();
    void updateTriggers();
    void updateCollisions();
    // told: which sides heard the enter (bit 0 the first collider, bit 1 the second);
    // an exit goes only to those, so a side never hears an exit without its enter.
    void dispatchTrigger(const Pair& pair, bool enter, std::uint8_t told);
    void dispatchCollision(const Pair& pair, const Collision& forFirst, const Collision& forSecond,
                           bool enter, std::uint8_t told);
    // Between a list sorted by pair (key(x) is an element's pair) and the pairs known
    // from the step before: the indices of the list's new pairs (enters), and the known
    // pairs the list lacks (exits), taken out of known.
    template <class List, class Key>
    static void difference(const List& now, const Key& key, std::map<Pair, std::uint8_t>& known,
                           std::vector<std::pair<Pair, std::uint8_t>>& exits, std::vector<std::size_t>& enters);

    // A touching pair of the step just taken and the manifold that says so.
    struct Contact {
        Pair pair;
        int manifold = 0;
    };

    // A yes-or-no answer of a query without a hit record, and what it was asked with.
    struct KeptAnswer {
        int query = -1;  // -1: empty
        std::array<float, 8> arguments{};
        LayerMask mask = 0;
        QueryTriggers triggers = QueryTriggers::Ignore;
        std::uint64_t version = 0, layers = 0;
        bool answer = false;
    };
    // The kept answer to the query, if any; otherwise works it out and keeps it.
    template <class Ask>
    bool answer(int query, const std::array<float, 8>& arguments, LayerMask mask, QueryTriggers triggers,
                const Ask& ask) const;

    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
    std::vector<Collider*> dynamic_;  // the dynamic bodies among them, in the same order
    // Transform::clock() when the poses were last compared with the bodies'.
    std::uint64_t syncedAt_ = 0;
    // Counts the changes that can alter a query's answer; a bump after a step that
    // followed moves, since the step refreshes the bounds the broadphase culls with.
    std::uint64_t version_ = 1;
    bool movedSinceStep_ = false;
    mutable std::array<KeptAnswer, 64> kept_{};
    std::map<Pair, std::uint8_t> triggerPairs_;    // (trigger, other) -> sides told
    std::map<Pair, std::uint8_t> collisionPairs_;  // (earlier, later) -> sides told
    std::uint64_t nextWorldOrder_ = 0;
    // What each step finds, sorted by pair; kept so that a step of a scene at rest,
    // where nearly every pair is as it was, allocates nothing.
    std::vector<Pair> triggersNow_;
    std::vector<Contact> contactsNow_;
};

}  // namespace engine

// A runtime with a flat ground and helpers to place colliders, shared by the physics tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace physics_test {

// Records every contact event its object receives, as "enter:<other>:<tag>:<layer>".
struct Recorder : engine::Component {
    // Kept in order of arrival and not cleared here, so counts cover the recorder's whole life.
    std::vector<std::string> events;
    static std::string describe(const char* what, engine::Collider& c) {
        return std::string(what) + ":" + c.object().name() + ":" + c.object().tag() + ":" +
               std::to_string(c.object().layer());
    }
    void onTriggerEnter(engine::Collider& o) override { events.push_back(describe("enter", o)); }
    void onTriggerExit(engine::Collider& o) override { events.push_back(describe("exit", o)); }
    // Solid contacts are written as "hit" and "part", which keeps them apart from the triggers'
    // "enter" and "exit" when counting by prefix.
    void onCollisionEnter(const engine::Collision& c) override {
        events.push_back(describe("hit", *c.collider));
    }
    void onCollisionExit(const engine::Collision& c) override {
        events.push_back(describe("part", *c.collider));
    }
    // rfind from position 0 tests for a leading match only. "enter:Box" also counts an object
    // named "Box2"; end the prefix with a colon to match one name. An empty prefix counts
    // everything.
    int count(const std::string& prefix) const {
        int n = 0;
        for (const auto& e : events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

class PhysicsFixture : public ::testing::Test {
  protected:
    // Must stay declared first: scene and world are initialised from it.
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(runtime);

    engine::Object& box(const std::string& name, glm::vec3 position, glm::vec3 size, int layer = 0,
                        bool trigger = false) {
        engine::Object* o = nullptr;
        // The callback fills o, which is dereferenced right after, so build has to run it before
        // returning. Position is the box's centre and size its full extents.
        scene.build([&] {
            o = &scene.createObject(name);
            o->setLayer(layer);
            o->transform().setPosition(position);
            auto& c = o->addComponent<engine::BoxCollider>();
            c.size = size;
            c.isTrigger = trigger;
        });
        return *o;
    }
    // One metre thick and centred at -0.5, which puts the top face at y = 0.
    engine::Object& ground() { return box("Ground", {0, -0.5f, 0}, {60, 1, 60}); }

    // A standard 2 m capsule standing (2 cm up) at position.
    engine::CharacterController& character(glm::vec3 position) {
        engine::CharacterController* cc = nullptr;
        scene.build([&] {
            auto& o = scene.createObject("Hero");
            o.setTag("Player");
            o.setLayer(8);
            o.transform().setPosition(position + glm::vec3(0, 0.02f, 0));
            cc = &o.addComponent<engine::CharacterController>();
            // Lifts the capsule's centre 1 m above the object's origin, so the transform's
            // position is at the feet.
            cc->center = {0, 1, 0};
        });
        return *cc;
    }

    // Moves cc at a constant horizontal velocity under gravity for seconds, 60 moves a second.
    void walk(engine::CharacterController& cc, glm::vec3 velocity, float seconds,
              std::uint8_t* seen = nullptr) {
        const float dt = 1.f / 60;
        float vy = 0.f;
        // The count is truncated: 0.3 s gives 18 moves.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            runtime.frame(dt);
            // On the ground a steady 2 m/s downward, about 3 cm a move, keeps pressing the capsule
            // onto the surface so contact is found again; in the air the fall speed grows by 0.25
            // m/s a move.
            vy = cc.isGrounded() ? -2.f : vy - 15.f * dt;
            const auto f = cc.move(glm::vec3(velocity.x, vy, velocity.z) * dt);
            // Flags are merged over all moves, so a brief touch still shows at the end; the caller
            // must start the value at zero.
            if (seen) *seen |= f;
        }
    }
};

}  // namespace physics_test

#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

class TriggerTest : public PhysicsFixture {
  protected:
    engine::Object* zone = nullptr;
    engine::Object* visitor = nullptr;
    Recorder* zoneLog = nullptr;
    Recorder* visitorLog = nullptr;

    void SetUp() override {
        zone = &box("Zone", {0, 1, 0}, {2, 2, 2}, 0, /*trigger=*/true);
        zoneLog = &zone->addComponent<Recorder>();
        scene.build([&] {
            visitor = &scene.createObject("Visitor");
            visitor->setTag("Player");
            visitor->setLayer(8);
            visitor->transform().setPosition({0, 1, -5});
            visitor->addComponent<engine::SphereCollider>().radius = 0.4f;
            visitor->addComponent<engine::Rigidbody>().setIsKinematic(true);
            visitorLog = &visitor->addComponent<Recorder>();
        });
    }
    void steps(int n) { runtime.run(n * 3, 1.f / 150); }  // a few fixed steps
    void enter() {
        visitor->transform().setPosition({0, 1, 0});
        steps(2);
    }
};

TEST_F(TriggerTest, ReportsEnterAndExitOnceToBothSidesWithTagAndLayer) {
    steps(2);
    EXPECT_TRUE(zoneLog->events.empty());
    enter();
    steps(5);  // staying inside reports nothing more
    visitor->transform().setPosition({0, 1, 5});
    steps(5);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Visitor:Player:8", "exit:Visitor:Player:8"}));
    EXPECT_EQ(visitorLog->events,
              (std::vector<std::string>{"enter:Zone:Untagged:0", "exit:Zone:Untagged:0"}));
}

struct LeaveCase {
    const char* name;
    void (*leave)(engine::Object& zone, engine::Object& visitor);
    bool zoneHearsExit;
    bool visitorHearsExit;
};

class LeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, EveryEnterGetsExactlyOneExit) {
    const LeaveCase c = GetParam();
    enter();
    ASSERT_EQ(zoneLog->count("enter"), 1);
    c.leave(*zone, *visitor);
    steps(5);
    // Logs of a destroyed side are gone with it; the surviving side must hear one exit.
    if (c.zoneHearsExit) {
        EXPECT_EQ(zoneLog->count("exit"), 1);
        EXPECT_EQ(zoneLog->count("enter"), 1);
    }
    if (c.visitorHearsExit) {
        EXPECT_EQ(visitorLog->count("exit"), 1);
        EXPECT_EQ(visitorLog->count("enter"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    ::testing::Values(
        LeaveCase{"walks_out",
                  [](engine::Object&, engine::Object& v) {
                      v.transform().setPosition({9, 1, 0});
                  },
                  true, true},
        LeaveCase{"visitor_deactivated", [](engine::Object&, engine::Object& v) { v.setActive(false); }, true,
                  true},
        LeaveCase{"visitor_destroyed", [](engine::Object&, engine::Object& v) { v.destroy(); }, true, false},
        LeaveCase{"visitor_collider_disabled",
                  [](engine::Object&, engine::Object& v) {
                      v.getComponent<engine::SphereCollider>()->setEnabled(false);
                  },
                  true, true},
        LeaveCase{"zone_deactivated", [](engine::Object& z, engine::Object&) { z.setActive(false); }, true,
                  true},
        LeaveCase{"zone_destroyed", [](engine::Object& z, engine::Object&) { z.destroy(); }, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, ReactivatedInsideEntersAgain) {
    enter();
    visitor->setActive(false);
    steps(2);
    visitor->setActive(true);
    steps(2);
    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter:Visitor:Player:8", "exit:Visitor:Player:8",
                                                         "enter:Visitor:Player:8"}));
}

TEST_F(TriggerTest, DeactivatingFromInsideAnEnterCallbackStillPairsEvents) {
    struct Deactivator : engine::Component {
        void onTriggerEnter(engine::Collider& other) override { other.object().setActive(false); }
    };
    zone->addComponent<Deactivator>();
    enter();
    steps(3);
    EXPECT_EQ(zoneLog->count("enter"), zoneLog->count("exit"));
    EXPECT_EQ(visitorLog->count("enter"), visitorLog->count("exit"));
}

// A moving body a hair outside the zone (2 cm) is not in it, a hair inside (2 to 4 cm)
// is, whatever the shapes: the overlap counts the shapes' whole extent, margins included.
struct EdgeCase {
    const char* name;
    int shape;  // 0 sphere r 0.4, 1 upright capsule r 0.3 h 2, 2 capsule lying along x, 3 cube of 0.5 turned 45 degrees
    float x;    // centre; the zone's face is at x = 1
    bool inside;
    float y = 1.f;  // the zone spans y 0..2
};
class EdgeTest : public TriggerTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, TouchingCountsAndAGapDoesNot) {
    const EdgeCase& c = GetParam();
    engine::Object* body = nullptr;
    scene.build([&] {
        body = &scene.createObject("Body");
        body->transform().setPosition({c.x, c.y, 0});
        if (c.shape == 0) {
            body->addComponent<engine::SphereCollider>().radius = 0.4f;
        } else if (c.shape == 3) {
            body->transform().setEulerAngles({0, 45, 0});
            body->addComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        } else {
            if (c.shape == 2) body->transform().setEulerAngles({0, 0, 90});
            auto& capsule = body->addComponent<engine::CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 2.f;
        }
        body->addComponent<engine::Rigidbody>().setIsKinematic(true);
    });
    steps(3);
    EXPECT_EQ(zoneLog->count("enter:Body"), c.inside ? 1 : 0) << ::testing::PrintToString(zoneLog->events);
}

INSTANTIATE_TEST_SUITE_P(Shapes, EdgeTest,
                         ::testing::Values(EdgeCase{"sphere_gap", 0, 1.42f, false},
                                           EdgeCase{"sphere_touching", 0, 1.38f, true},
                                           EdgeCase{"capsule_gap", 1, 1.32f, false},
                                           EdgeCase{"capsule_touching", 1, 1.28f, true},
                                           EdgeCase{"lying_capsule_gap", 2, 2.02f, false},
                                           EdgeCase{"lying_capsule_touching", 2, 1.98f, true},
                                           EdgeCase{"turned_cube_gap", 3, 1.3736f, false},
                                           EdgeCase{"turned_cube_touching", 3, 1.3336f, true},
                                           // beyond the zone's top edge: 0.424 m and 0.382 m from it
                                           EdgeCase{"sphere_off_an_edge", 0, 1.3f, false, 2.3f},
                                           EdgeCase{"sphere_on_an_edge", 0, 1.27f, true, 2.27f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, TwoStaticCollidersDoNotReport) {
    box("Crate", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
    steps(3);
    EXPECT_TRUE(zoneLog->events.empty());
}

TEST_F(TriggerTest, DynamicBodyFallsLandsAndReportsOneCollision) {
    auto& floor = ground();
    auto& floorLog = floor.addComponent<Recorder>();
    engine::Object* ball = nullptr;
    scene.build([&] {
        ball = &scene.createObject("Ball");
        ball->transform().setPosition({5, 3, 5});
        ball->addComponent<engine::SphereCollider>().radius = 0.5f;
        ball->addComponent<engine::Rigidbody>().setMass(2.f);
    });
    runtime.run(150, 1.f / 60);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(floorLog.count("hit:Ball"), 1);
    EXPECT_EQ(floorLog.count("part"), 0);
    ball->destroy();
    runtime.run(2, 1.f / 60);
    EXPECT_EQ(floorLog.count("part:Ball"), 1);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST_F(TriggerTest, ABodyAsleepInsideStaysInsideAndWakesWhenItsSupportGoes) {
    auto& floor = box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    engine::Object* ball = nullptr;
    scene.build([&] {
        ball = &scene.createObject("Ball");
        ball->transform().setPosition({0, 0.5f, 0});
        ball->addComponent<engine::SphereCollider>().radius = 0.4f;
        ball->addComponent<engine::Rigidbody>();
    });
    runtime.run(300, 1.f / 60);  // long enough to fall asleep on the floor, inside the zone
    EXPECT_EQ(zoneLog->count("enter:Ball"), 1);
    EXPECT_EQ(zoneLog->count("exit:Ball"), 0);
    const std::uint64_t settled = ball->transform().lastChange();
    runtime.run(30, 1.f / 60);
    EXPECT_EQ(ball->transform().lastChange(), settled) << "a body asleep leaves its object as it is";
    ball->transform().setPosition({0, 1.5f, 0});  // moved by code while asleep: woken where it now is
    runtime.run(10, 1.f / 60);
    EXPECT_LT(ball->transform().position().y, 1.45f);
    EXPECT_GT(ball->transform().position().y, 0.5f);
    runtime.run(120, 1.f / 60);
    floor.destroy();
    runtime.run(60, 1.f / 60);
    EXPECT_LT(ball->transform().position().y, -2.f);
    EXPECT_EQ(zoneLog->count("exit:Ball"), 1);
}

// Overlaps that begin on one step are told in the order the colliders joined the world,
// wherever they lie in memory, so what the callbacks do (draw from the scene's
// generator, say) comes in the same order on every run. The zone that joins second is
// made first in one case and second in the other: one of the two runs against the
// order of addresses.
class TriggerOrderTest : public TriggerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TriggerOrderTest, OverlapsBegunTogetherAreToldInTheOrderTheCollidersJoined) {
    const bool laterMadeFirst = GetParam();
    engine::Object* later = nullptr;
    engine::Object* earlier = nullptr;
    scene.build([&] {
        auto make = [&](const char* name, bool active) {
            engine::Object& o = scene.createObject(name);
            o.transform().setPosition({0, 1, 0});
            auto& c = o.addComponent<engine::BoxCollider>();
            c.size = {2, 2, 2};
            c.isTrigger = true;
            o.setActive(active);
            return &o;
        };
        if (laterMadeFirst) later = make("Later", false);
        earlier = make("Earlier", true);
        if (!laterMadeFirst) later = make("Later", false);
    });
    steps(1);
    later->setActive(true);  // joins the world now, after the other zone
    steps(1);
    enter();
    const std::vector<std::string>& told = visitorLog->events;
    ASSERT_EQ(told.size(), 3u);  // the zone of the fixture joined first of all
    EXPECT_EQ(told[0], "enter:Zone:Untagged:0");
    EXPECT_EQ(told[1], "enter:Earlier:Untagged:0");
    EXPECT_EQ(told[2], "enter:Later:Untagged:0");
}
INSTANTIATE_TEST_SUITE_P(MadeInEitherOrder, TriggerOrderTest, ::testing::Bool());

}  // namespace
}  // namespace physics_test

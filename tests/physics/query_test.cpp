/*
 * Asks a physics world questions with rays, sphere casts and overlap tests, and checks that the
 * answers fit the layers, trigger setting and range given. QueryTest lines up three boxes along +z
 * from the origin, so the nearest hit tells which ones were skipped. Other tests change the world
 * between questions: neither an answer kept from before nor a skipped pose check may hide the
 * change. One test loads a scene over another and expects the same world with only the new
 * colliders.
 */
#include "tests/physics/physics_fixture.h"

namespace physics_test {
namespace {

using engine::kAllLayers;
using engine::layerBit;
using engine::QueryTriggers;

class QueryTest : public PhysicsFixture {
  protected:
    // Each box is 1 m deep, and they sit on layers 0, 3 and 4 in order of distance. They straddle
    // x = 0 and y = 0, so a query sent along +z from the origin meets them in turn.
    void SetUp() override {
        box("Mist", {0, 0, 2}, {2, 2, 1}, 0, /*trigger=*/true);  // near face at z = 1.5
        box("Fence", {0, 0, 5}, {2, 2, 1}, 3);                   // near face at z = 4.5
        box("House", {0, 0, 10}, {2, 2, 1}, 4);                  // near face at z = 9.5
    }
};

struct CastCase {
    const char* name;
    bool sphere;
    engine::LayerMask mask;
    QueryTriggers triggers;
    const char* expected;  // nullptr: nothing hit
    // For a sphere this is how far its centre travels: the fence's face at 4.5 less the radius 0.5
    // gives 4.
    float distance;
};
class CastTest : public QueryTest, public ::testing::WithParamInterface<CastCase> {};

TEST_P(CastTest, HitsTheNearestColliderOnTheMask) {
    const CastCase c = GetParam();
    engine::RaycastHit hit;
    const bool any = c.sphere ? world.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.f, &hit, c.mask, c.triggers)
                              : world.raycast({0, 0, 0}, {0, 0, 1}, 20.f, &hit, c.mask, c.triggers);
    if (!c.expected) {
        EXPECT_FALSE(any);
        return;
    }
    ASSERT_TRUE(any);
    EXPECT_EQ(hit.object()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.02f);
    EXPECT_NEAR(hit.normal.z, -1.f, 0.02f);
}

// With Ignore the ray passes through the mist at 1.5 and stops at the fence; with Collide the mist
// is the nearest hit. The layer 4 mask sees past both, and layer 5 holds nothing.
INSTANTIATE_TEST_SUITE_P(
    Masks, CastTest,
    ::testing::Values(CastCase{"ray_all", false, kAllLayers, QueryTriggers::Ignore, "Fence", 4.5f},
                      CastCase{"ray_triggers", false, kAllLayers, QueryTriggers::Collide, "Mist", 1.5f},
                      CastCase{"ray_layer4", false, layerBit(4), QueryTriggers::Ignore, "House", 9.5f},
                      CastCase{"ray_layer5", false, layerBit(5), QueryTriggers::Ignore, nullptr, 0.f},
                      CastCase{"sphere_all", true, kAllLayers, QueryTriggers::Ignore, "Fence", 4.f},
                      CastCase{"sphere_triggers", true, kAllLayers, QueryTriggers::Collide, "Mist", 1.f},
                      CastCase{"sphere_layer4", true, layerBit(4), QueryTriggers::Ignore, "House", 9.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, CastsOutOfRangeOrWithoutDirectionHitNothing) {
    // Half a metre short of the fence at 4.5. The mist at 1.5 is within reach, so this also holds
    // the default arguments to ignoring triggers.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}, 4.f));
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 0}, 20.f));
    EXPECT_FALSE(world.sphereCast({0, 0, 0}, 0.5f, {0, 0, -1}, 20.f));
}

TEST_F(QueryTest, SphereCastSkipsWhatItStartsInside) {
    engine::RaycastHit hit;
    // The sphere starts wholly inside the fence, z 4.7 to 5.3 within 4.5 to 5.5, so the first
    // thing left for it to run into is the house.
    ASSERT_TRUE(world.sphereCast({0, 0, 5}, 0.3f, {0, 0, 1}, 20.f, &hit));
    EXPECT_EQ(hit.object()->name(), "House");
}

TEST_F(QueryTest, OverlapSphereFiltersByLayerAndTriggers) {
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // A sphere reaching from the mist into the fence.
    EXPECT_EQ(names(world.overlapSphere({0, 0, 3.5f}, 1.2f)), std::vector<std::string>{"Fence"});
    // The sphere spans z 2.3 to 4.7: 0.2 m into the mist, which ends at 2.5, and 0.2 m into the
    // fence, which begins at 4.5.
    EXPECT_EQ(names(world.overlapSphere({0, 0, 3.5f}, 1.2f, kAllLayers, QueryTriggers::Collide)),
              (std::vector<std::string>{"Fence", "Mist"}));
    EXPECT_TRUE(world.overlapSphere({0, 0, 3.5f}, 1.2f, layerBit(4)).empty());
    EXPECT_FALSE(world.checkSphere({0, 0, 7.5f}, 0.5f));
    // Reaches 9.6, just past the house's face at 9.5. It also dips to 5.4, inside the fence, but
    // the mask leaves that out.
    EXPECT_TRUE(world.checkSphere({0, 0, 7.5f}, 2.1f, layerBit(4)));
}

TEST_F(QueryTest, AStaticColliderMovedByCodeIsFoundWhereItNowIs) {
    // A resting collider's bounds are refreshed when it is moved, not at every step.
    scene.findByName("Fence")->transform().setPosition({0, 0, 7});
    runtime.frame(0.02f);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 20.f, &hit));
    EXPECT_EQ(hit.object()->name(), "Fence");
    EXPECT_NEAR(hit.distance, 6.5f, 0.02f);
    EXPECT_FALSE(world.checkSphere({0, 0, 5}, 0.5f)) << "nothing left where it stood";
    EXPECT_TRUE(world.checkSphere({0, 0, 7}, 0.5f));
}

// A query that asks only whether something is hit may be answered from the answer to
// the same question asked before: every change in between must still be seen.
struct AskAgainCase {
    const char* name;
    int layer;  // the queries' mask: this layer alone
    float z;    // where the collider that comes or goes crosses the ray
    void (*setup)(engine::Scene& scene, engine::Runtime& runtime);  // before the first questions
    // Must flip all three answers, from yes to no or back, because the test compares each with its
    // earlier value.
    void (*change)(engine::Scene& scene, engine::Runtime& runtime);
};
class AskAgainTest : public QueryTest, public ::testing::WithParamInterface<AskAgainCase> {};

TEST_P(AskAgainTest, AYesOrNoQueryAskedAgainSeesWhatChanged) {
    const AskAgainCase c = GetParam();
    const engine::LayerMask mask = layerBit(c.layer);
    if (c.setup) c.setup(scene, runtime);
    // No hit record is passed: with nullptr the query asks only yes or no, the form that may be
    // answered from an earlier answer.
    const auto ray = [&] { return world.raycast({0, 0, 0}, {0, 0, 1}, 20.f, nullptr, mask); };
    const auto cast = [&] { return world.sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 20.f, nullptr, mask); };
    const auto inside = [&] { return world.checkSphere({0, 0, c.z}, 0.3f, mask); };
    const bool before[] = {ray(), cast(), inside()};
    EXPECT_EQ(ray(), before[0]);
    EXPECT_EQ(inside(), before[2]);
    c.change(scene, runtime);
    EXPECT_NE(ray(), before[0]) << "the ray did not see the change";
    EXPECT_NE(cast(), before[1]) << "the sphere cast did not see the change";
    EXPECT_NE(inside(), before[2]) << "the overlap test did not see the change";
}

// No box of QueryTest is on layer 6, so queries masked to it answer no until an object made here
// reaches the ray.
engine::Object& addOnLayer6(engine::Scene& s, const char* name, glm::vec3 at) {
    engine::Object* o = nullptr;
    s.build([&] {
        o = &s.createObject(name);
        o->setLayer(6);
        o->transform().setPosition(at);
        o->addComponent<engine::BoxCollider>();
    });
    return *o;
}

// The first three cases take the fence off the queries' layer, path or world, so yes becomes no;
// the last three bring in a collider on layer 6, so no becomes yes. Frames are run only where
// something moves: a new layer, a deactivation or a new collider must show at once.
INSTANTIATE_TEST_SUITE_P(
    Changes, AskAgainTest,
    ::testing::Values(
        AskAgainCase{"static_moved_aside", 3, 5, nullptr,
                     [](engine::Scene& s, engine::Runtime& r) {
                         s.findByName("Fence")->transform().setPosition({10, 0, 5});
                         r.frame(0.02f);  // the step takes it there
                     }},
        AskAgainCase{"layer_changed", 3, 5, nullptr,
                     [](engine::Scene& s, engine::Runtime&) { s.findByName("Fence")->setLayer(5); }},
        AskAgainCase{"deactivated", 3, 5, nullptr,
                     [](engine::Scene& s, engine::Runtime&) { s.findByName("Fence")->setActive(false); }},
        AskAgainCase{"collider_added", 6, 7, nullptr,
                     [](engine::Scene& s, engine::Runtime&) { addOnLayer6(s, "Post", {0, 0, 7}); }},
        // Placed by code, a moving body is in the broadphase's bounds only after the step.
        AskAgainCase{"kinematic_moved_in", 6, 7,
                     [](engine::Scene& s, engine::Runtime& r) {
                         addOnLayer6(s, "Cart", {10, 0, 7}).addComponent<engine::Rigidbody>().setIsKinematic(true);
                         r.run(3, 1.f / 50);
                     },
                     [](engine::Scene& s, engine::Runtime& r) {
                         s.findByName("Cart")->transform().setPosition({0, 0, 7});
                         engine::PhysicsWorld& w = engine::PhysicsWorld::of(r);
                         w.syncTransforms();
                         // These three repeat the test's own queries exactly, after the cart is
                         // placed but before the step. Answers kept from this moment must not
                         // outlive the step; with other arguments the case would no longer check
                         // that.
                         w.raycast({0, 0, 0}, {0, 0, 1}, 20.f, nullptr, layerBit(6));
                         w.sphereCast({0, 0, 0}, 0.2f, {0, 0, 1}, 20.f, nullptr, layerBit(6));
                         w.checkSphere({0, 0, 7}, 0.3f, layerBit(6));
                         r.run(3, 1.f / 50);
                     }},
        AskAgainCase{"body_fell_in", 6, 7,
                     [](engine::Scene& s, engine::Runtime&) {
                         engine::Object& floor = addOnLayer6(s, "Floor", {0, -1, 7});
                         // Taken off layer 6 so that the floor can hold the ball up without itself
                         // answering the queries.
                         floor.setLayer(7);
                         s.build([&] {
                             engine::Object& ball = s.createObject("Ball");
                             ball.setLayer(6);
                             // At 2 m the ball reaches down to 1.5, well above the ray and the 0.2
                             // and 0.3 m spheres, so the first answers are no.
                             ball.transform().setPosition({0, 2, 7});
                             ball.addComponent<engine::SphereCollider>().radius = 0.5f;
                             ball.addComponent<engine::Rigidbody>();
                         });
                     },
                     [](engine::Scene&, engine::Runtime& r) {
                         r.run(120, 1.f / 60);  // lands on the floor, across the ray
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, DisabledCollidersLeaveTheWorld) {
    scene.findByName("Fence")->setActive(false);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 0}, {0, 0, 1}, 20.f, &hit));
    EXPECT_EQ(hit.object()->name(), "House");
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

TEST(PhysicsWorldScenes, ALoadedSceneReplacesTheOldScenesColliders) {
    engine::Runtime runtime;
    runtime.registerScene(0, "yard", [](engine::Scene& s) {
        for (int i = 0; i < 3; ++i) s.createObject("Crate").addComponent<engine::BoxCollider>();
    });
    runtime.registerScene(
        1, "field", [](engine::Scene& s) { s.createObject("Rock").addComponent<engine::SphereCollider>(); });
    runtime.loadSceneNow(0);
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(runtime);
    EXPECT_EQ(world.colliderCount(), 3u);
    runtime.loadSceneNow(1);
    // One, not four: the three crates must leave the world when the new scene comes in.
    EXPECT_EQ(world.colliderCount(), 1u);
    // The same world serves both scenes, so the reference taken before the second load still holds
    // here.
    EXPECT_EQ(&engine::PhysicsWorld::of(runtime), &world);
    engine::RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10.f, &hit));
    EXPECT_EQ(hit.object()->name(), "Rock");
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// The pose check before a step skips colliders whose object and parents have not
// changed: each kind of change up the chain must still reach the body.
struct FollowCase {
    const char* name;
    void (*change)(engine::Object& grandparent, engine::Object& parent, engine::Object& crate,
                   engine::Object& other);
};
class FollowTest : public PhysicsFixture, public ::testing::WithParamInterface<FollowCase> {};

TEST_P(FollowTest, AStillColliderFollowsAChangeAnywhereUpItsChain) {
    engine::Object *grandparent = nullptr, *parent = nullptr, *crate = nullptr, *other = nullptr;
    // Only the crate has a collider, two levels down and at the origin like its parents. The cart
    // stands 20 m off to serve as a new parent.
    scene.build([&] {
        grandparent = &scene.createObject("Yard");
        parent = &scene.createObject("Shed", grandparent);
        crate = &scene.createObject("Crate", parent);
        crate->addComponent<engine::BoxCollider>().size = {1, 1, 1};
        other = &scene.createObject("Cart");
        other->transform().setPosition({0, 0, 20});
    });
    runtime.run(3, 1.f / 50);
    EXPECT_EQ(world.overlapSphere({0, 0, 0}, 0.1f).size(), 1u);
    GetParam().change(*grandparent, *parent, *crate, *other);
    runtime.run(3, 1.f / 50);
    EXPECT_TRUE(world.overlapSphere({0, 0, 0}, 0.1f).empty()) << "still at its old place";
    // The new place is read from the crate's transform, so one check serves every kind of change
    // without a target in the table.
    EXPECT_EQ(world.overlapSphere(crate->transform().position(), 0.1f).size(), 1u) << "not at its new place";
}

// In the reparenting case keepWorld is false, so the crate keeps its local position of zero and
// lands on the cart at z = 20.
INSTANTIATE_TEST_SUITE_P(
    Changes, FollowTest,
    ::testing::Values(
        FollowCase{"own_move", [](auto&, auto&, auto& c, auto&) { c.transform().setLocalPosition({0, 0, 5}); }},
        FollowCase{"parent_move", [](auto&, auto& p, auto&, auto&) { p.transform().setPosition({5, 0, 0}); }},
        FollowCase{"grandparent_move",
                   [](auto& g, auto&, auto&, auto&) { g.transform().setLocalPosition({0, 5, 0}); }},
        FollowCase{"parent_turn_about_a_pivot",
                   [](auto&, auto& p, auto& c, auto&) {
                       // The crate is first set 3 m along z from its parent, so the quarter turn
                       // about y swings it onto the x axis. A collider that took the crate's own
                       // move but missed the turn would stay at z = 3 and fail the second check.
                       c.transform().setLocalPosition({0, 0, 3});
                       p.transform().setLocalEulerAngles({0, 90, 0});
                   }},
        FollowCase{"reparented_in_place",
                   [](auto&, auto&, auto& c, auto& o) { c.setParent(&o, /*keepWorld=*/false); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test

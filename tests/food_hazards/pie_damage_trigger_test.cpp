/*
 * Checks what a food piece does to the hero and when it disappears. Pieces are spawned from a food
 * template and either launched into the physics of the yard or given contact callbacks by hand;
 * the effect is then read from the meters and the toilet challenge. A spent piece is destroyed, so
 * tests hold it in an engine::Ref, which turns false once the object is gone. After a contact made
 * by hand the effect and consumed() are read at once, the disappearance a frame later.
 */
#include "food_hazards/pie_damage_trigger.h"

#include <string>
#include <vector>

#include "engine/physics/rigidbody.h"
#include "food_hazards/food_template.h"
#include "tests/food_hazards/food_fixture.h"

namespace food_test {
namespace {

using food::FoodProjectileType;
using food::PieDamageTrigger;

class ProjectileTest : public FoodFixture {
  public:
    // Set in the constructor because SetUp, which runs after it, builds the yard and calls tune. A
    // fall chance of 0 keeps a random fall out of the results.
    ProjectileTest() {
        tune = [this] { meters->fallChance = 0.f; };
    }
    // Spawns a piece at from and launches it at the hero's chest.
    PieDamageTrigger& throwAtHero(food::FoodPieceSettings settings, glm::vec3 from, float speed = 12.f) {
        const food::FoodTemplate t = food::foodTemplate(settings);
        engine::Object& piece = scene.spawn(t.make, from, glm::quat(1, 0, 0, 0));
        auto& food = *piece.getComponent<PieDamageTrigger>();
        // The target is a fixed point 1 m above the origin, where the hero stands, not the hero's
        // present position. The direction need not be of unit length: from (0, 1, 6) it is 6 long,
        // yet the piece flies at 12.
        food.Launch(glm::vec3(0, 1, 0) - from, speed);
        return food;
    }
    engine::Object& wall(glm::vec3 centre, glm::vec3 size) {
        engine::Object* made = nullptr;
        scene.build([&] {  // the size is set before the collider joins the world
            engine::Object& w = scene.createObject("Wall");
            w.setLayer(kWallLayer);
            w.transform().setPosition(centre);
            w.addComponent<engine::BoxCollider>().size = size;
            made = &w;
        });
        return *made;
    }
};

TEST_F(ProjectileTest, APieThatTouchesTheHeroFillsSatietyAndVanishes) {
    engine::Ref<PieDamageTrigger> pie = throwAtHero({.type = FoodProjectileType::Pie}, {0, 1, 6});
    EXPECT_NEAR(glm::length(pie->projectileBody->velocity()), 12.f, 1e-3f);
    runUntil([&] { return !pie; }, 1.f);
    EXPECT_FALSE(pie);
    // The drain is 8 points a second, 0.16 in one frame.
    EXPECT_NEAR(meters->CurrentDamage(), 15.f, 8.f * kDt);  // at most one frame's drain since the hit
}

struct KindCase {
    const char* name;
    FoodProjectileType type;
    float satiety, thirst;
    bool toilet;
};
class KindTest : public ProjectileTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(KindTest, EachKindHandsItsEffectToTheMeters) {
    const KindCase& c = GetParam();
    // With both drains stopped the amounts can be compared exactly.
    meters->satietyDecreasePerSecond = 0.f;
    meters->thirstDecreasePerSecond = 0.f;
    engine::Ref<PieDamageTrigger> food = throwAtHero({.type = c.type, .amount = 20.f}, {4, 1, 0});
    runUntil([&] { return !food; }, 2.f);
    EXPECT_FALSE(food);
    EXPECT_FLOAT_EQ(meters->CurrentDamage(), c.satiety);
    EXPECT_FLOAT_EQ(meters->CurrentThirst(), c.thirst);
    EXPECT_EQ(toilet->IsActive(), c.toilet);
}
// The value 7 is none of the kinds named in the other rows; it must take the pie's path rather
// than do nothing.
INSTANTIATE_TEST_SUITE_P(Kinds, KindTest,
                         ::testing::Values(KindCase{"Pie", FoodProjectileType::Pie, 20, 0, false},
                                           KindCase{"Tea", FoodProjectileType::Tea, 0, 20, false},
                                           KindCase{"Cucumber", FoodProjectileType::Cucumber, 0, 0, true},
                                           KindCase{"UnknownCountsAsPie", static_cast<FoodProjectileType>(7),
                                                    20, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Contacts delivered straight to the piece: only the first that counts has an effect.
struct ContactCase {
    const char* name;
    bool destroyOnAnyCollision;
    bool wallFirst;
    float satiety;  // after both contacts
};
class FirstContactTest : public ProjectileTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(FirstContactTest, OnlyTheFirstCountingContactHasAnEffect) {
    const ContactCase& c = GetParam();
    // Far from the hero and the piece: it serves to supply a collider for the contacts made by
    // hand.
    engine::Object& w = wall({0, 5, 30}, {1, 1, 1});
    run(kDt);
    // From 19 m above the aim point the flight takes over 1.5 s, so in the few steps below no real
    // contact mixes in.
    engine::Ref<PieDamageTrigger> pie = throwAtHero(
        {.type = FoodProjectileType::Pie, .destroyOnAnyCollision = c.destroyOnAnyCollision}, {0, 20, 0});
    auto* heroCollider = heroObject->getComponent<engine::CharacterController>();
    auto* wallCollider = w.getComponent<engine::BoxCollider>();
    if (c.wallFirst) pie->onCollisionEnter(engine::Collision{.collider = wallCollider});
    pie->onTriggerEnter(*heroCollider);
    pie->onCollisionEnter(engine::Collision{.collider = heroCollider});
    // No frame has run since the contact, so nothing has drained. Counting both the trigger and
    // the collision would give 30.
    EXPECT_FLOAT_EQ(meters->CurrentDamage(), c.satiety);
    EXPECT_TRUE(pie->consumed());
    runtime.frame(kDt);
    EXPECT_FALSE(pie);
}
INSTANTIATE_TEST_SUITE_P(Contacts, FirstContactTest,
                         ::testing::Values(ContactCase{"HeroTwice", true, false, 15},
                                           ContactCase{"WallThenHero", true, true, 0},
                                           ContactCase{"WallThenHeroFliesOn", false, true, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectileTest, TeaGrazingTheGroundVanishesThereUnlessItIsToldToFlyOn) {
    for (const bool destroyOnAny : {true, false}) {
        meters->ResetProgress();
        // Launched level along the ground, touching it all the way to the hero.
        const food::FoodTemplate t = food::foodTemplate(
            {.type = FoodProjectileType::Tea, .destroyOnAnyCollision = destroyOnAny, .radius = 0.15f});
        // A centre 0.14 above the floor with a radius of 0.15 overlaps the ground by 1 cm from the
        // start.
        engine::Object& piece = scene.spawn(t.make, {0, 0.14f, 6}, glm::quat(1, 0, 0, 0));
        engine::Ref<PieDamageTrigger> tea = piece.getComponent<PieDamageTrigger>();
        tea->Launch({0, 0, -1}, 12.f);
        // 1.2 m of the 6 m to the hero: a piece gone by now was stopped by the ground.
        run(0.1f);
        EXPECT_EQ(static_cast<bool>(tea), !destroyOnAny);
        run(1.f);
        EXPECT_FALSE(tea);
        // Thirst has been draining since the hit, so the test asks for more than zero and not for
        // an amount.
        EXPECT_EQ(meters->CurrentThirst() > 0.f, !destroyOnAny);
    }
}

TEST_F(ProjectileTest, AVolumeOnTheWayIsNoObstacleButASolidThingIs) {
    scene.build([&] {  // a zone the pie flies through on its way to the hero
        engine::Object& zone = scene.createObject("Zone");
        zone.transform().setPosition({0, 1, 3});
        auto& box = zone.addComponent<engine::BoxCollider>();
        box.size = {4, 4, 1};
        box.isTrigger = true;
    });
    engine::Ref<PieDamageTrigger> pie = throwAtHero({.type = FoodProjectileType::Pie}, {0, 1, 6});
    runUntil([&] { return !pie; }, 1.f);
    EXPECT_NEAR(meters->CurrentDamage(), 15.f, 8.f * kDt);
    meters->ResetProgress();
    // The zone is still there; the wall stands in the middle of it, so the solid collider makes
    // the difference.
    wall({0, 1, 3}, {4, 4, 0.2f});
    pie = throwAtHero({.type = FoodProjectileType::Pie}, {0, 1, 6});
    runUntil([&] { return !pie; }, 1.f);
    EXPECT_FALSE(pie);
    EXPECT_EQ(meters->CurrentDamage(), 0.f);  // it splatted on the wall
}

TEST_F(ProjectileTest, APieThatTouchesNothingLivesItsLifetime) {
    for (const float lifetime : {8.f, 0.5f}) {
        engine::Ref<PieDamageTrigger> pie =
            throwAtHero({.type = FoodProjectileType::Pie, .lifetime = lifetime}, {0, 20, 0}, 0.f);
        // Looks 0.1 s before and 0.1 s after the end. At speed 0 and 20 m up the piece stays clear
        // of the ground even for 8 s, so time alone removes it.
        run(lifetime - 0.1f);
        EXPECT_TRUE(pie) << lifetime;
        run(0.2f);
        EXPECT_FALSE(pie) << lifetime;
    }
}

// One line each for the template, however many pieces are thrown from it; a piece set
// out of range by hand is held in range too.
TEST_F(ProjectileTest, ANegativeLifetimeOrAmountIsHeldInRangeWithOneLineEach) {
    engine::log::Capture log;
    const food::FoodTemplate bad =
        food::foodTemplate({.type = FoodProjectileType::Pie, .amount = -4.f, .lifetime = -1.f});
    std::vector<engine::Ref<PieDamageTrigger>> pieces;
    for (const float x : {-2.f, 0.f, 2.f})
        pieces.emplace_back(
            scene.spawn(bad.make, {x, 20, 0}, glm::quat(1, 0, 0, 0)).getComponent<PieDamageTrigger>());
    // Two bad values, two lines: the check belongs to making the template, and the three pieces
    // get values already held in range.
    EXPECT_EQ(log.lineCount(), 2) << log.text();
    EXPECT_TRUE(log.contains("lifetime")) << log.text();
    for (const auto& pie : pieces) {
        EXPECT_FLOAT_EQ(pie->lifetime, 0.1f);
        EXPECT_FLOAT_EQ(pie->amount, 0.f);
    }
    engine::Ref<PieDamageTrigger> byHand = throwAtHero({.type = FoodProjectileType::Tea}, {4, 20, 0}, 0.f);
    byHand->lifetime = -3.f;
    // Switching the piece off and on makes it check its values again, which adds the third line
    // and sets the lifetime to 0.1 s.
    byHand->setEnabled(false);
    byHand->setEnabled(true);
    EXPECT_EQ(log.lineCount(), 3) << log.text();
    EXPECT_FLOAT_EQ(byHand->lifetime, 0.1f);
    run(0.2f);
    for (const auto& pie : pieces) EXPECT_FALSE(pie);
    EXPECT_FALSE(byHand);
}

TEST_F(ProjectileTest, ACucumberOnAVomitingHeroStartsNothingAndStillVanishes) {
    meters->TakePieDamage(100.f);
    ASSERT_TRUE(hero->IsVomiting());
    engine::Ref<PieDamageTrigger> cucumber = throwAtHero({.type = FoodProjectileType::Cucumber}, {0, 1, 4});
    runUntil([&] { return !cucumber; }, 1.f);
    EXPECT_FALSE(cucumber);
    EXPECT_FALSE(toilet->IsActive());
}

TEST_F(ProjectileTest, TheHeroCountsWhenItsMetersSitOnAnInactiveChild) {
    engine::Object& post = scene.createObject("Post");
    post.transform().setPosition({0, 0, 20});
    engine::Object& hidden = scene.createObject("Hidden", &post);
    // Inactive before the meters are added, so they have not woken when the pie looks for them
    // from the collider on the parent.
    hidden.setActive(false);
    auto& otherMeters = hidden.addComponent<food::PlayerPieDamage>();
    engine::Ref<PieDamageTrigger> pie = throwAtHero({.type = FoodProjectileType::Pie}, {0, 20, 0}, 0.f);
    auto& postCollider = post.addComponent<engine::SphereCollider>();
    pie->onTriggerEnter(postCollider);
    EXPECT_TRUE(pie->consumed());
    EXPECT_FLOAT_EQ(otherMeters.currentDamage, 15.f);
}

TEST_F(ProjectileTest, LaunchWithoutADirectionOrABodyDoesNotMove) {
    engine::Ref<PieDamageTrigger> pie = throwAtHero({.type = FoodProjectileType::Pie}, {0, 20, 0});
    // The piece is already moving at 12, so the zero velocity shows that a launch without
    // direction stops it. Normalising a zero vector would give NaN.
    pie->Launch({0, 0, 0}, 12.f);
    EXPECT_EQ(pie->projectileBody->velocity(), glm::vec3(0.f));
    engine::Object& bare = scene.createObject("Bare");
    // An object without a Rigidbody: projectileBody stays empty and Launch has to do without it.
    auto& lonely = bare.addComponent<PieDamageTrigger>();
    lonely.Launch({1, 0, 0}, 12.f);  // nothing to move, nothing breaks
    EXPECT_FALSE(lonely.projectileBody);
}

}  // namespace
}  // namespace food_test

/*
 * Assembles the arena from code alone: box colliders for the ground, steps, ceiling and walls, one
 * mesh collider for the slope, then the hero and the camera that follows it. The pieces are wired
 * by pointer, so the UI object, the hero and the close-up point are created before the components
 * that refer to them. Nothing here is drawn; the objects carry colliders and behaviour only.
 */
#include "scenes/test_arena/test_arena.h"

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/player_input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "village_night/arcade_camera.h"
#include "village_night/third_person_controller.h"

namespace {
// The hero has a layer of its own so that masks made from the ground layer alone leave it out.
constexpr int kGroundLayer = 0;
constexpr int kPlayerLayer = 8;

engine::Object& block(engine::Scene& scene, std::string name, glm::vec3 centre, glm::vec3 size) {
    engine::Object& o = scene.createObject(std::move(name));
    o.setLayer(kGroundLayer);
    o.transform().setPosition(centre);
    o.addComponent<engine::BoxCollider>().size = size;
    return o;
}
}  // namespace

void buildTestArena(engine::Scene& scene) {
    // A block is placed by its centre, so a slab 1 m thick at y -0.5 has its top at exactly 0, the
    // height the other pieces are measured from.
    block(scene, "Ground", {0, -0.5f, 0}, {32, 1, 32});
    block(scene, "LowStep", {6, 0.1f, 0}, {4, 0.2f, 4});
    block(scene, "HighStep", {12, 0.3f, 0}, {4, 0.6f, 4});
    block(scene, "Ceiling", {0, 2.6f, -7.5f}, {6, 0.4f, 5});
    block(scene, "WallNorth", {0, 1.5f, 15.5f}, {32, 3, 1});
    block(scene, "WallSouth", {0, 1.5f, -15.5f}, {32, 3, 1});
    block(scene, "WallEast", {15.5f, 1.5f, 0}, {1, 3, 32});
    block(scene, "WallWest", {-15.5f, 1.5f, 0}, {1, 3, 32});

    engine::Object& slope = scene.createObject("SteepSlope");
    auto& ramp = slope.addComponent<engine::MeshCollider>();
    // The run follows from the rise and the angle: 3 / tan(60°) is about 1.73, so the slope climbs
    // from z 6 to about z 7.73.
    const float rise = 3.f, run = rise / std::tan(glm::radians(60.f));
    ramp.vertices = {{-4, 0, 6}, {4, 0, 6}, {4, rise, 6 + run}, {-4, rise, 6 + run}};
    ramp.indices = {0, 1, 2, 0, 2, 3};

    engine::Object& ui = scene.createObject("HeroUI");

    engine::Object& camera = scene.createObject("Main Camera");
    camera.setTag("MainCamera");
    camera.transform().setPosition({5.5f, 2.6f, 0});
    camera.transform().lookAt({0, 1.3f, 0});

    engine::Object& hero = scene.createObject("Hero");
    hero.setTag("Player");
    hero.setLayer(kPlayerLayer);
    hero.transform().setPosition({0, 0.02f, 0});
    hero.transform().setEulerAngles({0, 270, 0});
    auto& mover = hero.addComponent<engine::CharacterController>();
    mover.radius = 0.28f;
    mover.height = 1.8f;
    // Half the height, which puts the capsule's feet at the hero's own origin.
    mover.center = {0, 0.9f, 0};
    mover.skinWidth = 0.02f;
    // Lies between the two steps: 0.2 m can be stepped onto, 0.6 m cannot.
    mover.stepOffset = 0.25f;
    auto& input = hero.addComponent<engine::PlayerInput>();
    // The model: an animator with the parameters the hero writes.
    engine::Object& model = scene.createObject("HeroModel", &hero);
    auto& animator = model.addComponent<engine::Animator>();
    using Type = engine::AnimatorParameterType;
    animator.addParameter("Speed", Type::Float);
    animator.addParameter("Jump", Type::Bool);
    animator.addParameter("isAttacking", Type::Bool);
    animator.addParameter("Fall", Type::Trigger);
    animator.addParameter("FoodVomit", Type::Trigger);
    animator.addParameter("DrinkVomit", Type::Trigger);
    // The only state, with no transitions, so the parameters can be written without leaving it.
    animator.addState("Locomotion", 0.f, true);
    animator.setDefaultState("Locomotion");
    auto& controller = hero.addComponent<village::ThirdPersonController>();
    controller.GroundLayers = engine::layerBit(kGroundLayer);
    controller.heroUI = &ui;

    engine::Object& closeup = scene.createObject("ForestLordCloseup");
    closeup.transform().setPosition({-2, 1.6f, 1.5f});
    closeup.transform().setEulerAngles({10, 230, 0});

    auto& follow = camera.addComponent<village::ArcadeCamera>();
    follow.target = &hero;
    follow.input = &input;
    follow.forestLordCloseupPoint = &closeup;
    // The same mask as the hero's ground check, so the hero's own layer does not count as an
    // obstacle for the camera.
    follow.collisionLayers = engine::layerBit(kGroundLayer);
}

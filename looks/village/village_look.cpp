/*
 * Gives the bare village scene its visible shapes, lights and cameras, then hands the parts that
 * change to other components. attachVillageLook looks objects up by name, hangs boxes, cylinders
 * and spheres under them, and skips what the scene lacks. Sizes come from the scene's box
 * colliders where they have to match, so what is seen agrees with what is bumped into. The work
 * here is done once; what follows the night afterwards is VillageLookSync and the figures, which
 * attachVillageLook connects to the night's systems at the end.
 */
#include "looks/village/village_look.h"

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "looks/village/village_figures.h"
#include "looks/village/village_look_sync.h"
#include "scenes/village/village_scene.h"
#include "village_night/gena_presence_event.h"
#include "village_night/gena_window_event.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/village_night_manager.h"

namespace looks {

using engine::makeMaterial;
using engine::Material;
using engine::Object;
using engine::Scene;
using engine::TexturePattern;

namespace {

// The night's palette: cold moonlight, warm lamp and windows.
const Material kGrass = makeMaterial({0.12f, 0.17f, 0.1f, 1.f}, TexturePattern::Noise, 16.f);
const Material kPath = makeMaterial({0.32f, 0.27f, 0.2f, 1.f}, TexturePattern::Noise, 4.f);
const Material kWall = makeMaterial({0.42f, 0.3f, 0.2f, 1.f}, TexturePattern::Wood, 2.f);
const Material kRoof = makeMaterial({0.3f, 0.1f, 0.08f, 1.f}, TexturePattern::Tiles, 3.f);
const Material kDoor = makeMaterial({0.22f, 0.13f, 0.08f, 1.f}, TexturePattern::Wood, 1.f);
const Material kFence = makeMaterial({0.35f, 0.26f, 0.17f, 1.f}, TexturePattern::Wood, 4.f);
const Material kStone = makeMaterial({0.4f, 0.4f, 0.42f, 1.f}, TexturePattern::Bricks, 2.f);
const Material kBark = makeMaterial({0.2f, 0.14f, 0.09f, 1.f}, TexturePattern::Wood, 1.f);
const Material kLeaves = makeMaterial({0.07f, 0.16f, 0.08f, 1.f}, TexturePattern::Noise, 3.f);
const Material kIron = makeMaterial({0.12f, 0.12f, 0.14f, 1.f});
const Material kFloor = makeMaterial({0.35f, 0.25f, 0.16f, 1.f}, TexturePattern::Wood, 4.f);
const Material kHatch = makeMaterial({0.03f, 0.02f, 0.02f, 1.f});

// The emission is the colour times the strength, so the hue stays and only the brightness grows:
// {1, 0.75, 0.35} at 0.9 emits {0.9, 0.675, 0.315}.
Material glowing(glm::vec3 color, float strength) {
    Material m = makeMaterial({color, 1.f});
    m.emission = color * strength;
    return m;
}

// A root object of the look, placed like `at` but not under it, so its scale is its own.
Object& beside(Scene& scene, const Object& at, std::string name) {
    Object& o = scene.createObject(std::move(name));
    o.transform().setPosition(at.transform().position());
    o.transform().setRotation(at.transform().rotation());
    return o;
}

// An object without a box collider counts as a cube of side 1, so its part is still drawn.
glm::vec3 boxSize(const Object& o) {
    const auto* box = o.getComponent<engine::BoxCollider>();
    return box ? box->size : glm::vec3(1.f);
}

// Adds a new camera component on each call, so it is meant for an object that has none. Callers
// may change single settings on the returned camera afterwards.
engine::Camera& nightCamera(Object& o, float fogEnd) {
    auto& c = o.addComponent<engine::Camera>();
    c.fieldOfView = 60.f;
    // The far plane lies 10 behind the full fog, so things are wholly fogged before they are cut
    // off: a fog end of 46 gives 56.
    c.farClip = fogEnd + 10.f;
    c.clearColor = {0.015f, 0.02f, 0.045f};
    // The same colour as the clear colour, so distant shapes fade into the sky without an outline.
    c.fogColor = {0.015f, 0.02f, 0.045f};
    c.ambient = {0.05f, 0.055f, 0.08f};
    c.fogStart = 8.f;
    c.fogEnd = fogEnd;
    return c;
}

// Expects the house's origin at ground level: the walls are raised by half their height to stand
// on it.
void buildHouse(Scene& scene, Object& house, int i) {
    const std::string n = "House" + std::to_string(i);
    const glm::vec3 s = boxSize(house);
    engine::addPart(scene, house, n + "Walls", engine::sharedBox(), {0.f, s.y / 2, 0.f}, s, kWall);
    // A pitched roof: two slabs leaning on each other over the long side.
    const float half = s.x / 2 + 0.3f;
    for (int side : {-1, 1})
        engine::addPart(scene, house, n + "Roof" + std::to_string(side + 1), engine::sharedBox(),
                        {side * half * 0.48f, s.y + 0.85f, 0.f}, {half * 1.08f, 0.15f, s.z + 0.5f}, kRoof,
                        {0.f, 0.f, -side * 33.f});
    // The leaf hangs under the door object, at its centre, so it moves with whatever moves the
    // door.
    if (Object* door = house.findChild(n + "Door"))
        engine::addPart(scene, *door, n + "DoorLeaf", engine::sharedBox(), {0.f, 0.f, 0.f},
                        {1.1f, 2.2f, 0.08f}, kDoor);
    for (int k = 0; k < 2; ++k)
        if (Object* w = house.findChild(n + "Window" + std::to_string(k)))
            engine::addPart(scene, *w, n + "Glass" + std::to_string(k), engine::sharedBox(), {0.f, 0.f, 0.f},
                            {0.9f, 0.8f, 0.05f}, glowing({1.f, 0.75f, 0.35f}, 0.9f));
}

// Floor, back wall and two side walls only: the side towards negative z stays open. The floor is
// 0.2 thick and centred at -0.1, so its top is at height 0 and the furniture is measured from
// there.
void buildRoom(Scene& scene, Object& interior, int i) {
    const std::string n = "House" + std::to_string(i);
    engine::addPart(scene, interior, n + "Floor", engine::sharedBox(), {0.f, -0.1f, 0.5f}, {10.f, 0.2f, 8.f},
                    kFloor);
    engine::addPart(scene, interior, n + "BackWall", engine::sharedBox(), {0.f, 1.6f, 4.5f},
                    {10.f, 3.2f, 0.2f}, kWall);
    for (int side : {-1, 1})
        engine::addPart(scene, interior, n + "SideWall" + std::to_string(side + 1), engine::sharedBox(),
                        {side * 5.f, 1.6f, 0.5f}, {0.2f, 3.2f, 8.f}, kWall);
    engine::addPart(scene, interior, n + "Table", engine::sharedBox(), {0.f, 0.45f, 0.5f}, {1.6f, 0.9f, 0.9f},
                    kDoor);
    if (Object* basement = interior.findChild(n + "Basement")) {
        const glm::vec3 p = basement->transform().localPosition();
        // Only x and z come from the basement. The height is fixed at 0.01, which lays the 0.02
        // slab on top of the floor however deep the basement's own point is.
        engine::addPart(scene, interior, n + "Hatch", engine::sharedBox(), {p.x, 0.01f, p.z},
                        {1.4f, 0.02f, 1.4f}, kHatch);
    }
    if (Object* pie = interior.findChild(n + "Pie"))
        engine::addPart(scene, *pie, n + "PieCrust", engine::sharedCylinder(), {0.f, 0.f, 0.f},
                        {0.35f, 0.12f, 0.35f}, makeMaterial({0.85f, 0.55f, 0.2f, 1.f}));
    Object& bulb = scene.createObject(n + "RoomBulb", &interior);
    bulb.transform().setLocalPosition({0.f, 3.f, 0.5f});
    engine::buildLamp(scene, bulb, {1.f, 0.8f, 0.55f}, 1.6f, 11.f, false);
    // These two settings replace the ones nightCamera has just written, so they must come after
    // it: indoors the ambient light is brighter and the fog starts at 14 instead of 8.
    if (Object* cam = interior.findChild(n + "RaidCamera")) {
        engine::Camera& c = nightCamera(*cam, 30.f);
        c.ambient = {0.12f, 0.1f, 0.09f};
        c.fogStart = 14.f;
    }
}

// Each kind of object is numbered from 0 and its loop stops at the first name not found, so the
// numbers must have no gap: with Path0, Path1 and Path3 in the scene, Path3 gets no dirt.
void buildDecor(Scene& scene) {
    for (int i = 0;; ++i) {
        Object* path = scene.findByName("Path" + std::to_string(i));
        if (!path) break;
        // The path's size is in its own scale, so the dirt goes on an unscaled object and takes
        // that scale directly. As a child of the path it would be scaled twice, 3 becoming 9.
        Object& v = beside(scene, *path, "Path" + std::to_string(i) + "Visual");
        engine::addPart(scene, v, "Dirt", engine::sharedBox(), {0.f, 0.f, 0.f},
                        path->transform().localScale(), kPath);
    }
    for (int i = 0;; ++i) {
        Object* fence = scene.findByName("Fence" + std::to_string(i));
        if (!fence) break;
        const glm::vec3 s = boxSize(*fence);
        // The length and depth follow the collider, but the rail heights are fixed, whatever the
        // collider's height.
        engine::addPart(scene, *fence, "Rail", engine::sharedBox(), {0.f, 0.75f, 0.f}, {s.x, 0.12f, s.z},
                        kFence);
        engine::addPart(scene, *fence, "LowRail", engine::sharedBox(), {0.f, 0.35f, 0.f}, {s.x, 0.12f, s.z},
                        kFence);
    }
    for (int i = 0;; ++i) {
        Object* tree = scene.findByName("Tree" + std::to_string(i));
        if (!tree) break;
        engine::addPart(scene, *tree, "Trunk", engine::sharedCylinder(), {0.f, 1.6f, 0.f}, {0.5f, 3.2f, 0.5f},
                        kBark);
        // The crown spans 2.2 to 5.6 and the trunk ends at 3.2, so the trunk's top is hidden
        // inside the leaves.
        engine::addPart(scene, *tree, "Crown", engine::sharedSphere(), {0.f, 3.9f, 0.f}, {3.2f, 3.4f, 3.2f},
                        kLeaves);
    }
    if (Object* well = scene.findByName("Well"))
        engine::addPart(scene, *well, "WellRing", engine::sharedCylinder(), {0.f, 0.45f, 0.f},
                        {1.4f, 0.9f, 1.4f}, kStone);
    // The centre is fixed at 1.2 while the size comes from the collider, so a shed 2.4 tall stands
    // exactly on its origin.
    if (Object* shed = scene.findByName("GuardShed"))
        engine::addPart(scene, *shed, "ShedWalls", engine::sharedBox(), {0.f, 1.2f, 0.f}, boxSize(*shed),
                        kFence);
    for (int i = 0;; ++i) {
        Object* zone = scene.findByName("SafeZone" + std::to_string(i));
        if (!zone) break;
        // The disc spans 0.005 to 0.025 above the zone's origin, a slight lift that keeps it from
        // sharing a plane with a floor at that height.
        engine::addPart(scene, *zone, "SafeGlow", engine::sharedCylinder(), {0.f, 0.015f, 0.f},
                        {4.6f, 0.02f, 4.6f}, glowing({0.12f, 0.3f, 0.18f}, 0.2f));
    }
}

void buildLampPost(Scene& scene, Object& lamp) {
    engine::addPart(scene, lamp, "Post", engine::sharedCylinder(), {0.f, 2.2f, 0.f}, {0.18f, 4.4f, 0.18f},
                    kIron);
    engine::addPart(scene, lamp, "Hood", engine::sharedBox(), {0.f, 4.6f, 0.f}, {0.6f, 0.12f, 0.6f}, kIron);
    if (Object* light = lamp.findChild("LampLight"))
        // The brightest light of the night: the guard is seen by it from across the square.
        engine::buildLamp(scene, *light, {1.f, 0.82f, 0.5f}, 4.f, 18.f, false);
    // The lantern reaches from 4.15 to 4.55 and so closes the gap between the post's top at 4.4
    // and the hood's underside at 4.54.
    engine::addPart(scene, lamp, "Lantern", engine::sharedBox(), {0.f, 4.35f, 0.f}, {0.32f, 0.4f, 0.32f},
                    glowing({1.f, 0.85f, 0.55f}, 1.2f));
}

}  // namespace

// Does nothing when the look is already there or the scene has no VillageSystems. The second check
// is also what allows the lookup of that object further down to be dereferenced without a test.
void attachVillageLook(Scene& scene) {
    if (scene.findByName("VillageLook") || !scene.findByName("VillageSystems")) return;
    Object& root = scene.createObject("VillageLook");

    if (Object* ground = scene.findByName("VillageGround")) {
        const glm::vec3 s = boxSize(*ground);
        engine::addPart(scene, *ground, "Grass", engine::sharedBox(), {0.f, 0.f, 0.f}, s, kGrass);
    }
    for (int i = 0; i < scenes::kVillageHouses; ++i) {
        // House and interior are looked up separately, so either can be dressed without the other.
        if (Object* house = scene.findByName("House" + std::to_string(i))) buildHouse(scene, *house, i);
        if (Object* room = scene.findByName("House" + std::to_string(i) + "Interior"))
            buildRoom(scene, *room, i);
    }
    buildDecor(scene);
    if (Object* lamp = scene.findByName("Lamp")) buildLampPost(scene, *lamp);

    Object& moon = scene.createObject("Moon", &root);
    // A directional light is given by its rotation alone, so the moon needs no position.
    moon.transform().setEulerAngles({40.f, -30.f, 0.f});
    auto& moonLight = moon.addComponent<engine::Light>();
    moonLight.type = engine::LightType::Directional;
    moonLight.color = {0.5f, 0.58f, 0.85f};
    moonLight.intensity = 0.35f;

    if (Object* hero = scene.findByName("Hero")) {
        // A small hand lantern, so the hero reads against the dark ground; far weaker than the lamp.
        engine::addPointLight(scene, *hero, "HeroLantern", {0.3f, 1.7f, -0.7f}, {1.f, 0.8f, 0.55f}, 2.4f,
                              3.f);
    }
    // Fog ends at 46 here against 30 in the raid rooms, so the view reaches across the open
    // village.
    if (Object* camera = scene.findByName("Main Camera")) nightCamera(*camera, 46.f);

    // Created before the figures because buildVillageFigures fills in its guard figures and
    // animators; the night's systems are connected after that.
    auto& sync = root.addComponent<VillageLookSync>();
    buildVillageFigures(scene, root, sync);
    Object& systems = *scene.findByName("VillageSystems");
    sync.night = systems.getComponent<village::VillageNightManager>();
    sync.lamp = systems.getComponent<village::GenaWindowEvent>();
    sync.gena = systems.getComponent<village::GenaPresenceEvent>();
    sync.raid = systems.getComponent<village::HouseRaidChallenge>();

    // The night's bed, the guard's steps and Gena's growl at the window are the scene's
    // (scenes/village/village_cues.h), with their captions; the look adds the moments only
    // a window shows.
    auto& sounds = root.addComponent<engine::AudioSource>();
    // The source is added without a clip here; sync holds the reference through which it is used.
    sync.sounds = &sounds;
}

}  // namespace looks

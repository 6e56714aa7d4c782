/*
 * Turns the arena's colliders into visible meshes and adds the lighting. attachArenaLook takes the
 * list of solid colliders, picks a builder by the collider's actual type and hangs the result
 * under the collider's own object, so the picture moves with the physics shape. It then fits the
 * main camera with a render camera if it has none, and creates a moon and a lamp. The moon object
 * also marks the scene as done.
 */
#include "looks/test_arena/test_arena_look.h"

#include <memory>

#include "engine/core/runtime.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/models.h"
#include "scenes/test_arena/test_arena.h"

namespace looks {
namespace {

// Unrolls the indexed triangles so that no vertex is shared: two triangles over four shared
// vertices come out as six vertices. That lets each corner carry its own face's normal, which
// gives flat shading with hard edges.
engine::Mesh meshOf(const engine::MeshCollider& c) {
    engine::Mesh m;
    // The test on i + 2 drops an incomplete last triangle: with seven indices the loop runs for i
    // = 0 and 3 and leaves the seventh alone.
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
        const auto at = [&](std::size_t k) {
            return c.vertices.at(static_cast<std::size_t>(c.indices[i + k]));
        };
        const glm::vec3 a = at(0), b = at(1), d = at(2);
        // The order of the corners decides which side the normal points to. The triangle must have
        // some area, since a zero cross product has no direction to normalise.
        const glm::vec3 n = glm::normalize(glm::cross(b - a, d - a));
        for (const glm::vec3& p : {a, b, d}) {
            m.indices.push_back(static_cast<std::uint32_t>(m.vertices.size()));
            m.vertices.push_back({p, n, {p.x, p.z}});
        }
    }
    return m;
}

engine::Material material(glm::vec4 color, engine::TexturePattern pattern = engine::TexturePattern::None,
                          float textureScale = 1.f) {
    engine::Material m;
    m.color = color;
    m.pattern = pattern;
    m.textureScale = textureScale;
    return m;
}

// The visual is a child, so the offset is in the collider object's own frame and matches the
// collider's center.
void addVisual(engine::Object& o, engine::Mesh mesh, glm::vec3 offset, engine::Material material) {
    engine::Object& v = o.scene().createObject(o.name() + "Visual", &o);
    v.transform().setLocalPosition(offset);
    v.addComponent<engine::MeshRenderer>(std::make_shared<const engine::Mesh>(std::move(mesh)), material);
}

}  // namespace

void attachArenaLook(engine::Scene& scene) {
    // ArenaMoon is created further down by this same function, so finding it means the look is
    // already on and a second call adds nothing.
    if (scene.findByName("ArenaMoon")) return;
    const engine::Material stone = material({0.42f, 0.42f, 0.45f, 1.f}, engine::TexturePattern::Tiles, 4.f);
    const engine::Material grass = material({0.18f, 0.26f, 0.14f, 1.f}, engine::TexturePattern::Noise, 8.f);
    // Copy first: adding visuals creates objects.
    const auto colliders = scene.findAll<engine::Collider>(true);
    for (engine::Collider* c : colliders) {
        if (c->isTrigger) continue;
        engine::Object& o = c->object();
        if (auto* hero = dynamic_cast<engine::CharacterController*>(c)) {
            engine::FigureStyle style;
            style.body = {0.2f, 0.3f, 0.55f, 1.f};
            style.eyes = {0.9f, 0.9f, 0.7f};
            style.height = hero->height;
            engine::buildFigure(scene, o, style, "HeroFigure");
        } else if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
            // The ground is told from other boxes by width alone: a box 20 wide or less is drawn
            // as stone.
            const bool ground = box->size.x > 20.f;
            addVisual(o, engine::primitives::box(box->size), c->center, ground ? grass : stone);
        } else if (auto* cap = dynamic_cast<engine::CapsuleCollider*>(c)) {
            addVisual(o, engine::primitives::capsule(cap->radius, cap->height), c->center,
                      material({0.75f, 0.55f, 0.3f, 1.f}));
        } else if (auto* sph = dynamic_cast<engine::SphereCollider*>(c)) {
            addVisual(o, engine::primitives::sphere(sph->radius), c->center, stone);
        } else if (auto* mesh = dynamic_cast<engine::MeshCollider*>(c)) {
            addVisual(o, meshOf(*mesh), c->center, stone);
        }
    }
    if (engine::Object* cam = scene.findWithTag("MainCamera"); cam && !cam->getComponent<engine::Camera>()) {
        auto& camera = cam->addComponent<engine::Camera>();
        camera.fogStart = 8.f;
        camera.fogEnd = 45.f;
    }
    engine::Object& moon = scene.createObject("ArenaMoon");
    moon.transform().setEulerAngles({50.f, 30.f, 0.f});
    auto& moonLight = moon.addComponent<engine::Light>();
    moonLight.type = engine::LightType::Directional;
    moonLight.color = {0.55f, 0.6f, 0.8f};
    moonLight.intensity = 0.8f;
    engine::Object& lamp = scene.createObject("ArenaLamp");
    lamp.transform().setPosition({0.f, 4.f, 0.f});
    auto& lampLight = lamp.addComponent<engine::Light>();
    lampLight.color = {1.f, 0.8f, 0.5f};
    lampLight.intensity = 1.5f;
    lampLight.range = 14.f;
}

}  // namespace looks

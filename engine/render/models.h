// Small composite models built from the shared primitives: each function creates
// child objects with MeshRenderers under a parent and returns the model's root, so a
// scene can move, hide or animate the whole model through that one object.
//
// Sizes in metres; every model stands on its root's origin (y = 0 is the floor) and
// faces its root's +Z. Children are named after their part ("Head", "Panel", ...)
// so looks and tests can find them.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class Light;

class Object;
class Scene;

// Lights summed per vertex (the lower quality levels, see render_quality.h) need
// vertices no farther apart than this on a lit surface, in metres: a lamp's pool of
// light on the floor then keeps its shape.
inline constexpr float kLightingCell = 1.0f;

// The shared unit box for a part of this scale: sharedBox() when no side is longer
// than kLightingCell, else a unit box subdivided so its scaled cells are at most that
// (shared between parts of the same subdivision; at most 32 cells a side).
MeshPtr boxForScale(glm::vec3 scale);

// One part: a shared unit mesh placed, scaled and turned under parent. A sharedBox()
// is swapped for boxForScale(scale), so big slabs are subdivided without the caller
// thinking of it.
Object& addPart(Scene& scene, Object& parent, std::string name, const MeshPtr& mesh, glm::vec3 position,
                glm::vec3 scale, const Material& material, glm::vec3 euler = {0.f, 0.f, 0.f});

struct FigureStyle {
    glm::vec4 body{0.3f, 0.22f, 0.16f, 1.f};
    glm::vec3 eyes{1.f, 0.1f, 0.05f};  // emission: eyes glow in the dark
    float height = 2.f;
    float bulk = 1.f;  // width multiplier
};

// A standing figure (legs, body, arms, head with glowing eyes). Its "Upper" child
// holds body, arms and head, so a lean or a lunge moves only the upper part.
Object& buildFigure(Scene& scene, Object& parent, const FigureStyle& style, std::string name = "Figure");
Object& buildDesk(Scene& scene, Object& parent, glm::vec3 size = {1.8f, 0.78f, 0.8f});
Object& buildChair(Scene& scene, Object& parent);
// A door in its frame. The "Hinge" child (at the left edge) turns about Y to open the
// door; yaw 0 is shut.
Object& buildDoor(Scene& scene, Object& parent, glm::vec2 size = {1.f, 2.1f},
                  glm::vec4 color = {0.35f, 0.22f, 0.14f, 1.f});
// A television whose "Screen" child shows a render target with static over it.
Object& buildTelevision(Scene& scene, Object& parent, const std::string& renderTarget, float width = 0.7f);
Object& buildTelephone(Scene& scene, Object& parent);
Object& buildMusicBox(Scene& scene, Object& parent);
// A bare point light under parent (no bulb): fills, glows, flickers. Range in metres.
Light& addPointLight(Scene& scene, Object& parent, std::string name, glm::vec3 position, glm::vec3 color,
                     float intensity, float range);
// A bulb (glowing sphere) with a point or spot light, the light on the "Light" child.
Object& buildLamp(Scene& scene, Object& parent, glm::vec3 color, float intensity, float range, bool spot);

}  // namespace engine

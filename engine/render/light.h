// A light of the scene. Directional lights shine along the object's +Z; point lights
// fall off to nothing at range metres; spot lights also along +Z within spotAngle
// (full cone, degrees) with a soft edge. Intensity multiplies colour. The renderer
// uses the strongest lights near each camera up to the quality level's budget.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
  public:
    LightType type = LightType::Point;
    glm::vec3 color{1.f};
    float intensity = 1.f;
    float range = 8.f;
    float spotAngle = 50.f;
};

}  // namespace engine

// What a pointer (a finger, or the mouse as pointer 0) did over a UI element.
// Positions are in canvas reference units (1920x1080 space, origin bottom-left).
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Object;

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.f};
    glm::vec2 delta{0.f};
    glm::vec2 pressPosition{0.f};
    Object* pressed = nullptr;  // the object that received the down event
};

}  // namespace engine

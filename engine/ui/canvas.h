// The root of a UI tree. Every UI element belongs to the nearest Canvas above it.
// Layout happens in reference units (default 1920x1080) and is scaled to the
// screen: scale = the screen's width and height ratios blended by matchWidthOrHeight
// (0 width, 1 height) in log space, as mobile UIs are usually set up.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

class Canvas : public Component {
  public:
    glm::vec2 referenceResolution{1920.f, 1080.f};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;  // higher draws on top and is hit first

    // A canvas brings the event system with it, so its buttons answer pointers.
    void awake() override;

    float scaleFactor(glm::vec2 screenSize) const;
    // The canvas rect in reference units: the screen size divided by the scale.
    glm::vec2 canvasSize(glm::vec2 screenSize) const;
    // Screen pixels (origin top-left, y down) to canvas units (origin bottom-left, y up).
    glm::vec2 screenToCanvas(glm::vec2 screen, glm::vec2 screenSize) const;
    glm::vec2 canvasToScreen(glm::vec2 canvas, glm::vec2 screenSize) const;
};

// The size of the screen in pixels that UI lays out against; the window keeps it
// current, and headless runs use 1920x1080.
glm::vec2 screenSize();
void setScreenSize(glm::vec2 pixels);

// The edges of the screen that its rounded corners or a notch cover, in screen pixels
// (the window keeps them current from the platform; zero on a desktop and headless).
// Controls stay out of them: an anchor point where a rect's anchors meet (a fixed-size
// control) is placed in its parent's safe area, while anchors spread apart stretch over
// the parent's whole rect, so backgrounds, fades and drag fields still reach the screen's
// edges. A rect's own safe area is its rect clipped to its parent's.
struct SafeAreaInsets {
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    bool operator==(const SafeAreaInsets&) const = default;
};
SafeAreaInsets safeAreaInsets();
// Values that are negative or not finite read as 0; together the insets keep at least
// half of the screen each way (a page that reports more is not believed).
void setSafeAreaInsets(SafeAreaInsets pixels);

}  // namespace engine

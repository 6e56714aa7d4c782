// The order in which UI is drawn and hit: canvases by sortingOrder (stable in scene
// order), and inside a canvas the hierarchy depth first, a parent before its
// children, earlier siblings first. Later entries are on top.
#pragma once

#include <vector>

namespace engine {

class Scene;
class Canvas;
class Graphic;

struct UiDrawItem {
    const Canvas* canvas;
    const Graphic* graphic;
};

// Active, enabled graphics of every active canvas, bottom first.
std::vector<UiDrawItem> collectUiDrawOrder(const Scene& scene);

}  // namespace engine

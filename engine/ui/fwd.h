// Forward declarations of engine/ui/: UI rects, graphics, canvases, buttons and pointer
// events. Include this instead of the full headers where a name is only referred to.
#pragma once

namespace engine {

class Button;
class Canvas;
class CanvasGroup;
class EventSystem;
class Graphic;
class Image;
class Text;
struct PointerEvent;
struct Rect;
class RectTransform;
struct UiDrawItem;

}  // namespace engine

/*
 * Works a control from a key, either by clicking its Button or by sending a made-up pointer press
 * and later a release to the nearest object, from the control upwards, that takes pointers.
 * update() handles the shortcut's own key and goes through KeysTaken, a per-runtime record of the
 * keys used this frame. FocusNavigator calls press() directly and so bypasses that record. Both
 * ways depend on canTakeInput().
 */
#include "engine/platform/key_shortcut.h"

#include <bitset>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// The keys some shortcut already acted on this frame (one control per key per frame).
struct KeysTaken {
    std::int64_t frame = -1;
    std::bitset<static_cast<std::size_t>(Key::Count)> keys;

    // The set is cleared lazily, by the first call in a new frame. Returns false when the key was
    // already taken in this frame.
    bool take(std::int64_t now, Key key) {
        if (frame != now) {
            frame = now;
            keys.reset();
        }
        const auto i = static_cast<std::size_t>(key);
        if (keys.test(i)) return false;
        keys.set(i);
        return true;
    }
};

KeysTaken& keysTaken(Runtime& runtime) {
    return runtime.services().obtain<KeysTaken>();
}

// Walks up from the hit, so a label inside a button counts as the button. A null hit gives false.
bool isSelfOrDescendant(const Object* hit, const Object& of) {
    for (const Object* o = hit; o; o = o->parent())
        if (o == &of) return true;
    return false;
}

// Pointer ids of shortcuts stay clear of fingers (0 and up).
constexpr int kShortcutPointer = -1000;

// A press or release at the centre of the target, to every pointer handler on it.
void sendPointer(Object& target, void (Component::*handler)(const PointerEvent&)) {
    const Canvas* canvas = target.getComponentInParent<Canvas>(true);
    const glm::vec2 at = canvas ? layoutRectOf(target).center() : glm::vec2(0.f);
    const PointerEvent e{kShortcutPointer, at, {0.f, 0.f}, at, &target};
    // Copy: a handler may add components to the object.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target.components())
        if (c->handlesPointerEvents() && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
    // Each handle is tested again just before its call, because the handlers called earlier may
    // have changed the object.
    for (auto& h : handlers)
        if (h) (h.get()->*handler)(e);
}

}  // namespace

bool reachableByTap(const Object& object) {
    const Canvas* canvas = object.getComponentInParent<Canvas>(true);
    if (!canvas || !object.getComponent<RectTransform>()) return true;
    const glm::vec2 centre = layoutRectOf(object).center();
    // The layout rect is in canvas units while the hit test works in screen coordinates, hence the
    // conversion.
    const Object* hit =
        EventSystem::of(object.scene().runtime()).hitTest(canvas->canvasToScreen(centre, screenSize()));
    return isSelfOrDescendant(hit, object);
}

bool KeyShortcut::canTakeInput() const {
    if (!isActiveAndEnabled()) return false;
    if (enabledFrame_ == scene().time().frameCount()) return false;
    const Button* b = button ? button.get() : getComponent<Button>();
    if (b && !b->isInteractable()) return false;
    if (!b && !pointerTarget()) return false;
    // The hit test comes last, after the cheaper checks have had their chance to refuse.
    return reachableByTap(object());
}

Object* KeyShortcut::pointerTarget() const {
    for (Object* o = &const_cast<KeyShortcut*>(this)->object(); o; o = o->parent())
        if (receivesPointerEvents(*o)) return o;
    return nullptr;
}

bool KeyShortcut::press(Key heldWith) {
    // Refusing while held keeps one pointer down to one pointer up.
    if (holding_ || !canTakeInput()) return false;
    if (!button) button = getComponent<Button>();
    // A click is complete in itself, so holding_ stays false and release() has nothing to do.
    if (button) return button->click();
    if (Object* target = pointerTarget()) sendPointer(*target, &Component::onPointerDown);
    holding_ = true;
    heldWith_ = heldWith;
    return true;
}

void KeyShortcut::release() {
    if (!holding_) return;
    // Cleared before the handlers run, so a handler that calls release() again does not send a
    // second pointer up.
    holding_ = false;
    if (Object* target = pointerTarget()) sendPointer(*target, &Component::onPointerUp);
}

void KeyShortcut::update() {
    if (key == Key::Unknown) return;
    const Input& in = Input::of(scene().runtime());
    // The getKey() test also ends the hold when the key is no longer down but its release was not
    // reported in this frame.
    if (holding_ && heldWith_ != Key::Unknown && (in.getKeyUp(heldWith_) || !in.getKey(heldWith_))) release();
    if (!in.getKeyDown(key) || !canTakeInput()) return;
    // The key is taken only after canTakeInput() agrees, so a covered or disabled control leaves
    // it for another shortcut on the same key.
    if (!keysTaken(scene().runtime()).take(scene().time().frameCount(), key)) return;
    press(key);
}

void KeyShortcut::onEnable() {
    enabledFrame_ = scene().time().frameCount();
}

// The control itself sees its own disabling (a hold cut off counts as a release there).
void KeyShortcut::onDisable() {
    holding_ = false;
}

KeyShortcut& addKeyShortcut(Object& controlObject, Key key) {
    return controlObject.addComponent<KeyShortcut>(key);
}

}  // namespace engine

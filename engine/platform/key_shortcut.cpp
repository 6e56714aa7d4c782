#include "engine/platform/key_shortcut.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"

namespace engine {

void KeyShortcut::update() {
    if (key == Key::Unknown) return;
    if (!Input::of(scene().runtime()).getKeyDown(key)) return;
    if (!button) button = getComponent<Button>();
    if (button) button->click();
}

KeyShortcut& addKeyShortcut(Object& buttonObject, Key key) { return buttonObject.addComponent<KeyShortcut>(key); }

}  // namespace engine

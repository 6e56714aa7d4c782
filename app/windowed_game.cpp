#include "app/windowed_game.h"

#include "engine/core/runtime.h"
#include "engine/platform/window_events.h"
#include "localization/pause_menu.h"
#include "scenes/key_bindings.h"
#include "scenes/scene_looks.h"

namespace app {

void installWindowedGame(engine::Runtime& runtime) {
    // Looks first: the office's look adds the door controls that the bindings then find.
    scenes::installSceneLooks(runtime);
    scenes::installKeyBindings(runtime);
    engine::WindowEvents::of(runtime).pauseGame = [] {
        localization::pause_menu* menu = localization::pause_menu::instance.get();
        if (!menu || !menu->isActiveAndEnabled()) return false;
        menu->pause_button();
        return true;
    };
}

}  // namespace app

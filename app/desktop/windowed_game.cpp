/*
 * Hooks the desktop additions into the runtime. Installing only registers callbacks and a service;
 * the work on a scene happens after it loads, when its table entry gives the kind that selects the
 * controls. The callbacks refer to the runtime, so they read whichever scene is active when they
 * run.
 */
#include "app/desktop/windowed_game.h"

#include "app/desktop/first_person_keys.h"
#include "app/desktop/hero_turn.h"
#include "app/desktop/key_bindings.h"
#include "app/desktop/office_camera_keys.h"
#include "app/desktop/office_door_controls.h"
#include "app/desktop/replay_button.h"
#include "engine/core/runtime.h"
#include "engine/platform/window_events.h"
#include "localization/pause_menu.h"
#include "looks/scene_looks.h"
#include "scenes/shared/control_keys.h"

namespace desktop {

void attachDesktopControls(engine::Scene& scene, scenes::SceneKind kind) {
    if (kind == scenes::SceneKind::OfficeNight) {
        addOfficeDoorControls(scene);
        addOfficeCameraKeys(scene);
        addReplaySaveButton(scene);
    }
    if (kind == scenes::SceneKind::RoomsNight) addFirstPersonKeys(scene);
    if (kind == scenes::SceneKind::VillageNight) addHeroTurn(scene);
    // Last, because keys are bound to objects that the steps above create.
    attachKeyBindings(scene, kind);
}

void installWindowedGame(engine::Runtime& runtime) {
    looks::installSceneLooks(runtime);
    installDesktopControls(runtime);
}

void installDesktopControls(engine::Runtime& runtime) {
    // The texts that name keys (the office's guide) take them from the tables.
    runtime.services().provide(std::make_shared<scenes::ControlKeys>(
        scenes::ControlKeys{[&runtime](std::string_view control) -> std::string {
            // Looked up on each call, so the answer follows the active scene; a scene outside the
            // table or an unbound control yields an empty text.
            const scenes::SceneEntry* entry = scenes::sceneEntry(runtime.activeSceneIndex());
            const KeyBinding* b = entry ? bindingOf(entry->kind, control) : nullptr;
            return b ? keyNames(*b) : "";
        }}));
    runtime.afterSceneLoad.add([&runtime] {
        if (const scenes::SceneEntry* entry = scenes::sceneEntry(runtime.activeSceneIndex()))
            attachDesktopControls(runtime.scene(), entry->kind);
    });
    // True tells the caller that the menu took the pause; a menu that is inactive or disabled
    // counts as none.
    engine::WindowEvents::of(runtime).pauseGame = [] {
        localization::pause_menu* menu = localization::pause_menu::instance.get();
        if (!menu || !menu->isActiveAndEnabled()) return false;
        menu->pause_button();
        return true;
    };
}

}  // namespace desktop

#include "scenes/scene_table.h"

#include "engine/core/runtime.h"
#include "meta/scene_indices.h"
#include "scenes/custom_night_scene.h"
#include "scenes/ending_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/office_meta.h"
#include "scenes/office_scene.h"
#include "scenes/test_arena_look.h"

namespace scenes {

void registerAllScenes(engine::Runtime& runtime) {
    registerMenuScene(runtime);
    // The shipped office nights carry the menu side too (rewards, pause, interstitials,
    // localized labels); registerOfficeScenes alone gives the bare night.
    runtime.registerScene(1, "OfficeNight", [](engine::Scene& s) {
        buildOfficeScene(s, {});
        addOfficeMeta(s);
    });
    runtime.registerScene(3, "OfficeFirstNight", [](engine::Scene& s) {
        buildOfficeScene(s, {.firstLevel = true});
        addOfficeMeta(s);
    });
    registerCustomNightScene(runtime);
    registerEndingScene(runtime);
    registerTestArena(runtime);
}

}  // namespace scenes

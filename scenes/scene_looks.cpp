/*
 * Chooses a scene's look by its build index and has the runtime apply it after each load, on top
 * of what the scene's builder made.
 */
#include "scenes/scene_looks.h"

#include "engine/core/runtime.h"
#include "meta/scene_indices.h"
#include "scenes/ending_look.h"
#include "scenes/menu_look.h"
#include "scenes/office_look_sync.h"
#include "scenes/test_arena_look.h"

namespace scenes {

void attachSceneLook(engine::Scene& scene, int buildIndex) {
    switch (buildIndex) {
        case meta::scene::menu:
            attachMenuLook(scene);
            break;
        case meta::scene::office:
        case meta::scene::customNight:
        case meta::scene::firstLevel:
            attachOfficeNightLook(scene);
            break;
        case meta::scene::ending:
            attachEndingLook(scene);
            break;
        case kTestArenaScene:
            attachArenaLook(scene);
            break;
        // The village and rooms nights end up here and get no look from this switch.
        default:
            break;
    }
}

void installSceneLooks(engine::Runtime& runtime) {
    // The runtime is captured by reference and asked for its current scene at each load.
    runtime.afterSceneLoad.add([&runtime] { attachSceneLook(runtime.scene(), runtime.activeSceneIndex()); });
}

}  // namespace scenes

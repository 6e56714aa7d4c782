/*
 * Gives a scene its visuals once it has loaded. installSceneLooks hooks a callback onto the
 * runtime's afterSceneLoad; on a load the callback looks up the active scene's table entry and
 * hands its kind to attachLook, which passes the scene on to the attach function for that kind.
 */
#include "looks/scene_looks.h"

#include "engine/core/runtime.h"
#include "looks/ending/ending_look.h"
#include "looks/menu/menu_look.h"
#include "looks/office/office_look_sync.h"
#include "looks/rooms/rooms_look.h"
#include "looks/test_arena/test_arena_look.h"
#include "looks/village/village_food_look.h"
#include "looks/village/village_look.h"

namespace looks {

void attachLook(engine::Scene& scene, scenes::SceneKind kind) {
    using scenes::SceneKind;
    switch (kind) {
        case SceneKind::Menu:
            attachMenuLook(scene);
            break;
        case SceneKind::OfficeNight:
            attachOfficeNightLook(scene);
            break;
        case SceneKind::Ending:
            attachEndingLook(scene);
            break;
        case SceneKind::VillageNight:
            attachVillageLook(scene);
            attachVillageFoodLook(scene);  // after the village look, on its models
            break;
        case SceneKind::TestArena:
            attachArenaLook(scene);
            break;
        case SceneKind::RoomsNight:
            attachRoomsLook(scene);
            break;
    }
}

void installSceneLooks(engine::Runtime& runtime) {
    // The lambda keeps a reference to the runtime, so the callback must not outlive it. The scene
    // index is read when the callback runs, not when it is added.
    runtime.afterSceneLoad.add([&runtime] {
        if (const scenes::SceneEntry* entry = scenes::sceneEntry(runtime.activeSceneIndex()))
            attachLook(runtime.scene(), entry->kind);
    });
}

}  // namespace looks

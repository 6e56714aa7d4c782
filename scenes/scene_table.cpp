#include "scenes/scene_table.h"

#include "scenes/office_scene.h"
#include "scenes/test_arena_look.h"

namespace scenes {

void registerAllScenes(engine::Runtime& runtime) {
    registerOfficeScenes(runtime);
    registerTestArena(runtime);
}

}  // namespace scenes

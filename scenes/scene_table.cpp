#include "scenes/scene_table.h"

#include "scenes/office_scene.h"

namespace scenes {

void registerAllScenes(engine::Runtime& runtime) { registerOfficeScenes(runtime); }

}  // namespace scenes

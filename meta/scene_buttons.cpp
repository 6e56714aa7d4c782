/*
 * Forwards button presses to the runtime's scene loader, with a fixed or a configured build index.
 */
#include "meta/scene_buttons.h"

#include "engine/core/runtime.h"
#include "meta/scene_indices.h"

namespace meta {

void StartGame::newGame() {
    scene().runtime().loadScene(scene::office);
}

void loadScene::loadsc() {
    scene().runtime().loadScene(index);
}

}  // namespace meta

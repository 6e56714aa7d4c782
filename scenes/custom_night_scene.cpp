/*
 * Builds the office as a custom night with its meta part, and registers that builder under the
 * scene index that loads it.
 */
#include "scenes/custom_night_scene.h"

#include "engine/core/runtime.h"
#include "meta/scene_indices.h"
#include "scenes/office_meta.h"
#include "scenes/office_scene.h"

namespace scenes {

void buildCustomNightScene(engine::Scene& scene) {
    buildOfficeScene(scene, {.customNight = true});
    addOfficeMeta(scene);
}

void registerCustomNightScene(engine::Runtime& runtime) {
    runtime.registerScene(meta::scene::customNight, "CustomNight", buildCustomNightScene);
}

}  // namespace scenes

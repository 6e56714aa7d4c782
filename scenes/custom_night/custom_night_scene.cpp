/*
 * Builds the office with its customNight flag set, then adds the meta part to it.
 */
#include "scenes/custom_night/custom_night_scene.h"

#include "scenes/office/office_meta.h"
#include "scenes/office/office_scene.h"

namespace scenes {

void buildCustomNightScene(engine::Scene& scene) {
    buildOfficeScene(scene, {.customNight = true});
    addOfficeMeta(scene);
}

}  // namespace scenes

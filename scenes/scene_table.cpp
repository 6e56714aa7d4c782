/*
 * Keeps the fixed list of scenes and gives it out whole, by build index, or to the runtime as load
 * callbacks. Lookup and registration walk the same array, so an entry added there reaches them
 * without further changes. An entry stores a plain function pointer that takes only the scene, so
 * the office nights go through small wrappers that fill in the build options.
 */
#include "scenes/scene_table.h"

#include <array>

#include "engine/core/runtime.h"
#include "meta/scene_indices.h"
#include "scenes/custom_night/custom_night_scene.h"
#include "scenes/ending/ending_scene.h"
#include "scenes/menu/menu_scene.h"
#include "scenes/office/office_meta.h"
#include "scenes/office/office_scene.h"
#include "scenes/rooms/rooms_scene.h"
#include "scenes/shared/turn_phone_card_ui.h"
#include "scenes/test_arena/test_arena.h"
#include "scenes/village/village_scene.h"

namespace scenes {
namespace {

// The shipped office nights carry the menu side too (rewards, pause, interstitials,
// localized labels); buildOfficeScene alone gives the bare night.
void buildOfficeNight(engine::Scene& s) {
    buildOfficeScene(s, {});
    addOfficeMeta(s);
}

void buildOfficeFirstNight(engine::Scene& s) {
    buildOfficeScene(s, {.firstLevel = true});
    addOfficeMeta(s);
}

// Entries stand in build index order by hand, as nothing sorts them.
constexpr std::array kScenes{
    SceneEntry{meta::scene::menu, "MainMenu", buildMenuScene, SceneKind::Menu},
    SceneEntry{meta::scene::office, "OfficeNight", buildOfficeNight, SceneKind::OfficeNight},
    SceneEntry{meta::scene::customNight, "CustomNight", buildCustomNightScene, SceneKind::OfficeNight},
    SceneEntry{meta::scene::firstLevel, "OfficeFirstNight", buildOfficeFirstNight, SceneKind::OfficeNight},
    SceneEntry{meta::scene::ending, "Ending", buildEndingScene, SceneKind::Ending},
    SceneEntry{meta::scene::villageNight, "VillageNight", buildVillageScene, SceneKind::VillageNight},
    SceneEntry{meta::scene::roomsNight, "RoomsNight", buildRoomsNight, SceneKind::RoomsNight},
    SceneEntry{meta::scene::testArena, "TestArena", buildTestArena, SceneKind::TestArena},
};

}  // namespace

// The span views a constant array, so it stays valid for the whole run.
std::span<const SceneEntry> sceneTable() {
    return kScenes;
}

// Matches the index field, not the position, since the two part ways: the arena has index 90 but
// stands eighth.
const SceneEntry* sceneEntry(int buildIndex) {
    for (const SceneEntry& e : kScenes)
        if (e.index == buildIndex) return &e;
    return nullptr;
}

void registerAllScenes(engine::Runtime& runtime) {
    // Every scene is played in landscape: each carries the card that asks for it.
    for (const SceneEntry& e : kScenes)
        runtime.registerScene(e.index, e.name, [build = e.build](engine::Scene& scene) {
            // The lambda holds its own copy of the builder pointer, and the card is added once the
            // builder has filled the scene.
            build(scene);
            addTurnPhoneCard(scene);
        });
}

}  // namespace scenes

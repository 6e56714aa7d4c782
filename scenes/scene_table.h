// The game's scenes, one entry each: its build index, its name, its builder and its
// kind. The kind says how the scene is presented in a window (which look it wears,
// which desktop controls it gets); headless runs read only the index, the name and
// the builder. Every scene index of the game is named in this table and nowhere else
// but meta/scene_indices.h, whose constants the game's own code loads by.
//
//   0 main menu, 1 office night (saved levels above 1), 2 custom night,
//   3 office night that starts level 1, 4 ending, 5 village night, 6 rooms night, 90 the test arena (a tool scene the
//   menu does not open).
//
// A new night: its builder in scenes/<night>/, an entry here (with a new kind if it
// looks unlike the others), its look in looks/<night>/ and its key table in
// app/desktop/key_bindings.cpp under that kind.
#pragma once

#include <span>

#include "engine/core/fwd.h"

namespace scenes {

enum class SceneKind {
    Menu,
    OfficeNight,  // the office nights and the custom night: one look, one key table
    Ending,
    VillageNight,
    TestArena,
    RoomsNight,  // the first-person rooms night
};

struct SceneEntry {
    int index;
    const char* name;
    void (*build)(engine::Scene&);
    SceneKind kind;
};

// Every shipped scene, in index order.
std::span<const SceneEntry> sceneTable();
// The entry at a build index, or nullptr.
const SceneEntry* sceneEntry(int buildIndex);
// Registers every entry's builder with the runtime.
void registerAllScenes(engine::Runtime& runtime);

}  // namespace scenes

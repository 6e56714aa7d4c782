/*
 * Passes physics contacts through one player check to the virtual hooks, where each trigger type
 * has its own reaction. Null references in the lists are skipped.
 */
#include "meta/player_triggers.h"

#include "engine/core/runtime.h"
#include "engine/physics/collider.h"

namespace meta {

// Climbs from the object itself, so a collider on an untagged child of the player still counts.
engine::Object* taggedPlayer(engine::Object& object) {
    for (engine::Object* o = &object; o; o = o->parent())
        if (o->compareTag("Player")) return o;
    return nullptr;
}

void PlayerTrigger::onTriggerEnter(engine::Collider& other) {
    playerEntered(other.object());
}
void PlayerTrigger::onTriggerExit(engine::Collider& other) {
    playerExited(other.object());
}

// The result tells whether the player was recognised, even if the hook did nothing.
bool PlayerTrigger::playerEntered(engine::Object& other) {
    if (!taggedPlayer(other)) return false;
    onPlayerEnter();
    return true;
}

bool PlayerTrigger::playerExited(engine::Object& other) {
    if (!taggedPlayer(other)) return false;
    onPlayerExit();
    return true;
}

void LoadLevelTrig::loadScene() {
    scene().runtime().loadScene(sceneIndex);
}

void otcr::onPlayerEnter() {
    for (auto& o : obj)
        if (o) o->setActive(true);
}

void otcr11::onPlayerEnter() {
    if (obj) obj->setActive(true);
}
void otcr11::onPlayerExit() {
    if (obj) obj->setActive(false);
}

void otrcPodbCam::onPlayerEnter() {
    // Enabling comes first, so a camera is on before the others go off; one listed in both ends up
    // disabled.
    for (auto& c : otcrCam)
        if (c) c->setEnabled(true);
    for (auto& c : podbrCam)
        if (c) c->setEnabled(false);
}

void podbor::onPlayerEnter() {
    for (auto& o : obj)
        if (o) o->setActive(false);
}

}  // namespace meta

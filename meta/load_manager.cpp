/*
 * Reads the saved level when the menu starts and prepares the panels and buttons from it. Starting
 * or resuming a game runs a coroutine that swaps panels, waits and then loads a scene through the
 * runtime, while the custom night and quitting act at once.
 */
#include "meta/load_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"

namespace meta {

thread_local engine::Ref<LoadManager> LoadManager::instance;

namespace {
void setActive(const engine::Ref<engine::Object>& object, bool active, const char* field) {
    if (object)
        object->setActive(active);
    else
        engine::log::warn("menu: '", field, "' is not set; skipped");
}
}  // namespace

void LoadManager::awake() {
    instance = this;
}

void LoadManager::onDestroy() {
    if (instance == this) instance.reset();
}

void LoadManager::start() {
    currentLvl = saved::level(engine::Store::get());
    if (currentLvl < 1)
        engine::log::warn("menu: saved level ", currentLvl,
                          " is below 1; Continue does nothing until a new game");
    if (txt_lvl) txt_lvl->text = std::to_string(currentLvl);
    setActive(menu, true, "menu");
    // At level 3 the buttons 0, 1 and 2 open and the rest are locked. The cast keeps the
    // comparison signed; otherwise a negative level would turn into a huge number and open them
    // all.
    for (std::size_t i = 0; i < customButton.size(); ++i)
        if (customButton[i]) customButton[i]->interactable = static_cast<int>(i) < currentLvl;
    // Shown from level 6 on, once the five story nights are done.
    if (currentLvl > kLastStoryNight) setActive(beskText, true, "beskText");
}

void LoadManager::newGame() {
    engine::Store& store = engine::Store::get();
    // Both writes fall inside one batch, which lasts until the function returns, so the level and
    // the death count are reset together.
    engine::Store::Batch together(store);
    saved::setLevel(store, 1);
    saved::setDeathCount(store, 0);
    startRoutine(newGameSequence());
}

void LoadManager::resumeGame() {
    // Level 1 plays the same opening as a new game but leaves the stored death count alone.
    if (currentLvl == 1)
        startRoutine(newGameSequence());
    else if (currentLvl > 1)
        startRoutine(resumeSequence());
    else
        engine::log::warn("menu: saved level ", currentLvl, " is below 1; nothing to resume");
}

void LoadManager::customNightStart(int index) {
    // Stored before the load is requested, so the choice is in place for the scene that opens; the
    // index is saved as given, without a range check.
    saved::setCustomNight(engine::Store::get(), index);
    scene().runtime().loadScene(scene::customNight);
}

void LoadManager::exit() {
    scene().runtime().requestQuit();
}

// The newspaper shows for 5 seconds and the loading panel for 1, so the scene load is asked for
// about 6 seconds after the click.
engine::Routine LoadManager::newGameSequence() {
    setActive(gzaeta, true, "gzaeta");
    setActive(gmenu, false, "gmenu");
    co_await engine::WaitSeconds{kNewspaperSeconds};
    setActive(gzaeta, false, "gzaeta");
    setActive(loading, true, "loading");
    co_await engine::WaitSeconds{kNewGameLoadingSeconds};
    scene().runtime().loadScene(currentLvl == 1 ? scene::firstLevel : scene::office);
}

engine::Routine LoadManager::resumeSequence() {
    setActive(gmenu, false, "gmenu");
    setActive(loading, true, "loading");
    co_await engine::WaitSeconds{kResumeLoadingSeconds};
    scene().runtime().loadScene(scene::office);
}

}  // namespace meta

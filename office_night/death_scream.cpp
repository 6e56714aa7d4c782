/*
 * Turns reports of a lost night into one ending. death() drops reports that come after the win or
 * after an earlier report, then starts deathGG() and raises the stored counter. deathGG() clears
 * the view, picks a screamer from gena or x, and hands over to SaveManager and the menu scene
 * after two timed waits. The latch started_ has no reset.
 */
#include "office_night/death_scream.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "office_night/room_controls.h"
#include "office_night/save_manager.h"
#include "office_night/show.h"
#include "office_night/sound_stop.h"

namespace office {

thread_local deathScream* deathScream::instance = nullptr;

void deathScream::awake() {
    instance = this;
}
void deathScream::onDestroy() {
    // Cleared only while it still points here, so a successor that woke first stays registered.
    if (instance == this) instance = nullptr;
}

void deathScream::start() {
    x = scene().random().range(0, 3);
}

void deathScream::death() {
    if (EnergyGG::instance && EnergyGG::instance->winGame) return;
    // Hunger, thirst, the music box and both enemies may all report, some every tick:
    // only the first report of the scene runs the sequence and counts.
    if (started_) return;
    started_ = true;
    startRoutine(deathGG());
    // Counted as the sequence begins, so the total does not depend on its 3 + 10 seconds of waits
    // finishing.
    engine::Store& store = engine::Store::get();
    const int deaths = meta::saved::deathCount(store);
    meta::saved::setDeathCount(store, meta::saved::raisedCounter(meta::keys::deathCount, deaths));
}

engine::Routine deathScream::deathGG() {
    CCTV* monitor = tv_controller ? tv_controller.get() : CCTV::instance;
    if (monitor && monitor->tv_bool) {
        monitor->Close();
        if (RoomControls::instance) RoomControls::instance->OnCloseTVClick();
    }
    show(telephone, false);
    show(roomCanvas, false);
    show(totalCanvas, false);
    for (auto& c : cameras_Room) show(c, false);
    // gena overrides x and selects index 4, so screamers needs at least five entries; with fewer,
    // the sequence goes on without a picture.
    const int which = gena ? kGenaScreamer : x;
    if (which >= 0 && static_cast<std::size_t>(which) < screamers.size())
        show(screamers[static_cast<std::size_t>(which)], true);
    else
        engine::log::warn("deathScream: no jumpscare ", which, " (", screamers.size(), " set)");
    co_await engine::WaitSeconds{kScreamSeconds};

    show(death_UI, true);
    if (sound_Stop::instance) sound_Stop::instance->SoundStop();
    co_await engine::WaitSeconds{kScreenSeconds};

    if (SaveManager::instance) SaveManager::instance->death();
    scene().runtime().loadScene(meta::scene::menu);
}

}  // namespace office

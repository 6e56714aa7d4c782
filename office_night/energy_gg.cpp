#include "office_night/energy_gg.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/store/store.h"
#include "meta/saved_keys.h"
#include "meta/scene_indices.h"
#include "office_night/cctv.h"
#include "office_night/room_controls.h"
#include "office_night/save_manager.h"
#include "office_night/show.h"
#include "office_night/sound_stop.h"

namespace office {

thread_local EnergyGG* EnergyGG::instance = nullptr;

void EnergyGG::awake() {
    instance = this;
}

void EnergyGG::onDestroy() {
    // Cleared only if it still points here, so an object destroyed late cannot wipe out the
    // pointer of a successor that is already awake.
    if (instance == this) instance = nullptr;
}

void EnergyGG::update() {
    timer_am += scene().time().deltaTime();
    if (!(timer_am > speed_am)) return;
    if (am == 12) {
        am = 1;
        txtupdate();
    } else {
        ++am;
        txtupdate();
        // The clock runs on after the win and wraps from 12 to 1 again, so a scene kept
        // long enough (short hours, a long return) passes 6 a second time: the win and
        // the hourly interstitials belong to the first pass only.
        if (am == 6 && !gameWinner) {
            gameWinner = true;
            gameWin();
        }
        if ((am == 2 || am == 3 || am == 4) && !gameWinner) showInterstitial();
    }
    // Time beyond the hour is dropped on purpose: an hour lasts speed_am plus at most a frame.
    timer_am = 0.f;
}

void EnergyGG::txtupdate() {
    if (text_am) text_am->text = std::to_string(am);
    if (text_power) text_power->text = std::to_string(power);
}

void EnergyGG::gameWin() {
    const bool custom = CCTV::instance && CCTV::instance->customday;
    if (!custom) {
        if (SaveManager::instance)
            SaveManager::instance->nextLvl();
        else
            engine::log::warn("EnergyGG: no SaveManager in the scene; the won night is not stored");
    }
    winGame = true;
    show(win_UI, true);
    if (sound_Stop::instance) sound_Stop::instance->SoundStop();
    startRoutine(LoadMenu());
}

engine::Routine EnergyGG::LoadMenu() {
    // gameWin() has called nextLvl() by now, so this is the level after the win. It is read before
    // the wait, and later store changes do not alter which scene loads.
    const int saved = meta::saved::level(engine::Store::get());
    show(game, false);
    co_await engine::WaitSeconds{10.f};
    scene().runtime().loadScene(saved == 6 ? meta::scene::ending : meta::scene::menu);
}

void EnergyGG::gameOver() {
    startRoutine(gvOver());
}

engine::Routine EnergyGG::gvOver() {
    show(telephone, false);
    // The monitor goes down even while it is still rising or switching, when Close()
    // would be refused and the opening would raise a working monitor in the dark.
    if (CCTV::instance && CCTV::instance->tv_bool) {
        CCTV::instance->forceClose();
        if (RoomControls::instance) RoomControls::instance->OnCloseTVClick();
    }
    show(room, false);
    show(room_death, true);
    noEnergy();
    co_await engine::WaitSeconds{scene().random().range(7.f, 12.f)};

    const bool leftLightOn = RoomControls::instance && RoomControls::instance->lightLeftOpen;
    if (!no_energy || leftLightOn) co_return;
    show(roomCanvas, false);
    show(gromdal, true);
    co_await engine::WaitSeconds{4.f};

    if (gameWinner) co_return;
    show(totalCanvas, false);
    if (animDeath) animDeath->setBool("death", true);
    show(camera_Room, false);
    co_await engine::WaitSeconds{2.f};

    show(death_UI, true);
    if (sound_Stop::instance) sound_Stop::instance->SoundStop();
    co_await engine::WaitSeconds{10.f};

    if (SaveManager::instance) SaveManager::instance->death();
    scene().runtime().loadScene(meta::scene::menu);
}

// The click handlers are toggles, so each is called only where its flag is set. An unconditional
// call would open a closed door or light a dark lamp.
void EnergyGG::noEnergy() {
    RoomControls* rc = RoomControls::instance;
    if (!rc) return;
    if (rc->doorLeftOpen) rc->OnLeftDoorClick();
    if (rc->doorRightOpen) rc->OnRightDoorClick();
    if (rc->lightLeftOpen) rc->OnLeftLightClick();
    if (rc->lightRightOpen) rc->OnRightLightClick();
}

void EnergyGG::trueEnergy() {
    show(room, true);
    show(room_death, false);
}

void EnergyGG::romUpdate() {
    // Four bottles, hidden in the order 3, 2, 1, 0; later calls change nothing visible.
    if (rom < 0 || rom >= static_cast<int>(rom_bottle.size())) return;
    show(rom_bottle[static_cast<std::size_t>(3 - rom)], false);
    ++rom;
}

void EnergyGG::playError() {
    if (aud_error) aud_error->play();
}

}  // namespace office

/*
 * Copies the running night's state from the office singletons into an OfficeLook, in one
 * direction: the night objects are only read. attachOfficeNightLook stores a callback in
 * look.sync, and every call of that runs syncOfficeLook with the kitchen's stations. The order
 * inside syncOfficeLook matters, because the close-up is chosen from the monitor and death state
 * gathered earlier in the same call.
 */
#include "looks/office/office_look_sync.h"

#include <algorithm>

#include "app/desktop/office_door_controls.h"
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "looks/office/office_look.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "office_night/gena_enemy.h"
#include "office_night/pirozhok.h"
#include "office_night/podnos_instance.h"
#include "office_night/room_controls.h"
#include "scenes/office/kitchen_stations.h"

namespace looks {

namespace {

// Tests the object's own active flag, not its parents', and takes a null reference as hidden, so
// callers need no null check.
bool shown(const engine::Ref<engine::Object>& o) {
    return o && o->activeSelf();
}

int countShown(const std::vector<engine::Ref<engine::Object>>& objects) {
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const auto& o) { return shown(o); }));
}

// -1 none, 0 the roaming enemy, 1 Gena.
int jumpscareOf(const office::deathScream* d, const office::EnergyGG* clock) {
    if (d && d->dying()) {
        const auto& s = d->screamers;
        // Gena's slot is tested before the general scan, because any_of would match it too and
        // give 0. The size check comes first so a short list is not indexed past its end. When
        // dying is set but no screamer is shown, control falls through to the power-out test.
        if (office::deathScream::kGenaScreamer < static_cast<int>(s.size()) &&
            shown(s[office::deathScream::kGenaScreamer]))
            return 1;
        if (std::any_of(s.begin(), s.end(), [](const auto& o) { return shown(o); })) return 0;
    }
    // The power-out's end: the death animation runs once the office view is gone.
    if (clock && clock->animDeath && clock->animDeath->isInState("Death")) return 0;
    return -1;
}

}  // namespace

void syncOfficeLook(OfficeLook& look, const scenes::KitchenStations* stations) {
    if (const office::RoomControls* rc = office::RoomControls::instance) {
        look.leftDoorShut = rc->doorLeftOpen;
        look.rightDoorShut = rc->doorRightOpen;
        look.leftLightOn = rc->lightLeftOpen;
        look.rightLightOn = rc->lightRightOpen;
        look.viewDirection = rc->camPos;
        look.leaningIn = rc->cameraAnimator && rc->cameraAnimator->isInState("Open-TV");
    }
    const office::CCTV* tv = office::CCTV::instance;
    if (tv) {
        look.selectedCamera = tv->lastCamera;
        look.monitorUp = tv->monitorShown();
        look.hiding = tv->isHideGG;
        look.enemyCamera = tv->gromdalPosition;
        // The list may be short: with a single entry the right door reads false.
        look.enemyAtLeftDoor = !tv->gromdalAtDoors.empty() && shown(tv->gromdalAtDoors[0]);
        look.enemyAtRightDoor = tv->gromdalAtDoors.size() > 1 && shown(tv->gromdalAtDoors[1]);
    }
    if (const office::GenaEnemy* g = office::GenaEnemy::instance) look.genaAtWindow = shown(g->gena);
    const office::EnergyGG* clock = office::EnergyGG::instance;
    if (clock) {
        // A null room does not count as a power cut; no_energy alone decides then.
        look.powerOn = !clock->no_energy && (!clock->room || clock->room->activeSelf());
        look.enemyInTheDark = shown(clock->gromdal);
    }
    const office::deathScream* death = office::deathScream::instance;
    // Written on every call, even with both singletons null, so the value drops back to -1 once no
    // scare runs.
    look.jumpscare = jumpscareOf(death, clock);

    if (const office::Pirozhok* k = office::Pirozhok::instance) {
        look.batchPies = countShown(k->pirog);
        look.stoveLogs = countShown(k->drovaObj);
        look.fireLit = shown(k->fire);
        look.chopping = shown(k->rubAnim);
        const bool eyeOff = k->cameraGG && !k->cameraGG->enabled();
        const bool dying = death && death->dying();
        // The station the player is at, as its panel shows it; without the scene's
        // stations, the block while chopping, else the table while shaping.
        const scenes::KitchenStation at = stations   ? stations->inView()
                                          : k->rubka ? scenes::KitchenStation::Block
                                          : k->lepka ? scenes::KitchenStation::Table
                                                     : scenes::KitchenStation::None;
        // Block and Table win outright. The stove is inferred from the disabled player camera, so
        // the monitor and a death are ruled out first: camera off with monitorUp true gives None.
        // Without a CCTV, monitorUp still holds its earlier value here.
        look.closeUp = at == scenes::KitchenStation::Block   ? CloseUp::Block
                       : at == scenes::KitchenStation::Table ? CloseUp::Table
                       : eyeOff && !look.monitorUp && !dying ? CloseUp::Stove
                                                             : CloseUp::None;
    }
    if (const office::podnosInstance* tray = office::podnosInstance::instance)
        look.trayPies = countShown(tray->pirogi);
}

void attachOfficeNightLook(engine::Scene& scene) {
    attachOfficeLook(scene);
    engine::Ref<scenes::KitchenStations> stations;
    if (engine::Object* kitchen = scene.findByName("Kitchen"))
        stations = kitchen->getComponent<scenes::KitchenStations>();
    // The callback keeps its own copy of the reference and resolves it at each call. With no
    // Kitchen it passes null, and syncOfficeLook falls back to rubka and lepka.
    if (engine::Object* root = scene.findByName("OfficeLook"))
        if (auto* look = root->getComponent<OfficeLook>())
            look->sync = [stations](OfficeLook& l) { syncOfficeLook(l, stations.get()); };
}

}  // namespace looks

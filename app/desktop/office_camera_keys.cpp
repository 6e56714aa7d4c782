/*
 * Lets a number key choose a camera while the monitor is down, by pressing the same two buttons a
 * player would. update() raises the monitor through "CamButton" and keeps the camera in pending_,
 * then on a later frame presses that camera's button once it takes input. pending_ is -1 while
 * nothing waits.
 */
#include "app/desktop/office_camera_keys.h"

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/key_shortcut.h"
#include "office_night/cctv.h"
#include "office_night/room_controls.h"
#include "scenes/office/office_scene.h"

namespace desktop {

namespace {

engine::KeyShortcut* shortcutOn(engine::Scene& scene, const std::string& name) {
    engine::Object* o = scene.findByName(name);
    return o ? o->getComponent<engine::KeyShortcut>() : nullptr;
}

}  // namespace

// Either sign is enough while the monitor is not shown: the camera animator in its "Open-TV"
// state, or interactions switched off.
bool OfficeCameraKeys::rising() const {
    const office::CCTV* cctv = office::CCTV::instance;
    if (!cctv || cctv->monitorShown()) return false;
    const office::RoomControls* rc = office::RoomControls::instance;
    const bool leaningIn = rc && rc->cameraAnimator && rc->cameraAnimator->currentState() == "Open-TV";
    return leaningIn || !cctv->allowInteractions;
}

void OfficeCameraKeys::update() {
    office::CCTV* cctv = office::CCTV::instance;
    if (!cctv) return;
    const engine::Input& input = engine::Input::of(scene().runtime());
    int pressed = -1;
    // Counts on Num0 to Num9 being consecutive values. If two keys go down in one frame, the
    // higher number wins.
    for (int i = 0; i < scenes::kOfficeCameras && i <= 9; ++i)
        if (input.getKeyDown(static_cast<engine::Key>(static_cast<int>(engine::Key::Num0) + i))) pressed = i;
    if (pressed >= 0 && !cctv->monitorShown()) {
        // Up already: the camera button's own shortcut takes the key this frame.
        if (rising()) {
            // A new key replaces the waiting one and restarts the wait: 3 and then 5 during the
            // rise ends on camera 5.
            pending_ = pressed;
            waited_ = 0.f;
        } else if (engine::KeyShortcut* cams = shortcutOn(scene(), "CamButton"); cams && cams->press()) {
            pending_ = pressed;
            waited_ = 0.f;
        }
        return;
    }
    if (pending_ < 0) return;
    waited_ += scene().time().unscaledDeltaTime();
    if (cctv->monitorShown()) {
        engine::KeyShortcut* cam = shortcutOn(scene(), "CamButton" + std::to_string(pending_));
        // The camera button takes a key the frame after it shows, as a finger would see it first.
        if (cam && cam->canTakeInput()) {
            cam->press();
            pending_ = -1;
        }
    } else if (!rising() || waited_ > kGiveUpSeconds) {
        pending_ = -1;
    }
    // Covers the case the branch above does not: the monitor is shown but the camera's button
    // never takes input.
    if (waited_ > kGiveUpSeconds) pending_ = -1;
}

bool addOfficeCameraKeys(engine::Scene& scene) {
    if (!scene.findByName("CamButton") || scene.findByName("OfficeCameraKeys")) return false;
    scene.createObject("OfficeCameraKeys").addComponent<OfficeCameraKeys>();
    return true;
}

}  // namespace desktop

/*
 * Chooses the office night's keys one frame at a time from the state of the CCTV, room controls
 * and music box instances. step() is a chain of priorities with early returns: Gena waiting alone
 * comes first, then hiding from the roaming enemy, then reopening the door and monitor, and last
 * the music box. hold() remembers what is down so that presses and releases go out only on a
 * change, while every() spaces out repeated taps.
 */
#include "tools/players/office_key_player.h"

#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "office_night/cctv.h"
#include "office_night/gena_enemy.h"
#include "office_night/room_controls.h"
#include "office_night/timer_shkatulka.h"

namespace players {

using engine::Key;

OfficeKeyPlayer::OfficeKeyPlayer(engine::Runtime& runtime) : runtime_(runtime) {}

double OfficeKeyPlayer::now() const {
    return runtime_.time().time();
}

void OfficeKeyPlayer::tap(Key key) {
    engine::Input::of(runtime_).tapKey(key);
}

void OfficeKeyPlayer::hold(Key key, bool down) {
    // LeftShift is tracked in hiding_ and any other key in winding_, so a further held key would
    // need a flag of its own.
    bool& held = key == Key::LeftShift ? hiding_ : winding_;
    if (held == down) return;
    held = down;
    if (down)
        engine::Input::of(runtime_).pressKey(key);
    else
        engine::Input::of(runtime_).releaseKey(key);
}

// True at most once per `seconds`: a key the night may refuse is tried again later.
bool OfficeKeyPlayer::every(double& last, double seconds) {
    // The stamps start at -100, so the first tap goes out at once; with 0.6 s, a tap at 10.0 holds
    // the next back until 10.6.
    if (now() - last < seconds) return false;
    last = now();
    return true;
}

void OfficeKeyPlayer::step() {
    const office::CCTV* m = office::CCTV::instance;
    const office::RoomControls* room = office::RoomControls::instance;
    const office::TimerShkatulka* box = office::TimerShkatulka::instance;
    if (!m || !room || !box) return;
    const bool gena = office::GenaEnemy::instance && office::GenaEnemy::instance->genaWaiting;
    if (gena && !m->gromdalWaiting) {
        // The monitor covers the light's control: put it down first.
        hold(Key::R, false);
        if (m->monitorShown()) {
            if (every(lastDown_, 1.0)) tap(Key::Down);
        } else if (every(lastLight_, 0.6)) {
            tap(Key::D);
        }
        return;
    }
    if (m->gromdalWaiting) {
        hold(Key::R, false);
        if (m->monitorShown()) {
            if (every(lastDown_, 1.0)) tap(Key::Down);
            return;
        }
        if (room->doorRightOpen && every(lastDoor_, 1.0)) tap(Key::E);
        hold(Key::LeftShift, true);
        return;
    }
    hold(Key::LeftShift, false);
    if (!room->doorRightOpen && every(lastDoor_, 1.0)) tap(Key::E);
    if (!m->monitorShown()) {
        if (every(lastUp_, 3.0)) tap(Key::Up);
        return;
    }
    const float timer = box->timerImage ? box->timerImage->fillAmount() : 1.f;
    // Winding starts below 0.55 and runs on to 0.95: at 0.7 a winding already begun continues, but
    // a new one does not start.
    if (!winding_ && timer >= 0.55f) return;
    if (timer >= 0.95f) {
        hold(Key::R, false);
        return;
    }
    if (m->lastCamera != office::CCTV::kMusicBoxCamera) {
        hold(Key::R, false);
        if (every(lastCamera_, 0.5)) tap(Key::Num8);
        return;
    }
    // The monitor reopens on camera 8 with the box's panel hidden: look away and back.
    if (!(m->shkatulka_timer && m->shkatulka_timer->alpha != 0.f)) {
        hold(Key::R, false);
        if (every(lastCamera_, 0.5)) tap(Key::Num7);
        return;
    }
    if (m->allowInteractions) hold(Key::R, true);
}

}  // namespace players

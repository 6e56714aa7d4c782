#include "tools/players/office_touch_player.h"

#include "engine/core/runtime.h"
#include "engine/platform/key_shortcut.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "office_night/cctv.h"
#include "office_night/gena_enemy.h"
#include "office_night/pirozhok.h"
#include "office_night/room_controls.h"
#include "office_night/timer_shkatulka.h"
#include "tools/players/touch_thumb.h"

namespace players {

namespace {

// Below these the kitchen is worth the walk; a batch or a stove load takes a while.
constexpr int kLowLogs = 10, kLowWater = 5;

}  // namespace

OfficeTouchPlayer::OfficeTouchPlayer(engine::Runtime& runtime) : runtime_(runtime) {}

double OfficeTouchPlayer::now() const {
    return runtime_.time().time();
}

bool OfficeTouchPlayer::every(double& last, double seconds) {
    if (now() - last < seconds) return false;
    last = now();
    return true;
}

// One tap every 0.3 s at most, and only on a control a finger can reach now: the
// player sees what it taps.
bool OfficeTouchPlayer::tap(const std::string& name) {
    engine::Object* o = runtime_.scene().findByName(name);
    if (!o || !engine::reachableByTap(*o) || now() - lastTap_ < 0.3) return false;
    lastTap_ = now();
    tapControl(runtime_, *o);
    return true;
}

void OfficeTouchPlayer::hold(Hold& h, const char* name) {
    engine::Object* o = runtime_.scene().findByName(name);
    if (h.on == o && o) return;
    lift(h);
    if (!o || !engine::reachableByTap(*o)) return;
    engine::Input::of(runtime_).touchDown(h.finger, screenCentre(*o));
    h.on = o;
}

void OfficeTouchPlayer::lift(Hold& h) {
    if (!h.on) return;
    // Lifted where it landed: the control never moves under a held finger.
    engine::Input::of(runtime_).touchUp(h.finger, screenCentre(*h.on));
    h.on = nullptr;
}

bool OfficeTouchPlayer::faceRoom(int direction) {
    const office::CCTV& m = *office::CCTV::instance;
    const int at = office::RoomControls::instance->camPos;
    if (m.monitorShown()) {
        if (m.allowInteractions && every(lastScreen_, 1.0)) tap("CloseTVButton");
        return false;
    }
    if (at == direction || (std::abs(at) == 2 && std::abs(direction) == 2)) return true;
    if (every(lastTurn_, 0.5)) tap(direction < at ? "LookLeftButton" : "LookRightButton");
    return false;
}

bool OfficeTouchPlayer::kitchenWaits() const {
    const office::Pirozhok& k = *office::Pirozhok::instance;
    const bool idle = !k.lepka && !k.bake && k.bakeCount == 0;
    const bool loading = k.ktZakidDrov && k.ktZakidDrov->activeSelf();
    const bool handIn = k.dropButton && k.dropButton->activeSelf();
    return handIn || idle || (k.drova < kLowLogs && !k.rubka && !loading) ||
           (k.waterCount < kLowWater && !k.water);
}

// Everything in the room's reach first (the hand-in, water), then the block on the
// left and the table behind it; back to the TV when nothing waits.
void OfficeTouchPlayer::kitchen() {
    office::Pirozhok& k = *office::Pirozhok::instance;
    if (!faceRoom(office::RoomControls::instance->camPos)) return;
    if (k.dropButton && k.dropButton->activeSelf()) {
        tap("HandInButton");
        return;
    }
    if (k.waterCount < kLowWater && !k.water) {
        if (!faceRoom(-2)) return;  // the bucket is the kitchen's
        if (tap("WaterButton")) return;
    }
    const bool loading = k.ktZakidDrov && k.ktZakidDrov->activeSelf();
    if (k.drova < kLowLogs && !k.rubka && !loading) {
        if (faceRoom(-1)) tap("RubkaButton");
        return;
    }
    if (!k.lepka && !k.bake && k.bakeCount == 0 && faceRoom(-2)) tap("PirogButton");
}

void OfficeTouchPlayer::watch() {
    office::CCTV& m = *office::CCTV::instance;
    if (!m.monitorShown()) {
        // The lean-in and the monitor's rise take about 2 s: tap again only if it stalled.
        if (faceRoom(0) && every(lastScreen_, 3.0)) tap("CamButton");
        return;
    }
    if (!m.allowInteractions) return;
    const office::TimerShkatulka& box = *office::TimerShkatulka::instance;
    const float timer = box.timerImage ? box.timerImage->fillAmount() : 1.f;
    if (wind_.on ? timer < 0.95f : timer < 0.55f) {
        if (m.lastCamera != office::CCTV::kMusicBoxCamera) {
            lift(wind_);
            tap("CamButton8");
            return;
        }
        // The monitor reopens on camera 8 with the box's panel hidden, and choosing the
        // camera shown does nothing: look away and back.
        if (!(m.shkatulka_timer && m.shkatulka_timer->alpha != 0.f)) {
            lift(wind_);
            tap("CamButton7");
            return;
        }
        hold(wind_, "MusicBoxButton");
        return;
    }
    lift(wind_);
    const int at = m.gromdalPosition;
    if (at <= 0 || at >= static_cast<int>(m.cameras.size())) return;
    const office::Pirozhok& k = *office::Pirozhok::instance;
    const bool wantsFood = m.golod_bar->fillAmount() < 0.75f && k.pirogi_count > 0;
    const bool wantsWater = m.zhazh_bar->fillAmount() < 0.7f && k.waterCount > 0;
    if (!wantsFood && !wantsWater) return;
    if (m.lastCamera != at) {
        tap("CamButton" + std::to_string(at));
        return;
    }
    if (wantsFood && tap("FeedPieButton")) return;
    if (wantsWater) tap("GiveWaterButton");
}

void OfficeTouchPlayer::step() {
    office::CCTV* m = office::CCTV::instance;
    office::RoomControls* room = office::RoomControls::instance;
    if (!m || !room || !office::TimerShkatulka::instance || !office::Pirozhok::instance) return;
    const bool gena = office::GenaEnemy::instance && office::GenaEnemy::instance->genaWaiting;
    if (m->gromdalWaiting) {
        lift(wind_);
        if (faceRoom(0)) hold(hide_, "HideButton");
        return;
    }
    lift(hide_);
    if (gena) {
        lift(wind_);
        if (faceRoom(0)) tap("RightLightControl");
        return;
    }
    const office::TimerShkatulka& box = *office::TimerShkatulka::instance;
    const float timer = box.timerImage ? box.timerImage->fillAmount() : 1.f;
    // The music box first; then the kitchen while it is not in a hurry.
    if (wind_.on || timer < 0.55f || !kitchenWaits())
        watch();
    else
        kitchen();
}

}  // namespace players

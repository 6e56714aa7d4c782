// CCTV, the roaming enemy half: night settings, the move loop, the wait at the doors,
// the visit and the hunt.
#include <array>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "office_night/camera_view.h"
#include "office_night/cctv.h"
#include "office_night/show.h"
#include "office_night/timer_shkatulka.h"

namespace office {

namespace {
// One column of the night table; a negative value keeps the scene's.
struct NightColumn {
    int day;
    float timeGo, moveEvery, idleMax, golod, otrava, stamina;
};
constexpr float kScene = -1.f;
constexpr NightColumn kBonus{4, 0.f, 3.5f, 15.f, 0.02f, kScene, 0.0035f};
constexpr std::array<NightColumn, 6> kNights{{
    {1, 35.f, 6.f, 10.f, 0.005f, 20.f, 0.0015f},
    {2, 30.f, 5.f, 8.f, 0.006f, 20.f, 0.0017f},
    {3, 25.f, 4.5f, 5.f, 0.007f, 15.f, 0.002f},
    {4, 10.f, 3.5f, 5.f, 0.008f, 15.f, 0.002f},
    {4, 0.f, 3.5f, 5.f, 0.008f, 10.f, 0.002f},  // night 5 moves with night 4's odds
    {6, 0.f, 3.f, 5.f, 0.01f, 5.f, 0.0025f},    // night 6 and up
}};
void keepOrSet(float& field, float value) {
    if (value >= 0.f) field = value;
}
}  // namespace

void CCTV::applyNightSettings() {
    if (day < 1 && !isBonus) {
        // Below 1 every value stays as the scene set it, except thirst, which always
        // follows the hunger rate.
        speedZhazh = speedGolod / 1.5f;
        return;
    }
    // The bonus column wins over any night. Otherwise nights 1 to 5 use entries 0 to 4 and later
    // nights entry 5, so night 9 plays as night 6.
    const NightColumn& n = isBonus ? kBonus : kNights[static_cast<std::size_t>(day >= 6 ? 5 : day - 1)];
    // From here on day only steers the move odds and the camera clips, not the night shown to the
    // player.
    day = n.day;
    gromdalTimeGo = n.timeGo;
    moveFrequency = {n.moveEvery, n.moveEvery};
    idleDoorFrequency.maximum = n.idleMax;
    // Keeps the later random draw from getting a reversed range: a scene minimum of 8 on night 3,
    // whose maximum is 5, becomes 5.
    if (idleDoorFrequency.minimum > idleDoorFrequency.maximum) {
        engine::log::warn("CCTV: idleDoorFrequency minimum ", idleDoorFrequency.minimum,
                          " is above the night's ", idleDoorFrequency.maximum, " s; using the maximum");
        idleDoorFrequency.minimum = idleDoorFrequency.maximum;
    }
    // This is the loss per one-second tick: at 0.005 a full hunger bar lasts 200 ticks, and
    // thirst, at two thirds of that rate, 300.
    speedGolod = n.golod;
    keepOrSet(otravaTime, n.otrava);
    if (TimerShkatulka::instance)
        TimerShkatulka::instance->speed_Stamina = n.stamina;
    else
        engine::log::warn("CCTV: no music box in the scene; its drain is not set");
    // Thirst follows the night's hunger rate; the bonus configuration keeps the scene's thirst.
    if (!isBonus) speedZhazh = speedGolod / 1.5f;
}

// Stops every routine on this component whichever value is passed; passing true does not restart
// any of them.
void CCTV::AllowAIMovement(bool allow) {
    allowAIMovement = allow;
    stopAllRoutines();
    hideDoorFigures();
}

void CCTV::hideDoorFigures() {
    for (auto& f : gromdalAtDoors) show(f, false);
}

void CCTV::GromdalFalse() {
    hideDoorFigures();
}

// Every placement goes through here so that the figures match the number. With 10 cameras, -1
// becomes 0, 10 means the doors, and 11 lands on a random camera from 0 to 9. Without cameras
// every position is the doors, which also avoids drawing from an empty range.
void CCTV::GromdalPosition(int v) {
    const int c = cameraCount();
    if (v < 0)
        v = 0;
    else if (v > c)
        v = c > 0 ? scene().random().range(0, c) : c;
    gromdalPosition = v;
    for (auto& cam : cameras)
        if (cam) cam->GromdalVisible(false);
    if (v == c) {
        // Picks door 0 or 1 afresh on each placement there, and hides both figures before showing
        // one.
        gromdalDoorIndex = scene().random().range(0, 2);
        hideDoorFigures();
        if (static_cast<std::size_t>(gromdalDoorIndex) < gromdalAtDoors.size())
            show(gromdalAtDoors[static_cast<std::size_t>(gromdalDoorIndex)], true);
    } else if (auto& cam = cameras[static_cast<std::size_t>(v)]) {
        cam->GromdalVisible(true);
    }
}

// The first move comes one interval after the enemy appears: on night 1 it shows at 35 seconds and
// moves at 41.
engine::Routine CCTV::gromdalGo() {
    co_await engine::WaitSeconds{gromdalTimeGo};
    go = true;
    GromdalPosition(0);
    startRoutine(EnemyAI());
}

engine::Routine CCTV::EnemyAI() {
    while (allowAIMovement) {
        co_await engine::WaitSeconds{scene().random().range(moveFrequency.minimum, moveFrequency.maximum)};
        MoveGromdalRandomly();
    }
}

void CCTV::MoveGromdalRandomly() {
    // The poisoning is tested before the waiting flag, so it takes effect even when the enemy is
    // at the doors.
    if (otrav) {
        gromdalFalse = true;
        GromdalPosition(5);
        show(ktOtrav, true);
        startRoutine(GromdalOtrav());
        return;
    }
    if (gromdalWaiting) return;
    engine::Random& rng = scene().random();
    // The draw runs from -2 to day + 2, and only its sign counts. Night 1 has six outcomes: two
    // back, one stay, three forward. Night 4 has nine: two back, one stay, six forward.
    const int r = rng.range(-2, day + 3);
    if (gromdalFalse) {
        // Jumps back 0 to 4 places; from camera 3 a draw of 4 gives -1, which the setter raises to
        // 0.
        GromdalPosition(gromdalPosition - rng.range(0, 5));
        gromdalFalse = false;
    } else if (r < 0) {
        GromdalPosition(gromdalPosition - 1);
    } else if (r > 0) {
        GromdalPosition(gromdalPosition + 1);
    }
    if (gromdalPosition == cameraCount()) startRoutine(GromdalWaiting());
}

engine::Routine CCTV::GromdalWaiting() {
    // While this is set the move loop keeps ticking, but its moves return early, so the enemy
    // stays put and no second wait starts.
    gromdalWaiting = true;
    co_await engine::WaitSeconds{
        scene().random().range(idleDoorFrequency.minimum, idleDoorFrequency.maximum)};
    startRoutine(GromdalGoingRoom());
}

// Hiding is judged at the moment the visit begins: an exposed player dies at once, a hidden one
// must stay hidden for the 7 seconds of the hunt.
engine::Routine CCTV::GromdalGoingRoom() {
    if (!isHideGG) {
        deathGG();
        co_return;
    }
    show(screamHunt, true);
    hideDoorFigures();
    // Lets changeHideGG and chekHunt report a death while this routine is waiting.
    isHunt = true;
    co_await engine::WaitSeconds{kHuntSeconds};

    show(screamHunt, false);
    isHunt = false;
    gromdalFalse = true;
    MoveGromdalRandomly();
    gromdalWaiting = false;
    gromdalFalse = false;
    hideDoorFigures();
    // Unseen: no figure is placed until the next move that changes the position.
    gromdalPosition = scene().random().range(3, 6);
}

void CCTV::changeHideGG(bool hide) {
    isHideGG = hide;
    if (isHunt && !hide) deathGG();
}

void CCTV::chekHunt() {
    if (isHunt && !isHideGG) deathGG();
}

}  // namespace office

/*
 * Counts a drawn delay down in update, plays a random clip and arms again. A failed draw leaves go
 * false, which also stops update from ever reaching the next arm call.
 */
#include "office_night/scrimer_sound.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

namespace office {

void scrimerSound::start() {
    arm();
}

void scrimerSound::arm() {
    aud = getComponent<engine::AudioSource>();
    engine::Random& rng = scene().random();
    // krand 50 passes on draws 0 to 50.
    if (krand >= rng.range(0, 100)) {
        timer = rng.range(time1, time2);
        go = true;
    }
}

void scrimerSound::update() {
    if (!go) return;
    timergo += scene().time().deltaTime();
    if (timergo < timer) return;
    go = false;
    timergo = 0.f;
    if (aud && !clips.empty()) {
        aud->clip =
            clips[static_cast<std::size_t>(scene().random().range(0, static_cast<int>(clips.size())))];
        aud->play();
    }
    arm();
}

}  // namespace office

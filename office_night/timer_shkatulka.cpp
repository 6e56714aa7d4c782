/*
 * Runs one endless routine that drains a fill image and winds it back while the button is held.
 * press and release only set ispointUp and play the sound; the routine reads the flag twice per
 * cycle. The image's fill amount is itself the timer.
 */
#include "office_night/timer_shkatulka.h"

#include "office_night/cctv.h"
#include "office_night/show.h"

namespace office {

thread_local TimerShkatulka* TimerShkatulka::instance = nullptr;

void TimerShkatulka::awake() {
    instance = this;
}
void TimerShkatulka::onDestroy() {
    if (instance == this) instance = nullptr;
}

void TimerShkatulka::start() {
    startRoutine(StartTimer());
}

bool TimerShkatulka::panelVisible() const {
    return canv && canv->alpha != 0.f;
}

void TimerShkatulka::press() {
    if (!panelVisible()) return;
    play(aud);
    ispointUp = true;
}

void TimerShkatulka::release() {
    if (!panelVisible()) return;
    play(aud);
    ispointUp = false;
}

engine::Routine TimerShkatulka::StartTimer() {
    for (;;) {
        co_await engine::WaitSeconds{kTickSeconds};
        if (!ispointUp) {
            // audStop records that winding paused the tune, so the first drain tick after a
            // release resumes it once.
            if (audStop) {
                play(aud);
                audStop = false;
            }
            // At 0.0015 per tick a full image lasts about 667 ticks, a little over 200 seconds.
            setFill(timerImage, fill(timerImage) - speed_Stamina);
            // The clamp makes a run-out timer exactly 0; every later drain tick reports
            // again and the death sequence ignores all but the first.
            if (timerImage && fill(timerImage) == 0.f && CCTV::instance) CCTV::instance->deathGG();
            if (aud && !clips.empty()) aud->clip = clips[0];
        }
        co_await engine::NextFrame{};
        // A timer already at 0 cannot be wound up again.
        if (ispointUp && timerImage && fill(timerImage) != 0.f) {
            audStop = true;
            setFill(timerImage, fill(timerImage) + reload_speed_Stamina);
            if (aud) aud->pause();
        }
        show(pods, timerImage && fill(timerImage) < kWarningBelow);
    }
}

}  // namespace office

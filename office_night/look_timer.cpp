/*
 * Raises CameraMove for the length of the lock; the code that turns the view must test the flag,
 * as nothing here refuses a click.
 */
#include "office_night/look_timer.h"

namespace office {

thread_local lookTimer* lookTimer::instance = nullptr;

void lookTimer::awake() {
    instance = this;
}
void lookTimer::onDestroy() {
    if (instance == this) instance = nullptr;
}

void lookTimer::startTimer() {
    startRoutine(doorTimer());
}

engine::Routine lookTimer::doorTimer() {
    CameraMove = true;
    co_await engine::WaitSeconds{kLockSeconds};
    CameraMove = false;
}

}  // namespace office

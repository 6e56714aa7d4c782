/*
 * Deactivates the referenced object on request; awake publishes the component through the static
 * instance.
 */
#include "office_night/sound_stop.h"

namespace office {

thread_local sound_Stop* sound_Stop::instance = nullptr;

void sound_Stop::awake() {
    instance = this;
}
void sound_Stop::onDestroy() {
    if (instance == this) instance = nullptr;
}

void sound_Stop::SoundStop() {
    if (souns) souns->setActive(false);
}

}  // namespace office

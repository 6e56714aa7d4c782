/*
 * Polls the voice each frame and switches the button only when playing starts or stops, whatever
 * stopped it.
 */
#include "office_night/call_mute.h"

namespace office {

void CallMute::start() {
    shown_ = button && button->activeSelf();
}

void CallMute::update() {
    const bool playing = voice && voice->isPlaying();
    if (playing == shown_) return;
    shown_ = playing;
    if (button) button->setActive(playing);
}

void CallMute::muteCall() {
    if (voice) voice->stop();
}

}  // namespace office

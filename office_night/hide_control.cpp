/*
 * Passes the hold on to CCTV and remembers it in held_, so a disable after a normal release
 * reports nothing twice.
 */
#include "office_night/hide_control.h"

#include "office_night/cctv.h"

namespace office {

void HideControl::press() {
    held_ = true;
    if (CCTV::instance) CCTV::instance->changeHideGG(true);
}

void HideControl::release() {
    if (!held_) return;
    held_ = false;
    if (CCTV::instance) CCTV::instance->changeHideGG(false);
}

void HideControl::onDisable() {
    release();
}

}  // namespace office

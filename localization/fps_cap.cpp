/*
 * Hands the display settings a frame-rate target and disables vertical sync, which would otherwise
 * pace frames by the monitor.
 */
#include "localization/fps_cap.h"

#include "engine/platform/display_settings.h"

namespace localization {

void FPSCap::awake() {
    auto& display = engine::DisplaySettings::get();
    display.setTargetFrameRate(kTargetFrameRate);
    display.setVSyncCount(0);
}

}  // namespace localization

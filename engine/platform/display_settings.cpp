/*
 * Finds the display settings in a runtime's services and keeps the quality level a valid index
 * into the names list.
 */
#include "engine/platform/display_settings.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

DisplaySettings& DisplaySettings::of(Runtime& runtime) {
    return runtime.services().obtain<DisplaySettings>();
}

DisplaySettings& DisplaySettings::get() {
    return of(Runtime::active());
}

void DisplaySettings::setQualityLevel(int level) {
    if (level < 0 || level >= qualityLevelCount()) {
        // With four levels, -3 becomes 0 and 7 becomes 3, so qualityName() stays inside its array.
        const int clamped = level < 0 ? 0 : qualityLevelCount() - 1;
        log::warn("quality level ", level, " is not one of the ", qualityLevelCount(), " levels; using ",
                  clamped);
        level = clamped;
    }
    quality_ = level;
}

}  // namespace engine

/*
 * Writes the hour-0 text and the suffix straight into a bound clock's own strings, on waking and
 * again each frame.
 */
#include "scenes/shared/night_clock_texts.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "localization/localization.h"

namespace scenes {

void NightClockTexts::refresh() {
    using localization::Localization;
    // The live singleton only: Instance() would search the scene every frame while there is none.
    const Localization* table = Localization::instance.get();
    // Returning before language_ is touched means the first refresh with both a clock and a table
    // still counts as a language change and reads the texts.
    if (!twelve_ || !suffix_ || !table) return;
    const int language = static_cast<int>(table->language());
    if (language != language_) {
        language_ = language;
        night_ = Localization::Find("office_am_night");
        morning_ = Localization::Find("office_am_morning");
        *twelve_ = "12 " + night_;
    }
    const int hour = displayedHour_ ? displayedHour_() : -1;
    const std::string& wanted = hour >= 3 ? morning_ : night_;
    if (*suffix_ != wanted) *suffix_ = wanted;
}

NightClockTexts& addNightClockTexts(engine::Scene& scene) {
    return scene.createObject("ClockTexts").addComponent<NightClockTexts>();
}

}  // namespace scenes

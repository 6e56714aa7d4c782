// The hour texts of a night clock that writes "<hour> <suffix>" itself (the village and
// rooms nights' managers), in the player's language. English reads 12 AM, 1 AM ... 6 AM;
// Russian says "ночи" up to 3 and "утра" from 4 (12 ночи ... 6 утра), so the suffix the
// clock appends has to change while the night runs.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/fwd.h"

namespace scenes {

// Keeps a clock's hour-0 text and suffix in the current language (read when it wakes and
// again when the language changes; the label follows at the clock's next write), and
// switches the suffix to the morning's once the clock shows 3: a whole hour before the
// first hour written with it, so the clock's own order of updates does not matter. Back to
// the night's while it shows 0 to 2 (a night reset).
class NightClockTexts : public engine::Component {
  public:
    template <class NightClock>
    void bind(NightClock& clock) {
        twelve_ = &clock.twelveOClockText;
        suffix_ = &clock.hourSuffix;
        displayedHour_ = [&clock] { return clock.DisplayedHour(); };
    }

    void awake() override { refresh(); }
    void update() override { refresh(); }

  private:
    void refresh();

    std::string* twelve_ = nullptr;  // the clock's fields; the clock outlives this
    std::string* suffix_ = nullptr;
    std::function<int()> displayedHour_;  // 0 (12) to 6, or -1 before the clock's first write
    int language_ = -1;                   // the language the texts were read in; -1: none yet
    std::string night_, morning_;
};

// Adds the keeper on an object of its own. Call after the scene's Localization exists and
// before the clock's object is created, so that it wakes (and reads the text table) before
// the clock writes its first hour; then bind it to the clock.
NightClockTexts& addNightClockTexts(engine::Scene& scene);

}  // namespace scenes

// How any night of the game stands, for what plays nights without a person at the
// screen (the headless report, replays, the balance lab): still playing, won or lost,
// what ended it, and the power or energy left.
//
//   - the office nights: office::NightWatch (its causes of death: night_watch.h);
//   - the village night: won when the guard is caught, lost at 6 AM (cause "six_am");
//   - the rooms night: won after the attack through the door, lost at 6 AM ("six_am").
//
// attach() once each time a scene has loaded: it finds the night's parts there (the
// only search); observe() after every frame reads them and keeps what it saw, so the
// outcome stays readable after the scene is gone. The first ending seen is kept.
#pragma once

#include <string>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "office_night/night_watch.h"

namespace village {
class VillageNightManager;
}
namespace rooms {
class NightGameManager;
}

namespace scenes {

class NightEnd;

class NightOutcomeWatch {
  public:
    void attach(engine::Scene& scene);
    // now: the game's scaled seconds since the night began.
    void observe(double now);

    // "playing", "won", "died" (an office death) or "lost" (6 AM came first).
    const std::string& outcome() const { return outcome_; }
    const std::string& cause() const { return cause_; }
    // Scaled seconds at the win or the loss; 0 while playing.
    double endedAt() const { return endedAt_; }
    // 0..1 of the office's power or of the village's or rooms' energy, as last seen.
    double left() const { return left_; }
    bool ended() const { return outcome_ != "playing"; }
    // Whether a night of any kind was seen since attach().
    bool seenNight() const { return seen_; }

  private:
    void end(const char* outcome, const char* cause, double now);

    office::NightWatch office_;
    engine::Ref<village::VillageNightManager> village_;
    engine::Ref<rooms::NightGameManager> rooms_;
    engine::Ref<NightEnd> roomsEnd_;
    std::string outcome_ = "playing", cause_;
    double endedAt_ = 0.0, left_ = 0.0;
    bool seen_ = false;
};

}  // namespace scenes

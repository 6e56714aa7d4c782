// How an office night stands, for what plays nights without a person at the screen
// (the headless report, the balance lab, the soak): still playing, won at 6 AM, or
// lost, and what ended it.
//
// observe() is called once after every frame while the office scene is loaded; it
// reads the night's singletons and keeps what it saw, so the outcome, the cause and
// the power left stay readable after the scene is gone. The first ending seen is
// kept: a night ends once.
//
// Causes of death: "gromdal" (the roaming enemy came in, or caught the player during
// the hunt), "gena" (the window enemy), "hunger" and "thirst" (a bar ran empty),
// "music_box" (its timer ran out), "power_out" (the enemy came in the dark).
#pragma once

#include <string>

namespace office {

enum class NightOutcome { Playing, Won, Died };
const char* toString(NightOutcome outcome);

class NightWatch {
  public:
    // now: the game's scaled seconds since start.
    void observe(double now);

    NightOutcome outcome() const { return outcome_; }
    const std::string& cause() const { return cause_; }
    // Scaled seconds (of the game's clock) at the win or the death; 0 while playing.
    double endedAt() const { return endedAt_; }
    // The clock's power (0..100) as last seen.
    int powerLeft() const { return power_; }
    bool seenNight() const { return seen_; }

  private:
    NightOutcome outcome_ = NightOutcome::Playing;
    std::string cause_;
    double endedAt_ = 0.0;
    int power_ = 0;
    bool seen_ = false;
};

}  // namespace office

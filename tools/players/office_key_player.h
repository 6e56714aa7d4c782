// A player of the office night who works it through the keyboard alone, as a person
// at a desktop does: the desktop key tables (app/desktop/key_bindings.h) must be on
// the scene. Everything it does arrives as input, so a replay records all of it;
// the replay tests and their kept files are made with it.
//
// It keeps the monitor up, hides (monitor down, right door shut, Shift held) while
// the roaming enemy is at the doors, puts the monitor down and flashes the right light
// (D) while Gena waits, and
// winds the music box (camera 8, R held) when it runs low. It does not cook, so the
// hunger bar ends its nights at 200 s unless a visitor comes first.
#pragma once

#include <vector>

#include "engine/input/input.h"
#include "tools/players/night_player.h"

namespace engine {
class Runtime;
}

namespace players {

class OfficeKeyPlayer : public NightPlayer {
  public:
    explicit OfficeKeyPlayer(engine::Runtime& runtime);
    void step() override;

  private:
    void tap(engine::Key key);
    void hold(engine::Key key, bool down);
    bool every(double& last, double seconds);
    double now() const;

    engine::Runtime& runtime_;
    bool hiding_ = false, winding_ = false;
    double lastUp_ = -100.0, lastDown_ = -100.0, lastLight_ = -100.0, lastCamera_ = -100.0,
           lastDoor_ = -100.0;
};

}  // namespace players

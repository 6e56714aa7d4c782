// A player of the office night who works it by fingers alone, as a person holding a
// phone does: every act is a tap on a control it can see (a finger down and up on the
// control's centre) or a finger held on one (the hide pad, the music box's wind
// button), so a replay of its night holds touches only. The desktop's door and light
// controls (app/desktop) must be on the scene.
//
// It watches the monitor, feeds the roaming enemy pies and water on the camera it
// stands on, winds the music box on camera 8 when it runs low, hides (the monitor down,
// a finger on the hide pad) while the enemy is at the doors, drives Gena off with the
// right light, and between those puts the monitor down to keep the kitchen going: the
// hand-in button, water, the pies at the table behind (the view turned by the arrows)
// and the wood at the block on the left. A batch shapes, bakes and chops by itself once
// started, so it goes back to the monitor meanwhile.
#pragma once

#include <string>

#include "tools/players/night_player.h"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace players {

class OfficeTouchPlayer : public NightPlayer {
  public:
    explicit OfficeTouchPlayer(engine::Runtime& runtime);
    void step() override;

  private:
    // A finger held on a control; a hold that stays on one control is kept, lifted
    // otherwise. Finger 2 hides, finger 3 winds.
    struct Hold {
        int finger;
        const engine::Object* on = nullptr;
    };

    bool tap(const std::string& name);
    void hold(Hold& h, const char* name);
    void lift(Hold& h);
    bool every(double& last, double seconds);
    // Puts the monitor down and turns the view to the direction (-2..2); true once there.
    bool faceRoom(int direction);
    bool kitchenWaits() const;
    void kitchen();
    void watch();
    double now() const;

    engine::Runtime& runtime_;
    Hold hide_{2}, wind_{3};
    double lastTap_ = -100.0, lastTurn_ = -100.0, lastScreen_ = -100.0;
};

}  // namespace players

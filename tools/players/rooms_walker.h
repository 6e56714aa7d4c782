// A scripted player of the rooms night: it walks each room straight to its exit by the
// on-screen joystick (as the desktop keys do), waits out every fade, walks into the
// finish in room 8 and, in the door challenge, taps the tap button and presses the
// attack button as a person would. It finds everything once, by the rooms scene's
// object names (scenes/rooms/rooms_scene.h), so a step costs no scene search.
//
// Options let it fail the door: with tapsPerSecond 0 it never taps (the door slams);
// with attack off it lets the attack window pass. After a return it walks on from the
// room it was sent to. Call step() once before every frame.
//
// With throughInput it works the night through Input alone, as a person at a keyboard
// does (the desktop controls must be on the scene): the stick's axes walk, F taps, E
// attacks; a replay then records everything it did. With throughTouch it plays by
// fingers alone, as a person with a phone does: a thumb on the joystick walks, taps on
// the tap and attack buttons work the door; a replay then holds only touches.
#pragma once

#include <vector>

#include "engine/core/fwd.h"
#include "engine/core/handle.h"
#include "engine/ui/fwd.h"
#include "tools/players/input_stick.h"
#include "tools/players/night_player.h"
#include "tools/players/touch_thumb.h"

namespace engine {
class OnScreenJoystick;
}
namespace rooms {
class RoomTeleportSequence;
class FinalRoomDoorChallenge;
}  // namespace rooms

namespace players {

struct RoomsWalkerOptions {
    float tapsPerSecond = 10.f;  // 0: never taps
    bool attack = true;          // press the attack button once the pie is ready
    int failedAttempts = 0;      // door attempts to spend idle (no taps) before trying for real
    bool throughInput = false;
    bool throughTouch = false;
};

class RoomsWalker : public NightPlayer {
  public:
    RoomsWalker(engine::Runtime& runtime, RoomsWalkerOptions options = {});
    void step() override;

    // Room numbers reached, in order (the start room first).
    const std::vector<int>& roomsVisited() const { return visited_; }
    int doorAttempts() const { return attempts_; }

  private:
    void walk();
    void playDoor();
    void setStick(glm::vec2 direction);
    void press(engine::Button& button, engine::Key key);

    engine::Runtime& runtime_;
    RoomsWalkerOptions options_;
    engine::Ref<engine::Object> player_;
    engine::Ref<engine::OnScreenJoystick> joystick_;
    engine::Ref<rooms::RoomTeleportSequence> sequence_;
    engine::Ref<rooms::FinalRoomDoorChallenge> challenge_;
    engine::Ref<engine::Button> tap_, attackButton_;
    std::vector<int> visited_;
    int attempts_ = 0;
    bool inAttempt_ = false;
    double nextTap_ = 0.0;
    InputStick stick_;
    TouchThumb thumb_;
};

}  // namespace players

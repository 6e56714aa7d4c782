// A clickable door or light button in the office (one per button, by index:
// 0 left door, 1 right door, 2 left light, 3 right light).
//
// A pointer press works the door or light at once and again kSecondPressSeconds
// later: a door's second press falls inside its own change lock and is refused, so a
// door toggles once; a light lights for half a second and goes off again, whatever
// the other light's button does meanwhile (the first press lights its side, the second
// puts it out). Lighting one side switches the other off; the right light hits the
// window enemy. While the
// roaming enemy waits at the doors, the first light use of each button plays a sound.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace office {

class RoomControls;

class DoorManager : public engine::Component {
  public:
    engine::Ref<RoomControls> contrl;
    int index = 0;  // 0..3; anything else is logged once and does nothing
    engine::Ref<engine::AudioSource> aud_error;
    engine::Ref<engine::AudioSource> aud_grokha;
    int x = 0;  // 1 once aud_grokha has played; never cleared
    bool pressed = false;

    static constexpr float kSecondPressSeconds = 0.5f;

    // What a pointer going down on the button's collider does.
    void pointerDown();
    // The press's work; while `pressed` is set it is the first press of a click
    // (a light goes on), once cleared the second (the light goes out).
    void press();

    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const engine::PointerEvent&) override { pointerDown(); }

  private:
    engine::Routine secondPress();
    void enemySoundCheck();
    static void setLights(RoomControls& rc, bool lit, bool right);
    bool warnedIndex_ = false;
};

}  // namespace office

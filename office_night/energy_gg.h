// The office night's clock and power.
//
// Counts the hour from 12 AM through 1..5 to 6 AM at speed_am scaled seconds per
// hour, shows hour and power on two labels, asks for an interstitial when the hour
// becomes 2, 3 and 4, and declares the win at 6 AM: the saved level goes up (not on
// the custom night), the win screen shows, the ambient sound stops and ten seconds
// later the menu (or, after the fifth night, the ending) loads.
//
// It also holds the power-out flag no_energy that the TV, the monitor, the doors and
// the lights refuse on, the power-out sequence gvOver and the shared refusal sound.
// The clock keeps running after the win: only the step that makes am equal 6 wins,
// and only once per scene (the hour wraps from 12 to 1 and may reach 6 again).
#pragma once

#include <array>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace office {

class CCTV;
class RoomControls;

class EnergyGG : public engine::Component {
  public:
    static thread_local EnergyGG* instance;

    int am = 12;
    int power = 100;
    int rom = 0;
    float timer_am = 0.f;
    bool winGame = false;
    float speed_am = 15.f;  // scaled seconds per hour; a tuning value
    engine::Ref<engine::Text> text_am;
    engine::Ref<engine::Text> text_power;
    std::array<engine::Ref<engine::Object>, 4> rom_bottle;
    engine::Ref<engine::Object> game;
    engine::Ref<engine::Object> win_UI;
    engine::Ref<engine::Object> death_UI;
    engine::Ref<engine::Object> room;
    engine::Ref<engine::Object> room_death;
    engine::Ref<engine::Object> gromdal;
    engine::Ref<engine::Object> camera_Room;
    engine::Ref<engine::Object> telephone;
    engine::Ref<engine::Object> totalCanvas;
    engine::Ref<engine::Object> roomCanvas;
    engine::Ref<CCTV> tv_controller;
    engine::Ref<engine::Animator> animDeath;
    engine::Ref<RoomControls> doorScript;
    bool no_energy = false;
    engine::Ref<engine::AudioSource> aud_error;
    bool gameWinner = false;

    void txtupdate();
    void gameWin();
    void gameOver();
    void noEnergy();
    void trueEnergy();
    void romUpdate();
    // Plays the shared refusal sound (doors, lights, TV and monitor while the power is out).
    void playError();

    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    engine::Routine LoadMenu();
    engine::Routine gvOver();
};

}  // namespace office

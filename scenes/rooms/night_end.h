// How the rooms night ends, in the scene: the cutscene after the attack through the
// door, and the end screens. NightEnd shows the win or the lose screen, hides the
// player's controls, switches the pause menu off (so no pause, the window's focus pause
// included, can resume the time) and holds the game (time scale 0); its menu buttons
// set the time scale back to 1 and load the main menu. RoomsCutscene, on the object the door
// challenge shows after a successful attack, waits cutsceneSeconds of game time and
// ends the night as won. DoorSlamSound plays the slam when the door challenge's door
// shuts. Parts of the rooms scene; no other scene uses them.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "localization/pause_menu.h"
#include "rooms_night/final_room_door_challenge.h"

namespace scenes {

class NightEnd : public engine::Component {
  public:
    engine::Ref<engine::Object> winScreen, loseScreen, gameplayUI, pauseButton;
    engine::Ref<localization::pause_menu> pauseMenu;  // switched off at the end

    bool Won() const { return won_; }
    bool Lost() const { return lost_; }
    void ShowWin();
    // Bound to the night manager's onSixAM (which has shown the lose screen already).
    void ShowLose();
    void BackToMenu();

  private:
    void end();
    bool won_ = false, lost_ = false;
};

class RoomsCutscene : public engine::Component {
  public:
    engine::Ref<NightEnd> nightEnd;
    float cutsceneSeconds = 3.f;
    // 0 while the cutscene runs, then 1: for the look's camera move.
    float Progress() const { return progress_; }

    void onEnable() override;
    void update() override;

  private:
    float elapsed_ = 0.f;
    float progress_ = 0.f;
    bool done_ = false;
};

class DoorSlamSound : public engine::Component {
  public:
    engine::Ref<rooms::FinalRoomDoorChallenge> challenge;
    engine::Ref<engine::AudioSource> source;
    void update() override;

  private:
    bool wasClosed_ = false;
};

}  // namespace scenes

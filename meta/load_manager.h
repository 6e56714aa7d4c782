// The main menu's manager: shows the saved level, opens the custom-night buttons of
// the nights reached so far, starts a new game or resumes through their loading
// sequences, opens the custom night and quits.
//
// The level is read once, at start; the new-game sequence chooses its scene by that
// value (scene 3 at level 1, else scene 1), not by the 1 that newGame has just stored.
// A sequence once started always ends in a scene load; the first load asked wins.
// A missing panel is skipped with a log line instead of stopping the sequence. A saved
// level below 1 (a save the game did not write) opens no custom night and makes
// resumeGame do nothing, with a log line; a new game still starts over.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace meta {

class LoadManager : public engine::Component {
  public:
    static thread_local engine::Ref<LoadManager> instance;
    static constexpr float kNewspaperSeconds = 5.f;
    static constexpr float kNewGameLoadingSeconds = 1.f;
    static constexpr float kResumeLoadingSeconds = 3.f;
    static constexpr int kLastStoryNight = 5;

    int currentLvl = 1;
    std::vector<engine::Ref<engine::Button>> customButton;  // in night order
    engine::Ref<engine::Text> txt_lvl;
    engine::Ref<engine::Object> menu;
    engine::Ref<engine::Object> gzaeta;  // the newspaper page of a new game
    engine::Ref<engine::Object> gmenu;   // the menu's root
    engine::Ref<engine::Object> loading;
    engine::Ref<engine::Object> beskText;  // the endless-nights caption

    void newGame();
    void resumeGame();
    void customNightStart(int index);
    void exit();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine newGameSequence();
    engine::Routine resumeSequence();
};

}  // namespace meta

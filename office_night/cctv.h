// The camera monitor on the office TV, and the office night's hub around it.
//
// Three halves share this one component, one source file each:
//   cctv.cpp        start-up, the monitor (open, close, camera switching), deathGG;
//   cctv_enemy.cpp  the night settings and the roaming enemy Gromdal (move loop,
//                   the wait at the doors, the visit and the hunt);
//   cctv_needs.cpp  the hunger and thirst bars, the feed buttons and the poisoning.
// Every routine of the three halves runs on this component, so setting
// AllowAIMovement(false) (what a death does) stops all of them at once.
//
// Camera numbers are indices into `cameras`; a gromdalPosition equal to the number of
// cameras means "at the office doors". Camera kMusicBoxCamera watches the music box.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace office {

class CameraView;

// A random-interval setting in seconds; both ends included when drawn.
struct FloatRange {
    float minimum = 0.f;
    float maximum = 0.f;
};

class CCTV : public engine::Component {
  public:
    static thread_local CCTV* instance;

    // --- Roaming enemy (cctv_enemy.cpp) ---
    bool allowAIMovement = true;
    int gromdalPosition = 0;
    int gromdalDoorIndex = 0;
    bool gromdalWaiting = false;  // at the doors, and during the visit
    bool customday = false;       // the scene is the custom night: the night comes from "custom"
    int day = 1;                  // the night number (the settings may replace it)
    bool gromdalFalse = false;    // the next move jumps back instead of stepping
    bool isHideGG = false;
    bool isHunt = false;
    engine::Ref<engine::Object> screamHunt;

    // --- Needs (cctv_needs.cpp) ---
    engine::Ref<engine::Image> golod_bar;  // hunger, 0 empty .. 1 full
    float speedGolod = 0.005f;             // per one-second tick
    engine::Ref<engine::Image> zhazh_bar;  // thirst
    float speedZhazh = 0.005f / 1.5f;
    engine::Ref<engine::Object> rewardButtonG, rewardButtonW;
    engine::Ref<engine::Object> ogurIcon;
    float otravaTime = 20.f;  // seconds of a poisoning
    bool OGREZ = false;       // a cucumber is held
    bool otrav = false;       // a cucumber was fed; the poisoning is pending or under way
    engine::Ref<engine::Object> ktOtrav, ktEndOtrav;
    engine::Ref<engine::Object> butonEat, butonZhazh, butonoOgurez;

    // --- Settings and the enemy's timing ---
    bool isBonus = false;
    float gromdalTimeGo = 35.f;  // seconds before the enemy starts moving
    int gromdalStart = 0;        // first camera when the scene presets `go`
    FloatRange moveFrequency{6.f, 6.f};
    FloatRange idleDoorFrequency{3.f, 10.f};
    std::vector<engine::Ref<engine::Object>> gromdalAtDoors;  // two door figures
    bool go = false;

    // --- Monitor (cctv.cpp) ---
    engine::Ref<engine::Component> roomCamera;  // the office view's camera
    engine::Ref<engine::Object> roomCanvas, gameCanvas;
    std::vector<engine::Ref<CameraView>> cameras;
    std::vector<engine::Ref<engine::Animator>> buttons;  // bool "cam"
    engine::Ref<engine::Object> noiseObject;
    engine::Ref<engine::AudioSource> audioSource;
    std::string openClip, closeClip, toggleClip;
    std::vector<std::string> telephoneSound;  // entry n - 1 is night n's message, n 1..5
    engine::Ref<engine::AudioSource> telehp_aud;
    engine::Ref<engine::AudioListener> audListener;
    engine::Ref<engine::Text> txt_day;
    engine::Ref<engine::CanvasGroup> shkatulka_timer;  // the music-box panel
    engine::Ref<engine::Object> tutorButton;
    bool allowInteractions = true;  // clear while the monitor opens or switches
    bool tv_bool = true;            // from the start of an opening until a close; starts set
    int lastCamera = 0;

    static constexpr int kMusicBoxCamera = 8;
    static constexpr float kOpenSoundSeconds = 0.7f;
    static constexpr float kOpenNoiseSeconds = 0.5f;
    static constexpr float kSwitchNoiseSeconds = 0.15f;
    static constexpr float kHuntSeconds = 7.f;

    // Monitor.
    void Open();
    void Close();
    void ToggleCamera(int index);
    void ChangeCameraTo(int index);
    // Puts the monitor down at once, whatever it is doing: an opening or a camera switch
    // under way is abandoned at its wait (the monitor does not come up after it), then
    // the closing steps run. Close() is refused during those; the power-out is not.
    void forceClose();
    // True between the end of an opening and the next close (the feeds are on the screen).
    bool monitorShown() const { return monitorShown_; }

    // Roaming enemy.
    bool AllowAIMovement() const { return allowAIMovement; }
    void AllowAIMovement(bool allow);
    int GromdalPosition() const { return gromdalPosition; }
    void GromdalPosition(int position);
    void MoveGromdalRandomly();
    void GromdalFalse();
    void changeHideGG(bool hide);
    void chekHunt();
    // Applies the night's settings by `day` and `isBonus` (start-up step 6).
    void applyNightSettings();

    // The single entry of every roaming-enemy, needs and music-box death.
    void deathGG();

    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    engine::Routine OpenCCTV();
    engine::Routine CrossCamera(int index);
    engine::Routine gromdalGo();
    engine::Routine EnemyAI();
    engine::Routine GromdalWaiting();
    engine::Routine GromdalGoingRoom();
    engine::Routine golod();
    engine::Routine chekGrokha();
    engine::Routine GromdalOtrav();

    int cameraCount() const { return static_cast<int>(cameras.size()); }
    bool validCamera(int index) const { return index >= 0 && index < cameraCount(); }
    void markButton(int index);
    void hideDoorFigures();
    bool needsTick();  // true when a bar ran out (the death was reported)
    void feedButtonsTick();

    bool monitorShown_ = false;
    // Bumped by forceClose: an opening or a switch that finds it changed after its wait
    // has been abandoned and ends there.
    unsigned monitorRun_ = 0;
};

}  // namespace office

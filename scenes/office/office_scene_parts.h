// The office scene builder's internal pieces: what one part of the builder creates
// and another wires. Only the office scene's own sources include this.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "engine/animation/fwd.h"
#include "engine/audio/fwd.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/fwd.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "localization/text_localization.h"
#include "scenes/office/office_scene.h"

namespace office {
class CCTV;
class EnergyGG;
class RoomControls;
class Pirozhok;
class TimerShkatulka;
class deathScream;
}  // namespace office

namespace scenes::office_parts {

inline void bind(engine::Button& b, std::function<void()> fn) {
    b.onClick.add(std::move(fn));
}

// A call of an operation through a handle, skipped once the target is gone.
template <class T>
std::function<void()> on(T& target, void (T::*fn)()) {
    engine::Ref<T> ref = target;
    return [ref, fn] {
        if (T* t = ref.get()) (t->*fn)();
    };
}

// A panel shown and hidden by its canvas group's opacity (the music box's) takes taps
// only while it can be seen: at opacity 0 its group stops blocking pointers, so the
// controls under its place stay reachable.
class TapsOnlyWhileSeen : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> group;
    void update() override;
};

// The music box's wind button: a finger's press and release on it reach the music box's
// timer, which lives on the music box in the house, since a death hides the play
// interface and the timer runs on until the scene ends.
class WindsTheMusicBox : public engine::Component {
  public:
    engine::Ref<office::TimerShkatulka> box;
    bool handlesPointerEvents() const override { return true; }
    void onPointerDown(const engine::PointerEvent&) override;
    void onPointerUp(const engine::PointerEvent&) override;
};

// Every canvas of the night (those the menu side, the look and the focus frame add
// included) shows at least the 1920x1080 reference: on a screen narrower than 16:9 they
// match its width and gain height, on a wider one its height and gain width. The layout
// is made for 16:9, so on any other screen it only spreads apart, never crowds; all the
// canvases share one scale, as the focus frame's placement assumes. Fitted at start, and
// again only when the window's size changes or a canvas joins the scene.
class CanvasesFitTheReference : public engine::Component {
  public:
    void start() override { fit(); }
    void update() override;

  private:
    void fit();
    glm::vec2 fittedScreen_{0.f};
    std::size_t fittedCanvases_ = 0;
};

// The death screen says what killed the player and gives one hint, decided when the
// screen shows from what the night holds then: Gena's flag on the death sequence, the
// power out, an empty hunger or thirst bar, a run-out music box, else the roaming
// enemy's visit. Its two labels carry localizations whose keys it sets; the hint's
// TextForDevice names the keys to a player who used a key or a pad last.
class DeathCauseCaption : public engine::Component {
  public:
    engine::Ref<engine::Object> cause, hint;
    void onEnable() override;
    // "visit", "hunger", "thirst", "music_box", "gena" or "power".
    static const char* causeNow();
};

// The pie button is interactable only while no batch is being shaped, baked or waiting
// to be handed in (office_scene.cpp says why).
class KitchenIdle : public engine::Component {
  public:
    engine::Ref<engine::Button> button;
    engine::Ref<office::Pirozhok> kitchen;
    static bool idle(const office::Pirozhok& k);
    void update() override;
};

// The game-over screen's sound: a sting as it shows, then the menu's music under it
// until the menu takes over (the ambience is already stopped by then).
class GameOverSound : public engine::Component {
  public:
    engine::Ref<engine::AudioSource> sting, music;
    static constexpr float kMusicAfterSeconds = 3.f;
    void onEnable() override;

  private:
    engine::Routine musicLater();
};

// The clock's suffix by the hour: English reads "AM" all night, Russian "ночи" from
// 12 to 3 and "утра" from 4 ("12 ночи", "5 утра"). Sets the key of the suffix's
// localization when the hour changes.
class HourSuffixByTime : public engine::Component {
  public:
    void update() override;

  private:
    int shown_ = -1;
    engine::Ref<localization::TextLocalization> label_;
};

// The night's tuning that the scene (not the night table) decides, by night number.
struct SceneTuning {
    int night = 1;                  // the stored night the scene is built for, at least 1
    float powerDrainPerHour = 8.f;  // per device in use, per clock hour
    float idleDoorMinimum = 3.f;    // seconds; the night table sets the maximum
    float windPerTick = 0.03f;      // music box gained per wind tick while held
    int scareChance = 30;           // scrimerSound krand
};
SceneTuning tuningFor(engine::Scene& scene, const OfficeSceneOptions& options);

// Objects shared between the parts, filled as the builder goes: each part reads what
// the parts before it made and records what the parts after it need.
struct Built {
    // buildOfficeRoom
    engine::Object* game = nullptr;  // "Office"
    engine::Object* room = nullptr;  // "OfficeRoom"
    engine::Object* roomDark = nullptr;
    engine::Object* gromdalDark = nullptr;
    engine::Object* officeCamera = nullptr;
    engine::Camera* eye = nullptr;
    engine::AudioListener* ears = nullptr;
    engine::Object* telephone = nullptr;
    engine::AudioSource* telephoneVoice = nullptr;
    engine::Object* ambience = nullptr;
    engine::Animator* deathAnimator = nullptr;
    // buildClockAndScreens
    engine::Object* total = nullptr;       // "TotalCanvas"
    engine::Object* roomCanvas = nullptr;  // "RoomCanvas"
    engine::Object* winScreen = nullptr;
    engine::Object* deathScreen = nullptr;
    engine::AudioSource* error = nullptr;  // the shared refusal sound
    engine::Object* systems = nullptr;     // "NightSystems": what runs until the scene ends
    office::EnergyGG* clock = nullptr;
    office::CCTV* monitor = nullptr;
    office::RoomControls* controls = nullptr;
    office::deathScream* death = nullptr;
    // buildDoorsAndLights
    engine::Button* pirogButton = nullptr;
    engine::Button* rubkaButton = nullptr;
    // buildMonitor, buildKitchen
    engine::Object* gameCanvas = nullptr;  // "MonitorCanvas"
    office::Pirozhok* kitchen = nullptr;
    office::TimerShkatulka* musicBox = nullptr;
};

// The parts of the office builder, called in this order (the order the night's
// components are created in, and so the order they update in). Each part's bindings
// are noted where they are made, marked "Binding:".
//
// The office room, the eye (camera, listener), the telephone, the ambience and the
// scare sounds, the power-out's death animation.
void buildOfficeRoom(engine::Scene& scene, Built& b, const SceneTuning& tuning);
// The interface canvases, hour and power, the win and death screens, the night's
// systems, the monitor's and room controls' components, the bottles.
void buildClockAndScreens(engine::Scene& scene, Built& b, const OfficeSceneOptions& options,
                          const SceneTuning& tuning);
// The eye's animator, the turn arrows and direction buttons, the doors and lights.
void buildDoorsAndLights(engine::Scene& scene, Built& b);
// The roaming enemy at the doors, the hunt, hiding, the window and Gena.
void buildVisitors(engine::Scene& scene, Built& b);
// The day label, the tutorial button and the guide, and what the monitor needs of the room.
void buildTutorial(engine::Scene& scene, Built& b);
// The jumpscares and the death sequence's references.
void buildJumpscares(engine::Scene& scene, Built& b);
// The house's cameras, their figures, the monitor interface and the music box.
void buildMonitor(engine::Scene& scene, Built& b, const SceneTuning& tuning);
// The kitchen (shaping, baking, chopping, water), the needs bars and the feed buttons.
void buildKitchen(engine::Scene& scene, Built& b);
// The pie and wood buttons, once the kitchen exists.
void bindKitchenButtons(Built& b);
// The telephone's message of each night, its "mute call" button and its captions, over
// both the room and the monitor (built last, so they lie above the monitor's canvas).
void buildTelephone(engine::Scene& scene, Built& b);
// The sounds that tell where a danger is, and their captions' slots (office_cues.h); last,
// so the captions lie above everything they may share a corner with.
void buildCues(engine::Scene& scene, Built& b);

// The monitor's row of camera buttons along the bottom edge (interface units from the
// bottom-left corner, centres): nine buttons, then the close button at the right end.
// Each a thumb's target on a phone (144 units are 48 px at 740x360), 27 units apart.
inline constexpr float kCamButtonWidth = 150.f, kCamButtonHeight = 144.f, kCamStride = 177.f;
inline constexpr float kCamRowLeft = 105.f, kCamRowY = 102.f;

// An object created hidden.
engine::Object& makeHidden(engine::Scene& scene, const char* name, engine::Object* parent = nullptr);

}  // namespace scenes::office_parts

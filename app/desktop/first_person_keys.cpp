#include "app/desktop/first_person_keys.h"

#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/platform/sdl_input.h"
#include "engine/ui/button.h"
#include "engine/ui/on_screen_joystick.h"
#include "first_person/touch_field.h"
#include "localization/pause_menu.h"
#include "scenes/rooms/night_end.h"

namespace desktop {
namespace {

class FirstPersonKeys : public engine::Component {
  public:
    engine::Ref<engine::OnScreenJoystick> joystick;
    engine::Ref<first_person::TouchField> look;
    engine::Ref<engine::Button> jump, tap;
    engine::Ref<engine::Object> gameplayUI, pausePanel;
    engine::Ref<scenes::NightEnd> end;

    void update() override {
        const engine::Input& in = engine::Input::of(scene().runtime());
        // Playing: the controls are up, no pause panel, the night not over, no card over
        // the game (the mouse is given back under it).
        const bool paused = pausePanel && pausePanel->activeSelf();
        const bool over = end && (end->Won() || end->Lost());
        const bool playing = gameplayUI && gameplayUI->activeInHierarchy() && !paused && !over && !in.held();
        // At the keys the mouse looks; played by touch (the mouse a finger on the
        // on-screen controls) it points.
        const bool keys = in.lastDevice() == engine::InputDevice::KeysAndPads;
        engine::setMouseCaptured(playing && keys);
        // The game's action key (the controller's A sends it) taps at the door, as it
        // jumps in the rooms: the tap button is shown only there.
        const bool action = in.getKeyDown(engine::Key::Space) || in.getKeyDown(engine::Key::PadA);
        if (action && !paused && !over)
            if (engine::Button* b = tap.get(); b && b->object().activeInHierarchy()) b->click();
        if (engine::OnScreenJoystick* j = joystick.get())
            j->setDeviceInput(playing ? glm::vec2(in.axis("Horizontal"), in.axis("Vertical"))
                                      : glm::vec2(0.f));
        if (!playing) return;
        if (first_person::TouchField* field = look.get()) {
            // Window pixels, y down, to the field's drag (y up); the stick at its own speed.
            const glm::vec2 mouse = keys ? in.mouseDelta() * glm::vec2(1.f, -1.f) : glm::vec2(0.f);
            const glm::vec2 stick(in.axis("LookX"), in.axis("LookY"));
            field->touchOffset +=
                mouse + stick * kStickLookPixelsPerSecond * scene().time().unscaledDeltaTime();
        }
        if (action)
            if (engine::Button* b = jump.get()) b->click();
    }
    void onDisable() override { engine::setMouseCaptured(false); }
    void onDestroy() override { engine::setMouseCaptured(false); }
};

}  // namespace

void addFirstPersonKeys(engine::Scene& scene) {
    if (scene.findByName("FirstPersonKeys")) return;
    auto& keys = scene.createObject("FirstPersonKeys").addComponent<FirstPersonKeys>();
    if (engine::Object* o = scene.findByName("Joystick"))
        keys.joystick = o->getComponent<engine::OnScreenJoystick>();
    if (engine::Object* o = scene.findByName("LookField"))
        keys.look = o->getComponent<first_person::TouchField>();
    if (engine::Object* o = scene.findByName("JumpButton")) keys.jump = o->getComponent<engine::Button>();
    if (engine::Object* o = scene.findByName("TapButton")) keys.tap = o->getComponent<engine::Button>();
    keys.gameplayUI = scene.findByName("GameplayUI");
    keys.pausePanel = scene.findByName("PausePanel");
    keys.end = scene.findFirst<scenes::NightEnd>();
}

}  // namespace desktop

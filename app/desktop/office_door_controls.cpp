#include "app/desktop/office_door_controls.h"

#include <array>

#include "app/desktop/key_bindings.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "localization/localization.h"
#include "office_night/death_scream.h"
#include "office_night/door_manager.h"
#include "office_night/energy_gg.h"
#include "office_night/room_controls.h"
#include "scenes/shared/ui_builder.h"

namespace desktop {

using scenes::makeImage;
using scenes::makeLabel;

namespace {

struct ControlSpec {
    const char* name;
    const char* doorButton;  // the night's DoorManager object
    glm::vec2 anchor;
    glm::vec2 position;
    const char* english;
    const char* russian;
};

constexpr std::array<ControlSpec, 4> kControls{{
    {"LeftDoorControl", "LeftDoorButton", {0.f, 0.5f}, {324.f, -10.f}, "DOOR", "ДВЕРЬ"},
    {"LeftLightControl", "LeftLightButton", {0.f, 0.5f}, {324.f, -178.f}, "LIGHT", "СВЕТ"},
    {"RightDoorControl", "RightDoorButton", {1.f, 0.5f}, {-324.f, 56.f}, "DOOR", "ДВЕРЬ"},
    {"RightLightControl", "RightLightButton", {1.f, 0.5f}, {-324.f, -112.f}, "LIGHT", "СВЕТ"},
}};
// A thumb's target on a phone (144 units are 48 px at 740x360, where the night's
// canvases show 1080 units of height), the door over its light 24 units apart, beside
// the turn arrow at the window's edge. The left ones stand lower, under the needs' video
// offers; the right ones above the stove's rows.
constexpr glm::vec2 kControlSize{240.f, 144.f};

constexpr glm::vec4 kIdle{0.16f, 0.14f, 0.14f, 0.92f};
constexpr glm::vec4 kShut{0.6f, 0.09f, 0.07f, 0.95f};
constexpr glm::vec4 kLit{0.72f, 0.52f, 0.12f, 0.95f};

}  // namespace

void OfficeDoorControl::onPointerDown(const engine::PointerEvent&) {
    if (target) target->pointerDown();
}

void OfficeDoorControl::lateUpdate() {
    if (!background || !target) return;
    const office::RoomControls* rc = office::RoomControls::instance;
    bool on = false;
    // The cases follow the manager's index (both doors, then both lights), not the row order of
    // kControls, which goes side by side. Without a RoomControls the button stays idle.
    if (rc) switch (target->index) {
            case 0:
                on = rc->doorLeftOpen;
                break;
            case 1:
                on = rc->doorRightOpen;
                break;
            case 2:
                on = rc->lightLeftOpen;
                break;
            case 3:
                on = rc->lightRightOpen;
                break;
            default:
                break;
        }
    // With index 1 and doorRightOpen true this gives kShut; with index 2 and lightLeftOpen true,
    // kLit.
    background->color = !on ? kIdle : target->index < 2 ? kShut : kLit;
}

namespace {

// The power is out and the night still in play: not won, no death under way, and the
// power-out's own end (the death animation, which takes the play interface) not begun.
bool inThePowerOut() {
    const office::EnergyGG* clock = office::EnergyGG::instance;
    if (!clock || !clock->no_energy || clock->winGame) return false;
    if (const office::deathScream* d = office::deathScream::instance; d && d->dying()) return false;
    // A clock without a totalCanvas counts as still in play.
    return !clock->totalCanvas || clock->totalCanvas->activeInHierarchy();
}

std::array<engine::Key, 2> keysOf(std::string_view control) {
    for (const KeyBinding& b : keyBindingsFor(scenes::SceneKind::OfficeNight))
        if (b.object == control) return b.keys;
    return {engine::Key::Unknown, engine::Key::Unknown};
}

}  // namespace

void PowerOutDoorKeys::update() {
    if (!inThePowerOut()) return;
    const engine::Input& in = engine::Input::of(scene().runtime());
    for (const Door& d : doors) {
        // A control that no longer exists is treated like a hidden one, so its keys still reach
        // the target; a visible one is skipped, or one key could press twice.
        if (!d.target || (d.control && d.control->activeInHierarchy())) continue;
        for (engine::Key k : d.keys)
            if (k != engine::Key::Unknown && in.getKeyDown(k)) {
                d.target->pointerDown();
                // Both keys of a door going down in the same frame make one press, not two.
                break;
            }
    }
}

int addOfficeDoorControls(engine::Scene& scene) {
    engine::Object* canvas = scene.findByName("RoomCanvas");
    if (!canvas || scene.findByName(kControls[0].name)) return 0;
    const localization::Localization* l = localization::Localization::Instance();
    const bool russian = l && l->language() == localization::Language::Russian;
    int added = 0;
    auto& darkKeys = scene.createObject("PowerOutDoorKeys").addComponent<PowerOutDoorKeys>();
    for (const ControlSpec& c : kControls) {
        engine::Object* door = scene.findByName(c.doorButton);
        auto* manager = door ? door->getComponent<office::DoorManager>() : nullptr;
        if (!manager) continue;
        engine::Object& o = makeImage(scene, *canvas, c.name, {c.anchor, c.position, kControlSize}, kIdle);
        makeLabel(scene, o, std::string(c.name) + "Caption",
                  {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = kControlSize},
                  russian ? c.russian : c.english, 42.f);
        auto& control = o.addComponent<OfficeDoorControl>();
        control.target = manager;
        control.background = o.getComponent<engine::Image>();
        darkKeys.doors.push_back({.control = o, .target = manager, .keys = keysOf(c.name)});
        ++added;
    }
    return added;
}

}  // namespace desktop

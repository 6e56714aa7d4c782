#include "app/desktop/office_door_controls.h"

#include <array>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "localization/localization.h"
#include "office_night/door_manager.h"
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
    {"LeftDoorControl", "LeftDoorButton", {0.f, 0.5f}, {285.f, 40.f}, "DOOR", "ДВЕРЬ"},
    {"LeftLightControl", "LeftLightButton", {0.f, 0.5f}, {285.f, -80.f}, "LIGHT", "СВЕТ"},
    {"RightDoorControl", "RightDoorButton", {1.f, 0.5f}, {-285.f, 40.f}, "DOOR", "ДВЕРЬ"},
    {"RightLightControl", "RightLightButton", {1.f, 0.5f}, {-285.f, -80.f}, "LIGHT", "СВЕТ"},
}};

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
    background->color = !on ? kIdle : target->index < 2 ? kShut : kLit;
}

int addOfficeDoorControls(engine::Scene& scene) {
    engine::Object* canvas = scene.findByName("RoomCanvas");
    if (!canvas || scene.findByName(kControls[0].name)) return 0;
    const localization::Localization* l = localization::Localization::Instance();
    const bool russian = l && l->language() == localization::Language::Russian;
    int added = 0;
    for (const ControlSpec& c : kControls) {
        engine::Object* door = scene.findByName(c.doorButton);
        auto* manager = door ? door->getComponent<office::DoorManager>() : nullptr;
        if (!manager) continue;
        engine::Object& o = makeImage(scene, *canvas, c.name, {c.anchor, c.position, {250.f, 104.f}}, kIdle);
        makeLabel(scene, o, std::string(c.name) + "Caption",
                  {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {250.f, 104.f}},
                  russian ? c.russian : c.english, 42.f);
        auto& control = o.addComponent<OfficeDoorControl>();
        control.target = manager;
        control.background = o.getComponent<engine::Image>();
        ++added;
    }
    return added;
}

}  // namespace desktop

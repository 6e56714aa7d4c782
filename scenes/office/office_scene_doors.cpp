// The office's doors and lights and the view: the eye's animator, the turn arrows,
// the direction buttons (cameras, pies, wood), the four animated doors and lights with
// their clickable buttons.
#include <array>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "office_night/cctv.h"
#include "office_night/door_manager.h"
#include "office_night/rand_sound_play.h"
#include "office_night/room_controls.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;
using Param = engine::AnimatorParameterType;

namespace {

// A door: bool "Close" drives the Open <-> Shut states.
engine::Animator& makeDoorAnimator(Object& o, const char* param, const char* off, const char* on) {
    auto& a = o.addComponent<engine::Animator>();
    a.addParameter(param, Param::Bool);
    a.addState(off, 0.4f);
    a.addState(on, 0.4f);
    a.setDefaultState(off);
    a.addTransition({.from = off, .to = on, .conditions = {{param}}});
    a.addTransition({.from = on, .to = off, .conditions = {{param, engine::AnimatorCondition::Mode::IfNot}}});
    return a;
}

// The eye: int "CamRotate" turns it; "Open-TV" and "Close-TV" lean in to and back
// from the TV. Binding: the end of "Open-TV" raises the monitor (OnTVOpen), the end of
// "Close-TV" puts it down (OnTVClose) and frees the view (AllowCameraMove).
engine::Animator& makeEyeAnimator(Object& eye, office::RoomControls& rc) {
    auto& a = eye.addComponent<engine::Animator>();
    a.addParameter("CamRotate", Param::Int);
    a.addState("Idle", 0.f);
    a.addState("Open-TV", 0.5f);
    a.addState("Close-TV", 0.25f);
    a.setDefaultState("Idle");
    engine::Ref<office::RoomControls> controls = rc;
    a.addEvent("Open-TV", 1.f, [controls] {
        if (controls) controls->OnTVOpen();
    });
    a.addEvent("Close-TV", 1.f, [controls] {
        if (!controls) return;
        controls->OnTVClose();
        controls->AllowCameraMove();
    });
    return a;
}

}  // namespace

void buildDoorsAndLights(Scene& scene, Built& b) {
    Object& room = *b.room;
    Object& officeCamera = *b.officeCamera;
    Object& roomCanvas = *b.roomCanvas;
    office::RoomControls& rc = *b.controls;
    office::CCTV& monitor = *b.monitor;
    engine::AudioSource& error = *b.error;
    // Room controls: the view, the TV, the doors and lights.
    rc.cameraAnimator = makeEyeAnimator(officeCamera, rc);
    // The arrows at the window's edges, a thumb's reach, beside the door and light buttons.
    auto& lookLeft =
        makeButton(scene, roomCanvas, "LookLeftButton", {{0.f, 0.5f}, {102.f, -88.f}, {144.f, 300.f}}, "<");
    auto& lookRight =
        makeButton(scene, roomCanvas, "LookRightButton", {{1.f, 0.5f}, {-102.f, -34.f}, {144.f, 300.f}}, ">");
    captionSize(lookLeft, 72.f);
    captionSize(lookRight, 72.f);
    // Binding: the arrows turn the view; OnLeft/RightButtonClick start lookTimer's lock
    // themselves, so startTimer has no other caller.
    bind(lookLeft, on(rc, &office::RoomControls::OnLeftButtonClick));
    bind(lookRight, on(rc, &office::RoomControls::OnRightButtonClick));
    // One of the three direction buttons shows at a time, in one place (bottom centre,
    // clear of the kitchen's water and cucumber buttons on its left and the hand-in on
    // its right), under the hiding pad.
    const Placement kDirectionButton{{0.5f, 0.f}, {0.f, 102.f}, {400.f, 144.f}};
    auto& camButton = makeButton(scene, roomCanvas, "CamButton", kDirectionButton, "CAMERAS");
    captionSize(camButton, 44.f);
    // Binding: the cameras button leans in to the TV (refused with the error sound while the power is out).
    bind(camButton, on(rc, &office::RoomControls::OnOpenTVClick));
    rc.camButton = camButton.object();
    // The pie and wood buttons are bound once the kitchen exists (bindKitchenButtons).
    auto& pirogButton = makeButton(scene, roomCanvas, "PirogButton", kDirectionButton, "PIES");
    captionSize(pirogButton, 44.f);
    pirogButton.object().setActive(false);
    rc.pirogButton = pirogButton.object();
    auto& rubkaButton = makeButton(scene, roomCanvas, "RubkaButton", kDirectionButton, "WOOD");
    captionSize(rubkaButton, 44.f);
    rubkaButton.object().setActive(false);
    rc.rubkaButton = rubkaButton.object();
    // Binding: the turn arrows go away when the lean-in to the TV ends (the monitor is
    // coming up: no turning away from it) and come back with the view callbacks at the
    // end of the lean-back. The office view faces the TV, so lookAtDoors stays clear and
    // onTelevisionViewClick is the one invoked; onDoorsViewClick does the same for a
    // scene that sets it.
    rc.lookAtDoors = false;
    auto arrows = [l = engine::Ref<Object>(lookLeft.object()),
                   r = engine::Ref<Object>(lookRight.object())](bool on) {
        if (l) l->setActive(on);
        if (r) r->setActive(on);
    };
    rc.onTelevisionViewClick.add([arrows] { arrows(true); });
    rc.onDoorsViewClick.add([arrows] { arrows(true); });
    rc.onTVOpen.add([arrows] { arrows(false); });
    // Binding: the TV's open animation raises the monitor; its close animation puts it
    // down unless a death or the power-out already did (so it never re-shows the office
    // interface behind a jumpscare).
    engine::Ref<office::CCTV> monitorRef = monitor;
    rc.onTVOpen.add([monitorRef] {
        if (monitorRef) monitorRef->Open();
    });
    rc.onTVClose.add([monitorRef] {
        if (monitorRef && monitorRef->tv_bool) monitorRef->Close();
    });

    struct DoorSpec {
        const char* animated;
        const char* button;
        int index;
        float x;
    };
    const std::array<DoorSpec, 4> doors{{{"LeftDoor", "LeftDoorButton", 0, -1.4f},
                                         {"RightDoor", "RightDoorButton", 1, 1.4f},
                                         {"LeftLight", "LeftLightButton", 2, -1.3f},
                                         {"RightLight", "RightLightButton", 3, 1.3f}}};
    for (const DoorSpec& d : doors) {
        Object& animated = scene.createObject(d.animated, &room);
        animated.transform().setLocalPosition({d.x, d.index < 2 ? 1.f : 2.2f, -0.2f});
        const bool isDoor = d.index < 2;
        auto& anim = isDoor ? makeDoorAnimator(animated, "Close", "Open", "Shut")
                            : makeDoorAnimator(animated, "Light", "Off", "On");
        if (isDoor) {
            // Binding: a door that finishes shutting or opening plays a slam or a creak.
            auto& slamSource = animated.addComponent<engine::AudioSource>();
            slamSource.spatialBlend = 1.f;
            auto& sounds = animated.addComponent<office::randSoundPlay>();
            sounds.aud = slamSource;
            sounds.clips = {engine::clips::doorSlam, engine::clips::doorCreak};
            // The door starts open and its "Open" state plays through once at the start of the
            // night: that is no movement, so it sounds only once the door has been shut.
            engine::Ref<office::randSoundPlay> ref = sounds;
            auto everShut = std::make_shared<bool>(false);
            anim.addEvent("Shut", 1.f, [ref, everShut] {
                *everShut = true;
                if (ref) ref->audPlay();
            });
            anim.addEvent("Open", 1.f, [ref, everShut] {
                if (ref && *everShut) ref->audPlay();
            });
        }
        (d.index == 0   ? rc.leftDoor
         : d.index == 1 ? rc.rightDoor
         : d.index == 2 ? rc.leftLight
                        : rc.rightLight) = anim;
        // Under the office, not the room: the power-out hides the room, and a press
        // then must still be refused with the error sound (its second press included).
        Object& button = scene.createObject(d.button, b.game);
        button.transform().setLocalPosition({d.x * 0.9f, 1.2f, 0.f});
        auto& dm = button.addComponent<office::DoorManager>();
        dm.contrl = rc;
        dm.index = d.index;
        dm.aud_error = error;
        auto& grokha = button.addComponent<engine::AudioSource>();
        grokha.clip = engine::clips::growl;
        dm.aud_grokha = grokha;
    }
    b.pirogButton = &pirogButton;
    b.rubkaButton = &rubkaButton;
}

}  // namespace scenes::office_parts

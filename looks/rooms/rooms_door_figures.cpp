#include "looks/rooms/rooms_door_figures.h"

#include <glm/glm.hpp>

#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/light.h"
#include "looks/model_figure.h"
#include "rooms_night/final_room_door_challenge.h"

namespace looks {

using engine::Object;

namespace {

constexpr float kLungeSeconds = 0.4f;  // his spring out of the doorway (the clip's)
// The figure's place in the guard's own frame (he faces the camera at the door): from just
// in front of the shut door to where his head ends, the clip's own spring included, just
// below the lens and before it.
constexpr glm::vec3 kLungeFrom{0.f, 0.f, 0.7f};
constexpr glm::vec3 kFaceBeforeLens{0.f, -0.16f, -0.5f};  // m from the lens, in his frame
constexpr float kStill = 1e-4f;                           // m a frame: the patrol has stopped

engine::FigureStyle guardBox(glm::vec4 body, glm::vec3 eyes) {
    engine::FigureStyle style;
    style.body = body;
    style.eyes = eyes;
    style.height = 1.9f;
    style.bulk = 1.2f;
    return style;
}

}  // namespace

void DoorGuardFigure::lateUpdate() {
    engine::Animator* a = figure.get();
    if (!a || !guard) return;
    const bool slammed = challenge && challenge->IsChallengeActive() && challenge->DoorIsClosed();
    if (slammed && !lunging_) {
        lunging_ = true;
        lungeTime_ = 0.f;
        a->play("Lunge");
        // Where the lens is in his frame as he stands in the doorway.
        const glm::vec3 lens = camera
                                   ? guard->transform().inverseTransformPoint(camera->transform().position())
                                   : kLungeFrom + lungeHead;
        lungeTo_ = lens + kFaceBeforeLens - lungeHead;
        if (scareLight) scareLight->setEnabled(true);
    }
    if (!slammed && lunging_) {
        lunging_ = false;
        if (scareLight) scareLight->setEnabled(false);
        a->object().transform().setLocalPosition(glm::vec3(0.f));
    }
    if (lunging_) {
        lungeTime_ += static_cast<float>(scene().time().deltaTime());
        const float in = engine::smoothStepClamped(lungeTime_ / kLungeSeconds);
        a->object().transform().setLocalPosition(kLungeFrom + (lungeTo_ - kLungeFrom) * in);
        return;
    }
    const glm::vec3 p = guard->transform().position();
    const bool moving = glm::length(p - last_) > kStill;
    last_ = p;
    showState(a, moving ? "Run" : "Idle");
}

DoorRoomFigures buildDoorRoomFigures(engine::Scene& s) {
    DoorRoomFigures out;
    if (Object* door = s.findByName("Door")) {
        auto* night = door->getComponent<engine::Animator>();
        // The night's door: Open, then shut by a slam and held so (its states have no length).
        engine::Model& m = addModelFigure(s, *door, "DoorModel", "rooms_door.glb", {},
                                          {{"Open", "Open"}, {"Closed", "Slam", false}}, night);
        // Made facing the side the player stands on; here that is towards the camera.
        m.object().transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        if (!m.loaded()) {
            m.object().transform().setLocalEulerAngles({0.f, 0.f, 0.f});
            for (const auto& part : m.parts()) part->setActive(false);
            out.boxDoor = &engine::buildDoor(s, m.object(), {1.2f, 2.2f}, {0.35f, 0.22f, 0.14f, 1.f});
        }
    }
    if (Object* guard = s.findByName("Guard")) {
        engine::Model& m = addModelFigure(s, *guard, "GuardFigure", "door_guard.glb",
                                          guardBox({0.35f, 0.4f, 0.6f, 1.f}, {0.95f, 0.9f, 0.3f}),
                                          {{"Idle", "Idle"}, {"Run", "Run"}, {"Lunge", "Lunge", false}});
        auto& f = s.createObject("DoorGuardLook").addComponent<DoorGuardFigure>();
        f.guard = guard;
        f.challenge = s.findFirst<rooms::FinalRoomDoorChallenge>();
        f.camera = s.findByName("DoorRoomCamera");
        if (f.camera) {
            f.scareLight = &engine::addPointLight(s, *f.camera, "ScareLight", {0.f, 0.25f, 0.f},
                                                  {1.f, 0.35f, 0.25f}, 2.5f, 3.f);
            f.scareLight->setEnabled(false);
        }
        f.lungeHead = jointAtClipEnd(m, "Head", "Lunge");
        if (m.loaded())
            f.figure = m.object().getComponent<engine::Animator>();
        else if (!m.parts().empty())
            out.boxGuard = m.parts().front().get();
    }
    if (Object* guard = s.findByName("CutsceneGuard"))
        addModelFigure(s, *guard, "GuardFigure", "door_guard.glb",
                       guardBox({0.15f, 0.18f, 0.3f, 1.f}, {1.f, 0.1f, 0.05f}), {{"Hit", "Hit", false}});
    return out;
}

}  // namespace looks

#include "looks/office/office_look.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/math_util.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "looks/office/office_look_parts.h"
#include "scenes/office/office_scene.h"

namespace looks {

using engine::Object;
using engine::Scene;
using namespace office_look_parts;

namespace {

constexpr float kTurnSeconds = 0.41f;  // a view turn lasts as long as the rotation lock
constexpr float kLeanSeconds = 0.45f;
constexpr float kLungeSeconds = 0.35f;         // the box figure's lunge
constexpr float kModelLungeSeconds = 0.55f;    // the model's, while its clip throws him forward
constexpr float kModelLungeDistance = 1.6f;    // metres he comes in from
const glm::vec3 kFaceAtLens{0.f, -0.1f, 0.42f};  // where his head ends, from the lens
constexpr float kDoorSwingSeconds = 0.4f;
constexpr float kFlickerRate = 12.f;  // steps a second of the fire's flicker and Gena's glow

// Touches the object only when its own flag differs, as this is called for many objects every
// frame; an empty reference is ignored.
void setActive(engine::Ref<Object>& o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Shown again: its animator plays the state from the start (a figure that leans in each
// time he comes, a lunge each time it is shown).
void showPlaying(engine::Ref<Object>& o, bool on, const char* state) {
    if (!o || o->activeSelf() == on) return;
    o->setActive(on);
    if (auto* animator = on ? o->getComponent<engine::Animator>() : nullptr) animator->play(state);
}

// Where the close-up camera stands and what it looks at, in the room's metres.
struct Shot {
    glm::vec3 from, to;
};
Shot shotOf(CloseUp c) {
    switch (c) {
        case CloseUp::Table:
            return {kTablePosition + glm::vec3(-0.3f, 1.7f, 0.9f),
                    kTablePosition + glm::vec3(-0.2f, kTableHeight, 0.f)};
        case CloseUp::Block:
            return {kBlockPosition + glm::vec3(1.5f, 1.6f, 0.9f),
                    kBlockPosition + glm::vec3(0.f, 0.5f, 0.1f)};
        case CloseUp::Stove:
            return {kStovePosition + glm::vec3(0.5f, 1.2f, 1.6f), kStovePosition + glm::vec3(0.f, 0.3f, 0.f)};
        case CloseUp::None:
            break;
    }
    // The answer for no close-up. The two points differ, so even this shot has a direction to look
    // in; showKitchen asks for a shot only when a close-up is on.
    return {{0.f, 1.f, 0.f}, {0.f, 1.f, 1.f}};
}

}  // namespace

void OfficeLook::moveEye(float dt) {
    // viewDirection counts quarter turns: -1 gives -90 and 1 gives 90. Both 2 and -2 mean behind
    // and share the yaw 180.
    const float targetYaw =
        viewDirection == 2 || viewDirection == -2 ? 180.f : 90.f * static_cast<float>(viewDirection);
    // The shortest way round: from 180 (behind) a right turn goes on to 270, not back.
    const float remaining = engine::deltaAngle(yaw_, targetYaw);
    // The limit is 1.5 times 90 degrees per kTurnSeconds, about 329 degrees a second, so a quarter
    // turn ends after some 0.27 s, within the 0.41 s. When less than a step remains, just that is
    // added, so the view does not overshoot.
    yaw_ = engine::wrapAngle(
        yaw_ + std::clamp(remaining, -90.f * dt / kTurnSeconds * 1.5f, 90.f * dt / kTurnSeconds * 1.5f));
    // lean_ and hide_ move evenly between 0 and 1 and are smoothed only on use, so a change of
    // mind halfway turns back from the current value. Raising the monitor leans in as well.
    lean_ = engine::moveTowards(lean_, leaningIn || monitorUp ? 1.f : 0.f, dt / kLeanSeconds);
    hide_ = engine::moveTowards(hide_, hiding ? 1.f : 0.f, dt / 0.25f);
    // Returns only now because yaw_ must advance even without an eye: the kitchen's fire depends
    // on it.
    if (!eye) return;
    const float lean = engine::smoothStepClamped(lean_), hide = engine::smoothStepClamped(hide_);
    // The offsets are added in the eye's parent frame and do not turn with yaw_, so leaning moves
    // 0.85 along z whichever way the player looks.
    eye->transform().setLocalPosition(eyeBasePosition + lean * glm::vec3(0.f, -0.05f, 0.85f) +
                                      hide * glm::vec3(0.f, -0.6f, -0.35f));
    eye->transform().setLocalEulerAngles({eyeBasePitch + 6.f * lean + 14.f * hide, yaw_, 0.f});
}

void OfficeLook::followTv() {
    if (!tvCamera) return;
    // The index may be out of range and the slot may be empty; either one switches the TV camera
    // off.
    const bool valid = selectedCamera >= 0 && selectedCamera < static_cast<int>(houseCameras.size()) &&
                       houseCameras[static_cast<std::size_t>(selectedCamera)];
    // Nobody watches the TV through a jumpscare: its picture holds (the static runs on).
    const bool on = valid && powerOn && !monitorUp && jumpscare < 0;
    tvCamera->setEnabled(on);
    if (!on) return;
    const engine::Camera& source = *houseCameras[static_cast<std::size_t>(selectedCamera)];
    // Copied every frame, so the TV follows both a moving camera and a new selection. The fog,
    // ambient and enclosure come along because they belong to the filmed room; the render target
    // is not copied, so the picture still goes to the TV.
    tvCamera->transform().setPosition(source.transform().position());
    tvCamera->transform().setRotation(source.transform().rotation());
    tvCamera->fieldOfView = source.fieldOfView;
    tvCamera->ambient = source.ambient;
    tvCamera->fogStart = source.fogStart;
    tvCamera->fogEnd = source.fogEnd;
    tvCamera->enclosureMin = source.enclosureMin;
    tvCamera->enclosureMax = source.enclosureMax;
}

void OfficeLook::animateJumpscare(float dt) {
    const bool on = jumpscare >= 0;
    if (jumpscareCamera) jumpscareCamera->setEnabled(on);
    showPlaying(jumpscareRoamer, jumpscare == 0, "Lunge");
    showPlaying(jumpscareGena, jumpscare == 1, "Lunge");
    if (!on) {
        scareTime_ = 0.f;
        // Keep the rig at the eye, so the lunge starts from what the player saw.
        if (jumpscareRig && eye) {
            jumpscareRig->transform().setPosition(eye->transform().position());
            jumpscareRig->transform().setRotation(eye->transform().rotation());
        }
        if (jumpscareLight) jumpscareLight->intensity = 0.f;
        return;
    }
    scareTime_ += dt;
    const float lunge = engine::smoothStepClamped(scareTime_ / kLungeSeconds);
    const float shake = (1.f - 0.5f * lunge) * 0.04f;
    Object* figure = jumpscare == 0 ? jumpscareRoamer.get() : jumpscareGena.get();
    const Lunger& lunger = jumpscare == 0 ? roamerLunge : genaLunge;
    if (figure && lunger.modelled) {
        // The clip throws the figure forward and holds the face, mouth open, from well under
        // a second on; the rig brings it in from the dark meanwhile, so the head ends just
        // below the lens. It is turned to face it (yaw 180), which mirrors its own x and z.
        const float t = scareTime_;
        const float in = engine::smoothStepClamped(scareTime_ / kModelLungeSeconds);
        const glm::vec3 head{-lunger.headAtEnd.x, lunger.headAtEnd.y, -lunger.headAtEnd.z};
        figure->transform().setLocalPosition(kFaceAtLens - head +
                                             glm::vec3(shake * std::sin(t * 61.f), shake * std::sin(t * 47.f),
                                                       kModelLungeDistance * (1.f - in)));
    } else if (figure) {
        // The head (at 0.88 of the figure's height) ends just below the lens.
        const float headHeight = jumpscare == 0 ? 1.85f : 1.89f;
        const float t = scareTime_;
        figure->transform().setLocalPosition({shake * std::sin(t * 61.f),
                                              -headHeight + 0.05f + shake * std::sin(t * 47.f),
                                              1.9f - 1.45f * lunge});
    }
    if (jumpscareLight) jumpscareLight->intensity = 1.6f + 0.8f * std::sin(scareTime_ * 37.f);
}

void OfficeLook::showKitchen(float t) {
    // Shows the first models up to the count: with batchPies 2, indices 0 and 1 are on. A count
    // above the number of models shows them all, and a negative one shows none.
    for (std::size_t i = 0; i < pies.size(); ++i) setActive(pies[i], static_cast<int>(i) < batchPies);
    for (std::size_t i = 0; i < trayPieModels.size(); ++i)
        setActive(trayPieModels[i], static_cast<int>(i) < trayPies);
    for (std::size_t i = 0; i < logs.size(); ++i) setActive(logs[i], static_cast<int>(i) < stoveLogs);
    setActive(fire, fireLit);
    // The flame flickers a dozen times a second, and only while the kitchen is in view (or
    // shown close up): from the TV its light on the far walls holds its middle, which
    // lets the still room be kept between frames.
    const bool kitchenInView = std::fabs(engine::deltaAngle(yaw_, 180.f)) < 100.f || closeUp != CloseUp::None;
    // The view test also passes at yaw 90 and 270, which are 90 degrees away from behind, and
    // fails at 0, where the light stays at 1.2. In view it ranges between 0.8 and 1.6.
    const float ft = engine::steppedTime(t, kFlickerRate);
    if (fireLight)
        fireLight->intensity =
            kitchenInView ? 1.2f + 0.25f * std::sin(ft * 9.f) + 0.15f * std::sin(ft * 23.f) : 1.2f;
    // The absolute value keeps the swing on one side, from 0 to -70 degrees and back in about 0.63
    // s. Once chopping stops the axe is at rest in the same frame.
    if (axe)
        axe->transform().setLocalEulerAngles(
            {chopping ? -70.f * std::fabs(std::sin(t * 5.f)) : 0.f, 0.f, 0.f});
    if (closeUpCamera) {
        // A jumpscare takes precedence and closes the close-up view.
        const bool on = closeUp != CloseUp::None && jumpscare < 0;
        closeUpCamera->setEnabled(on);
        if (on) {
            const Shot shot = shotOf(closeUp);
            closeUpCamera->transform().setPosition(shot.from);
            closeUpCamera->transform().lookAt(shot.to);
        }
    }
}

void OfficeLook::lateUpdate() {
    if (sync) sync(*this);
    const float dt = static_cast<float>(scene().time().deltaTime());
    const float t = static_cast<float>(scene().time().time());
    moveEye(dt);

    // The doors swing over the night's 0.4 s door animation.
    const float swing = -kDoorOpenYaw * dt / kDoorSwingSeconds;
    leftSwing_ = engine::moveTowards(leftSwing_, leftDoorShut ? 0.f : kDoorOpenYaw, swing);
    rightSwing_ = engine::moveTowards(rightSwing_, rightDoorShut ? 0.f : kDoorOpenYaw, swing);
    if (leftHinge) leftHinge->transform().setLocalEulerAngles({0.f, leftSwing_, 0.f});
    if (rightHinge) rightHinge->transform().setLocalEulerAngles({0.f, rightSwing_, 0.f});
    if (leftLight) leftLight->setEnabled(leftLightOn);
    if (rightLight) rightLight->setEnabled(rightLightOn);
    const glm::vec3 lit{1.f, 0.85f, 0.5f}, dark{0.04f};
    if (leftBulb) leftBulb->material.emission = leftLightOn ? lit : dark;
    if (rightBulb) rightBulb->material.emission = rightLightOn ? lit : dark;

    const auto cameras = static_cast<int>(monitorCameras.size());
    for (int i = 0; i < cameras; ++i)
        if (monitorCameras[i]) monitorCameras[i]->setEnabled(i == selectedCamera);
    if (enemy) {
        const bool shown = enemyCamera >= 0 && enemyCamera < static_cast<int>(cameraRooms.size()) &&
                           cameraRooms[enemyCamera];
        enemy->setActive(shown);
        if (shown)
            enemy->transform().setPosition(cameraRooms[enemyCamera]->transform().position() +
                                           glm::vec3(0.3f, 0.f, 3.f));
    }
    for (std::size_t i = 0; i < cameraButtons.size(); ++i)
        if (cameraButtons[i])
            cameraButtons[i]->color = static_cast<int>(i) == selectedCamera
                                          ? glm::vec4(0.55f, 0.08f, 0.06f, 0.95f)
                                          : glm::vec4(0.18f, 0.16f, 0.16f, 0.92f);
    setActive(monitorFeed, monitorUp);
    setActive(monitorHud, monitorUp);
    if (monitorLabel) {
        const bool named = selectedCamera >= 0 && selectedCamera < static_cast<int>(cameraCaptions.size()) &&
                           cameraCaptions[static_cast<std::size_t>(selectedCamera)];
        monitorLabel->text = named ? cameraCaptions[static_cast<std::size_t>(selectedCamera)]->text
                                   : "CAM " + std::to_string(selectedCamera);
    }
    for (std::size_t i = 0; i < roomPlates.size(); ++i)
        setActive(roomPlates[i], monitorUp && static_cast<int>(i) == selectedCamera);

    showPlaying(leftDoorFigure, enemyAtLeftDoor, "Lean");
    showPlaying(rightDoorFigure, enemyAtRightDoor, "Lean");
    setActive(genaFigure, genaAtWindow);
    // Faint and breathing in the dark; the right light shone at the window shows her whole face.
    const float breath = std::sin(engine::steppedTime(t, kFlickerRate) * 3.f);
    if (genaGlow) genaGlow->intensity = rightLightOn ? 2.4f : 0.45f + 0.15f * breath;
    if (genaAtWindow)
        for (auto& skin : genaSkin)
            if (skin)
                skin->material.emission = rightLightOn ? glm::vec3(0.55f, 0.57f, 0.55f)
                                                       : glm::vec3(0.09f, 0.1f, 0.12f) * (1.f + 0.3f * breath);
    setActive(darkFigure, enemyInTheDark);

    // No power: the bulb, the TV and the cameras' rooms die with it.
    if (deskLamp) deskLamp->setEnabled(powerOn);
    if (screenGlow) screenGlow->setEnabled(powerOn);
    if (tvScreen) {
        tvScreen->material.color = powerOn ? glm::vec4(1.f) : glm::vec4(0.02f, 0.02f, 0.02f, 1.f);
        tvScreen->material.staticNoise = powerOn ? 0.18f : 0.f;
    }
    for (auto& lamp : roomLamps)
        if (lamp) lamp->setEnabled(powerOn);

    followTv();
    showKitchen(t);
    animateJumpscare(dt);
}

void attachOfficeLook(Scene& scene) {
    if (scene.findByName("OfficeLook")) return;
    scene.build([&] {
        Object& root = scene.createObject("OfficeLook");
        auto& look = root.addComponent<OfficeLook>();
        Object* house = scene.findByName("House");
        // A "House" with a "Cam0" child means the scene brings its own camera rooms, and those are
        // filmed.
        const bool night = house && house->findChild("Cam0");
        const std::string target = night ? scenes::kCctvTarget : kMonitorTarget;
        buildRoom(scene, root);
        // With a house, the TV has a target separate from the monitor's. Without one, both show
        // kMonitorTarget.
        buildFurniture(scene, root, look, night ? kTvTarget : kMonitorTarget);
        buildDoors(scene, root, look);
        buildKitchen(scene, root, look);
        buildVisitors(scene, root, look);
        if (night)
            buildHouseRooms(scene, *house, look);
        else
            buildOwnRooms(scene, look);
        buildMonitorFeed(scene, look, target);
        placeEye(scene, root, look);
        buildJumpscare(scene, root, look);
        buildCloseUp(scene, root, look);
    });
}

}  // namespace looks

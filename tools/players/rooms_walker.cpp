/*
 * Plays the rooms night one step at a time: it notes the current room, then works the door while a
 * challenge is active and otherwise steers towards the room's goal. Both paths act through
 * setStick and press, which pick the route from the options; touch wins if input is on too. The
 * constructor looks everything up, so the scene's objects must exist by then.
 */
#include "tools/players/rooms_walker.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/on_screen_joystick.h"
#include "rooms_night/final_room_door_challenge.h"
#include "rooms_night/room_teleport_sequence.h"
#include "scenes/rooms/rooms_layout.h"

namespace players {

namespace layout = scenes::rooms_layout;

RoomsWalker::RoomsWalker(engine::Runtime& runtime, RoomsWalkerOptions options)
    : runtime_(runtime), options_(options) {
    engine::Scene& s = runtime.scene();
    player_ = s.findByName("Player");
    if (engine::Object* j = s.findByName("Joystick")) joystick_ = j->getComponent<engine::OnScreenJoystick>();
    sequence_ = s.findFirst<rooms::RoomTeleportSequence>();
    challenge_ = s.findFirst<rooms::FinalRoomDoorChallenge>();
    if (engine::Object* b = s.findByName("TapButton")) tap_ = b->getComponent<engine::Button>();
    if (engine::Object* b = s.findByName("AttackButton")) attackButton_ = b->getComponent<engine::Button>();
    if (!player_ || !joystick_ || !sequence_ || !challenge_ || !tap_ || !attackButton_)
        engine::log::warn("rooms walker: this is not the rooms night; it stands still");
    if (sequence_) visited_.push_back(sequence_->CurrentRoomNumber());
}

void RoomsWalker::setStick(glm::vec2 direction) {
    if (options_.throughTouch)
        thumb_.set(runtime_, *joystick_, direction);
    else if (options_.throughInput)
        stick_.set(runtime_, direction);
    else
        joystick_->setDeviceInput(direction);
}

void RoomsWalker::press(engine::Button& button, engine::Key key) {
    if (options_.throughTouch)
        tapControl(runtime_, button.object());
    else if (options_.throughInput)
        engine::Input::of(runtime_).tapKey(key);
    else
        button.click();
}

void RoomsWalker::step() {
    if (!player_ || !joystick_ || !sequence_ || !challenge_) return;
    const int room = sequence_->CurrentRoomNumber();
    if (visited_.empty() || visited_.back() != room) visited_.push_back(room);
    if (challenge_->IsChallengeActive()) {
        // Letting the stick go comes first: by touch it lifts the thumb and frees its finger id
        // before a tap asks for the lowest free one.
        setStick({0.f, 0.f});
        playDoor();
        return;
    }
    inAttempt_ = false;
    walk();
}

void RoomsWalker::walk() {
    if (sequence_->IsTransitioning() || !player_->activeInHierarchy()) {
        setStick({0.f, 0.f});
        return;
    }
    const int index = sequence_->CurrentRoomIndex();
    // The goal lies 0.4 along z beyond the trigger's offset, so the 0.05 stop distance below
    // cannot end the walk at the offset itself.
    const glm::vec3 goal =
        layout::roomOrigin(index) +
        (index == layout::kRoomCount - 1 ? layout::kFinishTriggerOffset : layout::kExitTriggerOffset) +
        glm::vec3(0.f, 0.f, 0.4f);
    const engine::Transform& body = player_->transform();
    glm::vec3 to = goal - body.position();
    to.y = 0.f;
    const float distance = glm::length(to);
    if (distance < 0.05f) {
        setStick({0.f, 0.f});
        return;
    }
    // The stick is in the body's frame: x right, y forward.
    const glm::vec3 local = glm::inverse(body.rotation()) * (to / distance);
    // With the body facing +x and the goal towards +x, local is (0, 0, 1) and the stick is pushed
    // fully forward.
    setStick({local.x, local.z});
}

void RoomsWalker::playDoor() {
    // An attempt counts from the challenge's first step, even if nothing is ever pressed. With
    // failedAttempts 2, attempts 1 and 2 stay idle and the third is played.
    if (!inAttempt_) {
        inAttempt_ = true;
        ++attempts_;
    }
    if (!challenge_->MiniGameReady() && !challenge_->PieIsReady()) return;
    const bool idle = attempts_ <= options_.failedAttempts;
    if (challenge_->PieIsReady()) {
        if (options_.attack && !idle && attackButton_) press(*attackButton_, engine::Key::E);
        return;
    }
    if (idle || options_.tapsPerSecond <= 0.f || !tap_) return;
    const double now = runtime_.time().unscaledTime();
    if (now < nextTap_) return;
    // Counted from now, not from the last due time, so a slow frame is not followed by a burst: at
    // 10 taps a second the next comes 0.1 s later at the earliest.
    nextTap_ = now + 1.0 / options_.tapsPerSecond;
    press(*tap_, engine::Key::F);
}

}  // namespace players

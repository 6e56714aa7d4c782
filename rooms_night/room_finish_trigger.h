// The trigger volume in the last room that opens the final door challenge: the first
// entry of an object tagged playerTag (or a child of one) starts the challenge and,
// when the challenge accepts, marks the trigger finished and invokes onMiniGameOpened.
// A random return (or ResetFinish) arms it again; a refused start leaves it armed.
//
// Needs a collider on its object (made a trigger when it wakes). The challenge is the
// first one in the scene when the reference is empty.
#pragma once

#include <string>

#include "engine/core/callback_list.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace rooms {

class FinalRoomDoorChallenge;

class RoomFinishTrigger : public engine::Component {
  public:
    std::string playerTag = "Player";
    engine::Ref<FinalRoomDoorChallenge> doorMiniGame;
    engine::CallbackList onMiniGameOpened;

    bool HasFinished() const { return hasFinished_; }
    void ResetFinish() { hasFinished_ = false; }

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;

  private:
    bool hasFinished_ = false;
};

}  // namespace rooms

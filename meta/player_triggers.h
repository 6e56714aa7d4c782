// Trigger volumes that react to the player only: a collider entering (or leaving) the
// volume counts when it, or one of its parents (the collider's own object first), is
// tagged "Player"; everything else is ignored.
//   LoadLevelTrig  loads scene sceneIndex on entry (also callable from a button)
//   otcr           activates every object of obj on entry
//   otcr11         activates obj on entry, deactivates it on exit
//   otrcPodbCam    enables the otcrCam cameras, then disables the podbrCam ones, on entry
//   podbor         deactivates every object of obj on entry
// The physics layer calls onTriggerEnter/Exit; playerEntered/Exited take the object
// directly, so the reaction is the same with or without a physics world.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace meta {

// The first object tagged "Player" from `object` up through its parents, or nullptr.
engine::Object* taggedPlayer(engine::Object& object);

class PlayerTrigger : public engine::Component {
  public:
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    // Returns whether the object counted as the player.
    bool playerEntered(engine::Object& other);
    bool playerExited(engine::Object& other);

  protected:
    virtual void onPlayerEnter() {}
    virtual void onPlayerExit() {}
};

class LoadLevelTrig : public PlayerTrigger {
  public:
    int sceneIndex = 0;
    void loadScene();

  protected:
    void onPlayerEnter() override { loadScene(); }
};

class otcr : public PlayerTrigger {
  public:
    std::vector<engine::Ref<engine::Object>> obj;

  protected:
    void onPlayerEnter() override;
};

class otcr11 : public PlayerTrigger {
  public:
    engine::Ref<engine::Object> obj;

  protected:
    void onPlayerEnter() override;
    void onPlayerExit() override;
};

// Cameras are any component whose enabled flag turns the view on and off.
class otrcPodbCam : public PlayerTrigger {
  public:
    std::vector<engine::Ref<engine::Component>> otcrCam;
    std::vector<engine::Ref<engine::Component>> podbrCam;

  protected:
    void onPlayerEnter() override;
};

class podbor : public PlayerTrigger {
  public:
    std::vector<engine::Ref<engine::Object>> obj;

  protected:
    void onPlayerEnter() override;
};

}  // namespace meta

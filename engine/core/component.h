// The base of every behaviour attached to an object.
//
// Lifecycle, in order: awake (once, when the object is first active), onEnable,
// start (once, before the first update), then every frame update and lateUpdate and
// every fixed step fixedUpdate; onDisable when the component or its object stops
// being active; onDestroy once, at the end of the frame in which destruction was asked.
// A component added while its scene is being built is woken when the build ends, so
// the builder can set every field and reference first.
//
// Routines started by a component stop when its object is deactivated or the
// component is destroyed; disabling only the component does not stop them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class Scene;
class Transform;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Tracked {
  public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    // Asks for this component to be destroyed at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    template <class T>
    T* getComponent() const;

    // Routines: owned by this component, resumed after the update step in start order.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    // Lifecycle steps, overridden by behaviours. Public so that systems (physics,
    // UI) can deliver events; game code does not call them.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}

    // A component that reacts to pointers returns true, so UI events stop at its object
    // instead of bubbling to the parents.
    virtual bool handlesPointerEvents() const { return false; }
    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    virtual void onDrag(const PointerEvent& /*event*/) {}
    virtual void onPointerClick(const PointerEvent& /*event*/) {}

  protected:
    Component() = default;

  private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool destroyed_ = false;
    // Which per-frame steps the concrete type overrides, set when it is added, so the
    // scene's passes skip components that have nothing to do in a step.
    bool hasUpdate_ = true;
    bool hasLateUpdate_ = true;
    bool hasFixedUpdate_ = true;
    std::uint64_t order_ = 0;  // addition number in its scene, after the object's (scene order)
};

}  // namespace engine
// getComponent<T>() is defined in object.h; include it to use component lookups.

// The world of the running game: every object, the lifecycle dispatch, the routine
// scheduler and the lookups components use to find each other.
//
// Frame order (driven by Runtime): start for components not yet started, fixed steps
// (fixedUpdate, then the fixed-step systems such as physics), start again for what
// the fixed steps created, update, routine
// resumes, lateUpdate, then the end of the frame: destruction of what was asked to
// be destroyed, and the scene load if one was asked.
//
// Objects created inside build() are woken (awake, onEnable) only when the build
// ends, in creation order, so a builder can wire references and tuning values first.
// Outside a build a new component is woken at once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/time.h"

namespace engine {

class Runtime;
class Random;

class Scene {
  public:
    Scene(Runtime& runtime, Time& time, Random& random);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Object& createObject(std::string name, Object* parent = nullptr);

    // Runs fn with waking deferred; wakes everything created inside when it returns.
    void build(const std::function<void()>& fn);
    bool building() const { return buildDepth_ > 0; }

    // A template object: a function that creates a fresh object (with its components
    // and children) in this scene. spawn() builds it and places it.
    using Template = std::function<Object&(Scene&)>;
    Object& spawn(const Template& objectTemplate, const glm::vec3& position, const glm::quat& rotation);

    // Lookups. The first* forms skip inactive objects and pending destruction.
    template <class T>
    T* findFirst() const {
        for (const auto& o : objects_)
            if (o->activeInHierarchy() && !o->destroyPending())
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : objects_)
            if ((includeInactive || o->activeInHierarchy()) && !o->destroyPending())
                for (T* t : o->getComponents<T>()) out.push_back(t);
        return out;
    }
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    // The first object with this name, active or not.
    Object* findByName(std::string_view name) const;
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // Lifecycle passes, called by Runtime.
    void fixedUpdatePass();
    void startPass();
    void updatePass();
    void lateUpdatePass();
    void endOfFrame();
    // Destroys every object that is not persistent, at once (a scene change).
    void clearForLoad();

    RoutineScheduler& routines() { return routines_; }
    Time& time() { return time_; }
    Random& random() { return random_; }
    Runtime& runtime() { return runtime_; }

  private:
    friend class Object;
    friend class Component;
    void registerComponent(Component& c);
    void wake(Component& c);
    void onActivated(Object& o);
    void onDeactivated(Object& o);
    void queueDestroy(Object& o);
    void queueDestroy(Component& c);
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void purge();

    Runtime& runtime_;
    Time& time_;
    Random& random_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> components_;  // in creation order; destroyed ones erased at purge
    // Subsets of components_, in creation order, so each pass visits only what it may run:
    // those not started yet, and those whose type overrides the pass's step.
    std::vector<Component*> unstarted_, updaters_, lateUpdaters_, fixedUpdaters_;
    std::vector<Component*> pendingWake_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    int buildDepth_ = 0;
    bool needsPurge_ = false;
    bool startCheckDue_ = false;  // something was added or woken since the last start pass
};

}  // namespace engine

// The world of the running game: every object, the lifecycle dispatch, the routine
// scheduler and the lookups components use to find each other.
//
// Frame order (driven by Runtime): start for components not yet started, fixed steps
// (fixedUpdate, then the fixed-step systems such as physics), start again for what
// the fixed steps created, update, routine
// resumes, lateUpdate, then the end of the frame: destruction of what was asked to
// be destroyed, and the scene load if one was asked.
//
// Lookups by component type walk a list the scene keeps per type asked for (components<T>()),
// so they cost the number of such components, not the size of the scene. Still, a per-frame
// step does not look things up by name or tag: it finds them once and keeps a Ref.
//
// Objects created inside build() are woken (awake, onEnable) only when the build
// ends, in creation order, so a builder can wire references and tuning values first.
// Outside a build a new component is woken at once.
#pragma once

#include <algorithm>
#include <compare>
#include <cstdint>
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

    // Every live component of type T (or derived from it), active or not, in scene order:
    // objects by creation, then each object's components by addition (the order findAll
    // gives). The scene keeps this list as components are added and freed, so a per-frame
    // step iterates it instead of searching the scene: the first call for a type fills it
    // once, every later add costs one type test per kept type. Entries may be inactive or
    // waiting to be destroyed: check isActiveAndEnabled() or destroyPending(). The list is
    // a reference into the scene; a step that may add a T while walking it iterates by index.
    template <class T>
    const std::vector<T*>& components() const {
        const std::size_t slot = typeSlot<T>();
        if (slot >= lists_.size()) lists_.resize(slot + 1);
        if (!lists_[slot]) lists_[slot] = fillList<T>();
        return static_cast<const TypedList<T>&>(*lists_[slot]).items;
    }

    // Whether findAll(includeInactive) would return c: neither it nor its object waits to
    // be destroyed, and its object is active unless includeInactive.
    static bool isFindable(const Component& c, bool includeInactive = false) {
        const Object& o = *c.object_;
        return !c.destroyPending_ && !o.destroyPending_ && (includeInactive || o.activeInHierarchy_);
    }

    // Lookups over the kept lists above. The first* forms skip inactive objects and pending
    // destruction. For start-up and rare events: a per-frame step keeps what it found or
    // walks components<T>().
    template <class T>
    T* findFirst() const {
        for (T* t : components<T>())
            if (isFindable(*t)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (T* t : components<T>())
            if (isFindable(*t, includeInactive)) out.push_back(t);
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
    const Runtime& runtime() const { return runtime_; }

  private:
    friend class Object;
    friend class Component;

    // Where a component stands in scene order: its object's creation number, then its own.
    struct Order {
        std::uint64_t object = 0, component = 0;
        auto operator<=>(const Order&) const = default;
    };
    struct TypeList {
        virtual ~TypeList() = default;
        // Takes c (at order) if it is of the list's type.
        virtual void offer(Component& c, Order order) = 0;
        virtual void dropDestroyed() = 0;
        std::vector<Order> orders;  // parallel to the typed items, ascending
    };
    template <class T>
    struct TypedList final : TypeList {
        std::vector<T*> items;
        void offer(Component& c, Order order) override {
            T* t = dynamic_cast<T*>(&c);
            if (!t) return;
            // Almost always the newest; a component added to an older object goes in its place.
            const auto at = orders.empty() || orders.back() < order
                                ? orders.end()
                                : std::upper_bound(orders.begin(), orders.end(), order);
            items.insert(items.begin() + (at - orders.begin()), t);
            orders.insert(at, order);
        }
        void dropDestroyed() override {
            std::size_t kept = 0;
            for (std::size_t i = 0; i < items.size(); ++i)
                if (!isDestroyed(*items[i])) {
                    items[kept] = items[i];
                    orders[kept++] = orders[i];
                }
            items.resize(kept);
            orders.resize(kept);
        }
    };
    static std::size_t nextTypeSlot();
    template <class T>
    static std::size_t typeSlot() {
        static const std::size_t slot = nextTypeSlot();
        return slot;
    }
    template <class T>
    std::unique_ptr<TypeList> fillList() const {
        auto list = std::make_unique<TypedList<T>>();
        for (const auto& o : objects_)
            if (!o->dead_)
                for (const auto& c : o->components_)
                    if (!c->destroyed_) list->offer(*c, {o->order_, c->order_});
        return list;
    }
    static bool isDestroyed(const Component& c) { return c.destroyed_; }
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
    // Kept component lists by type slot (see components()); empty until a type is asked for.
    mutable std::vector<std::unique_ptr<TypeList>> lists_;
    std::uint64_t nextObjectOrder_ = 0, nextComponentOrder_ = 0;
    int buildDepth_ = 0;
    bool needsPurge_ = false;
    bool startCheckDue_ = false;  // something was added or woken since the last start pass
};

}  // namespace engine

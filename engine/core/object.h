// A node of the scene: name, tag, layer, active flag, parent and children, a
// transform and components. Objects are owned by their Scene; hold a Ref<Object>,
// not a raw pointer, across frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {

class Component;
class Scene;

class Object : public Tracked {
  public:
    Object(Scene& scene, std::string name);
    ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);
    // Counts the layer changes of every object on this thread (each thread runs its own
    // game), for whoever keeps something that depends on layers (the physics world's
    // kept query answers).
    static std::uint64_t layerChanges() { return layerChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating hides the object and its children and stops their components'
    // routines; activating runs their enable step again.
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Re-parents; with keepWorld the world position, rotation and scale are kept.
    void setParent(Object* parent, bool keepWorld = true);
    // A direct child by name, or a path of names separated by '/'.
    Object* findChild(std::string_view path) const;
    bool isDescendantOf(const Object& other) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        ref.hasUpdate_ = overrides<T>(Step::Update);
        ref.hasLateUpdate_ = overrides<T>(Step::LateUpdate);
        ref.hasFixedUpdate_ = overrides<T>(Step::FixedUpdate);
        attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const {
        for (const Object* o = this; o; o = o->parent_)
            if (includeInactive || o->activeInHierarchy_)
                if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // This object first, then its children depth first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const Object* c : children_)
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Asks for this object and its children to be destroyed at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }
    // Kept when another scene is loaded. Only root objects can be persistent.
    void markPersistent();
    bool persistent() const { return persistent_; }

  private:
    friend class Scene;
    static inline thread_local std::uint64_t layerChanges_ = 0;
    enum class Step { Update, LateUpdate, FixedUpdate };
    // Whether T (or a base between it and Component) overrides a per-frame step: the
    // name then belongs to a class other than Component. A step not visible from here
    // counts as overridden.
    template <class T>
    static constexpr bool overrides(Step step) {
        using Base = void (Component::*)();
        switch (step) {
            case Step::Update:
                if constexpr (requires { &T::update; }) return !std::is_same_v<decltype(&T::update), Base>;
                return true;
            case Step::LateUpdate:
                if constexpr (requires { &T::lateUpdate; })
                    return !std::is_same_v<decltype(&T::lateUpdate), Base>;
                return true;
            case Step::FixedUpdate:
                if constexpr (requires { &T::fixedUpdate; })
                    return !std::is_same_v<decltype(&T::fixedUpdate), Base>;
                return true;
        }
        return true;
    }
    void attach(std::unique_ptr<Component> component);
    void refreshHierarchyActive(bool parentActive);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;
    bool dead_ = false;        // destroyed; freed at the scene's next purge
    std::uint64_t order_ = 0;  // creation number in its scene: the scene order of lookups
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace engine

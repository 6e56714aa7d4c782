/*
 * Keeps the object tree consistent while objects change parent, layer or active state and gain
 * components. activeInHierarchy_ is a cached value, the object's own flag combined with its
 * parent's cached one, so setActive and setParent both finish in refreshHierarchyActive, which
 * reports flips to the scene and carries the state down. The object owns its components, but the
 * scene registers them and queues destruction.
 */
#include "engine/core/object.h"

#include <algorithm>
#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

void Object::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::warn("object '", name_, "': layer ", layer, " is outside 0..31; using 0");
        layer = 0;
    }
    // Only a real change counts, so setting the same layer again does not disturb whoever watches
    // the counter.
    if (layer != layer_) ++layerChanges_;
    layer_ = layer;
}

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void Object::refreshHierarchyActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now)
            scene_.onActivated(*this);
        else
            scene_.onDeactivated(*this);
    }
    // A callback above may have changed the state again; children follow what holds now.
    const auto children = children_;
    // Walks the copy, because a callback that re-parents a child would alter children_ during the
    // loop. Children are visited even when this object did not flip; each reports only its own
    // change.
    for (Object* c : children) c->refreshHierarchyActive(activeInHierarchy_);
}

void Object::setParent(Object* parent, bool keepWorld) {
    if (parent == parent_) return;
    // A cycle would leave the walks up the parent chain without an end.
    if (parent && (parent == this || parent->isDescendantOf(*this))) {
        log::error("object '", name_, "' cannot become a child of its own descendant");
        return;
    }
    // The world pose has to be read before the parent link changes, as it depends on the old
    // parent.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    transform_.touch();
    if (keepWorld) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        const glm::vec3 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.f);
        transform_.setLocalScale(scale / ps);
    }
    // Gaining a parent clears the flag for good: becoming a root again does not bring it back.
    persistent_ = persistent_ && parent_ == nullptr;
    refreshHierarchyActive(parent_ ? parent_->activeInHierarchy_ : true);
}

Object* Object::findChild(std::string_view path) const {
    const Object* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        // For "arm/hand" this is "arm", then "hand". The first child with the name is taken and
        // there is no going back, so a second "arm" holding the "hand" is not tried.
        const std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (const Object* c : current->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Object*>(current);
}

bool Object::isDescendantOf(const Object& other) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

void Object::attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    // Comes last, so the scene meets a component that already has its object and its place in the
    // list.
    scene_.registerComponent(c);
}

void Object::destroy() {
    scene_.queueDestroy(*this);
}

void Object::markPersistent() {
    if (parent_) {
        log::warn("object '", name_, "' is not a root object and cannot be kept across scene loads");
        return;
    }
    persistent_ = true;
}

}  // namespace engine

/*
 * Creates, wakes, steps and destroys the objects of a scene. A new component enters through
 * registerComponent, is woken at once or when the outermost build ends, gets start() from
 * startPass, and from then on is stepped by the passes while active and enabled. Callbacks may add
 * components in the middle of a pass, so passes walk by index up to a count taken at their
 * beginning. Destruction runs callbacks and sets flags first; purge erases the entries and frees
 * the memory afterwards, so the raw pointers in the lists stay usable in between.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

Scene::Scene(Runtime& runtime, Time& time, Random& random)
    : runtime_(runtime), time_(time), random_(random), routines_(time) {}

Scene::~Scene() {
    routines_.stopAll();
    // Teardown without callbacks: components may refer to each other in destructors
    // only through Refs, which stay safe while objects go away.
    lists_.clear();
    components_.clear();
    objects_.clear();
}

std::size_t Scene::nextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

Object& Scene::createObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    o.order_ = nextObjectOrder_++;
    if (parent) o.setParent(parent, false);
    return o;
}

void Scene::build(const std::function<void()>& fn) {
    ++buildDepth_;
    fn();
    // Only the outermost build wakes: a spawn() inside a builder brings the depth from 2 to 1 and
    // returns here, leaving its components queued.
    if (--buildDepth_ > 0) return;
    // Waking may create more objects (outside a build now, so they wake at once).
    auto pending = std::move(pendingWake_);
    pendingWake_.clear();
    // A component whose object is inactive now leaves the queue unwoken; onActivated wakes it
    // later.
    for (Component* c : pending)
        if (!c->destroyed_ && c->object_->activeInHierarchy()) wake(*c);
}

Object& Scene::spawn(const Template& objectTemplate, const glm::vec3& position, const glm::quat& rotation) {
    Object* spawned = nullptr;
    // Placing the object inside the build lets awake() and onEnable() already see its final
    // position and rotation.
    build([&] {
        spawned = &objectTemplate(*this);
        spawned->transform().setPosition(position);
        spawned->transform().setRotation(rotation);
    });
    return *spawned;
}

Object* Scene::findWithTag(std::string_view tag) const {
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyPending() && o->tag() == tag) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (const auto& o : objects_)
        if (o->activeInHierarchy() && !o->destroyPending() && o->tag() == tag) out.push_back(o.get());
    return out;
}

Object* Scene::findByName(std::string_view name) const {
    // Unlike the tag lookups, this still finds an object that is queued for destruction, until
    // destroyNow marks it dead.
    for (const auto& o : objects_)
        if (!o->dead_ && o->name() == name) return o.get();
    return nullptr;
}

void Scene::registerComponent(Component& c) {
    c.order_ = nextComponentOrder_++;
    // Slots are numbered across all scenes, so one can be empty here when its type was only asked
    // for in another.
    for (const auto& list : lists_)
        if (list) list->offer(c, {c.object_->order_, c.order_});
    components_.push_back(&c);
    unstarted_.push_back(&c);
    if (c.hasUpdate_) updaters_.push_back(&c);
    if (c.hasLateUpdate_) lateUpdaters_.push_back(&c);
    if (c.hasFixedUpdate_) fixedUpdaters_.push_back(&c);
    startCheckDue_ = true;
    if (building())
        pendingWake_.push_back(&c);
    else if (c.object_->activeInHierarchy())
        wake(c);
}

void Scene::wake(Component& c) {
    startCheckDue_ = true;  // every way into "may start" (awake, enable, activation) passes here
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Tested after awake(), which may itself have disabled, deactivated or destroyed something.
    if (c.enabled_ && c.object_->activeInHierarchy() && !c.destroyed_) c.onEnable();
}

void Scene::onActivated(Object& o) {
    if (building()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!o.activeInHierarchy()) return;  // a callback deactivated it again
        if (!c.destroyed_) wake(c);
    }
}

void Scene::onDeactivated(Object& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.destroyed_) continue;
        // Routines stop even for a disabled or never woken component, while onDisable() below
        // needs both flags.
        routines_.stopAllOwnedBy(&c);
        if (c.awoken_ && c.enabled_ && !building()) c.onDisable();
    }
}

void Scene::fixedUpdatePass() {
    const std::size_t n = fixedUpdaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = fixedUpdaters_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->fixedUpdate();
    }
}

void Scene::startPass() {
    if (!startCheckDue_) return;
    // Cleared before the loop, so that a wake caused by a start() raises it again for the next
    // pass.
    startCheckDue_ = false;
    // Starts may add components (appended past n) or wake others (checked again next pass).
    const std::size_t n = unstarted_.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = unstarted_[i];
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->start();
        }
        // Compacts in place; kept never passes i, so no unread entry is overwritten. With A, B, C
        // waiting and only B inactive, B moves to slot 0 and slots 1 and 2 are erased; a D
        // appended meanwhile slides down to slot 1.
        if (!c->started_ && !c->destroyed_) unstarted_[kept++] = c;
    }
    unstarted_.erase(unstarted_.begin() + static_cast<std::ptrdiff_t>(kept),
                     unstarted_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::updatePass() {
    const std::size_t n = updaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->update();
    }
}

void Scene::lateUpdatePass() {
    const std::size_t n = lateUpdaters_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
}

void Scene::queueDestroy(Object& o) {
    if (o.destroyPending_) return;
    o.destroyPending_ = true;
    // Marks the whole subtree now, so tag and type lookups skip it at once. Children are queued
    // ahead of their parent, so their destroy callbacks run first.
    for (Object* c : o.children_) queueDestroy(*c);
    destroyObjects_.push_back(Ref<Object>(o));
}

void Scene::queueDestroy(Component& c) {
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyComponents_.push_back(Ref<Component>(c));
}

void Scene::destroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    routines_.stopAllOwnedBy(&c);
    // An inactive object's components had their onDisable() on deactivation, hence the activity
    // test. One that never woke gets neither callback.
    if (c.awoken_ && c.enabled_ && c.object_->activeInHierarchy()) c.onDisable();
    if (c.awoken_) c.onDestroy();
    routines_.stopAllOwnedBy(&c);  // onDisable/onDestroy may have started one
    c.destroyed_ = true;
    c.destroyPending_ = true;
    needsPurge_ = true;
}

void Scene::destroyNow(Object& o) {
    if (o.dead_) return;
    // Set before any callback runs, so a second call for the same object returns at once.
    o.dead_ = true;
    o.destroyPending_ = true;
    for (std::size_t i = 0; i < o.components_.size(); ++i) destroyComponentNow(*o.components_[i]);
    // A copy, because callbacks of the children may change the parent's list during the loop.
    const auto children = o.children_;
    for (Object* c : children) destroyNow(*c);
    needsPurge_ = true;
}

void Scene::endOfFrame() {
    // Destruction callbacks may ask for more destruction: run until nothing is queued.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        auto objects = std::move(destroyObjects_);
        auto components = std::move(destroyComponents_);
        destroyObjects_.clear();
        destroyComponents_.clear();
        for (auto& ref : objects)
            if (Object* o = ref.get()) destroyNow(*o);
        for (auto& ref : components)
            if (Component* c = ref.get()) destroyComponentNow(*c);
    }
    if (needsPurge_) purge();
}

void Scene::clearForLoad() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        Object& o = *objects_[i];
        // Roots only: destroyNow takes the children along, and a persistent root keeps its whole
        // subtree. The size is reread each round, so roots created by destroy callbacks go too.
        if (!o.parent_ && !o.persistent_) destroyNow(o);
    }
    endOfFrame();
    // purge does not filter this queue, so it could still point to components just freed.
    pendingWake_.clear();
}

void Scene::purge() {
    needsPurge_ = false;
    const auto gone = [](Component* c) { return c->destroyed_; };
    // The raw pointer lists go first, since their tests read flags inside components that the
    // object loop below frees.
    std::erase_if(components_, gone);
    std::erase_if(unstarted_, gone);
    std::erase_if(updaters_, gone);
    std::erase_if(lateUpdaters_, gone);
    std::erase_if(fixedUpdaters_, gone);
    for (const auto& list : lists_)
        if (list) list->dropDestroyed();
    for (auto& o : objects_) {
        if (o->dead_) {
            // Only a surviving parent needs its child list corrected. Reading the parent's flag is
            // also why dead objects are freed after this loop, not in it.
            if (o->parent_ && !o->parent_->dead_) std::erase(o->parent_->children_, o.get());
            continue;
        }
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->dead_; });
}

}  // namespace engine

/*
 * Connects a component to its object and scene. State flags live here, while waking, deferred
 * destruction and routines are handed to the scene, so the component must already be attached to
 * an object before these calls.
 */
#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
const std::string& Component::name() const {
    return object_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && object_->activeInHierarchy() && !destroyed_;
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Scene& s = scene();
    // The flag is already stored, so while inactive or building only the wish is recorded. Below,
    // onDisable is skipped for a component that never awoke.
    if (!object_->activeInHierarchy() || s.building() || destroyed_) return;
    if (enabled)
        s.wake(*this);
    else if (awoken_)
        onDisable();
}

void Component::destroy() {
    scene().queueDestroy(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    if (!object_->activeInHierarchy() || destroyed_) return {};  // an inactive owner cannot run routines
    return scene().routines().start(std::move(routine), this);
}

void Component::stopRoutine(RoutineHandle handle) {
    scene().routines().stop(handle);
}

void Component::stopAllRoutines() {
    scene().routines().stopAllOwnedBy(this);
}

}  // namespace engine

/*
 * Shows as many tray objects as the pie counter reports. PirogUpdate hides the whole list first,
 * so a smaller count leaves no stale pies showing. The trigger reaches the tray through the static
 * instance and reacts only to objects tagged Player.
 */
#include "office_night/podnos_instance.h"

#include "engine/physics/collider.h"
#include "office_night/pirozhok.h"
#include "office_night/show.h"

namespace office {

thread_local podnosInstance* podnosInstance::instance = nullptr;

void podnosInstance::awake() {
    instance = this;
}
void podnosInstance::onDestroy() {
    if (instance == this) instance = nullptr;
}

void podnosInstance::start() {
    showBatch();
}

void podnosInstance::PirogUpdate() {
    for (auto& p : pirogi) show(p, false);
    showBatch();
}

void podnosInstance::showBatch() {
    pirozhkiCount = Pirozhok::instance ? Pirozhok::instance->bakeCount : 0;
    // A count of 3 with five entries shows indexes 0 to 2; a count above the list size stops at
    // its end.
    for (std::size_t i = 0; i < pirogi.size() && static_cast<int>(i) < pirozhkiCount; ++i)
        show(pirogi[i], true);
}

void PodnosInstanceTrig::onTriggerEnter(engine::Collider& other) {
    entered(other.object());
}

void PodnosInstanceTrig::entered(const engine::Object& other) {
    if (other.compareTag("Player") && podnosInstance::instance) podnosInstance::instance->PirogUpdate();
}

}  // namespace office

/*
 * Looks up the runtime's store and provides an in-memory one if there is none; later calls find
 * that same store, so callers share progress and the warning is not repeated.
 */
#include "meta/game_store.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace meta {

engine::Store& gameStore(engine::Runtime& runtime) {
    if (engine::Store* s = runtime.services().find<engine::Store>()) return *s;
    engine::log::warn("no save store was set up; progress of this run is kept in memory only");
    return runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
}

engine::Store& gameStore() {
    return gameStore(engine::Runtime::active());
}

}  // namespace meta

// The store the running game saves into: the runtime's Store service. A runtime
// without one (a tool, a test that forgot it) gets an in-memory store with a log
// line, so progress code never has to check for null.
#pragma once

#include "engine/core/fwd.h"
#include "engine/store/store.h"

namespace meta {

engine::Store& gameStore();
engine::Store& gameStore(engine::Runtime& runtime);

}  // namespace meta

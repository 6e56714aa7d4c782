// The store the running game saves into: the runtime's Store service. A runtime
// without one (a tool, a test that forgot it) gets an in-memory store with a log
// line, so progress code never has to check for null.
#pragma once

#include "engine/store/store.h"

namespace engine {
class Runtime;
}

namespace meta {

engine::Store& gameStore();
engine::Store& gameStore(engine::Runtime& runtime);

}  // namespace meta

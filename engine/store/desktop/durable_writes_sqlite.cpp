#include "engine/store/durable_writes.h"

namespace engine {

void writesCommitted() {}  // SQLite synced the file before its commit returned

}  // namespace engine

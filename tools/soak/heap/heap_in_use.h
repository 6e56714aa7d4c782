// The heap the soak watches: how many bytes the program holds from its allocator now.
// One source per build kind (tools/CMakeLists.txt picks it): a sanitized build's
// allocator replaces malloc, so glibc's own counters see nothing of the game there.
#pragma once

#include <cstddef>

namespace soak {

// Bytes handed out and not yet freed, large blocks (mapped on their own) included.
std::size_t heapInUse();

}  // namespace soak

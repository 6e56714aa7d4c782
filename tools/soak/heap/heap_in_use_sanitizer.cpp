// AddressSanitizer's allocator: its own count of the bytes allocated and not freed (a
// freed block waiting in its quarantine is not counted).
#include <cstddef>

#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// g++ ships the sanitizers' runtime without this header of its interface (clang's has it):
// the same declaration, resolved by the runtime the build links.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "tools/soak/heap/heap_in_use.h"

namespace soak {

std::size_t heapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}

}  // namespace soak

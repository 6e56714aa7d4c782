// glibc's malloc: the chunks in use in its arenas, and the large blocks it maps on their
// own (a physics world's pools, a long vector), which its arena count leaves out.
#include <malloc.h>

#include "tools/soak/heap/heap_in_use.h"

namespace soak {

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace soak

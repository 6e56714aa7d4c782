#include <emscripten.h>

#include "engine/store/durable_writes.h"

namespace engine {

void writesCommitted() {
    // The page's saveWritten (web/site/page.js) runs FS.syncfs; the node build has none.
    EM_ASM({
        if (typeof Module.saveWritten === 'function') Module.saveWritten();
    });
}

}  // namespace engine

// Opening an address in the browser: a new tab, with no way back to the game's page
// (noopener), so the game keeps its own.
#include <emscripten.h>

#include "engine/platform/open_url.h"

namespace engine {

UrlOpener systemUrlOpener() {
    return [](const std::string& url) {
        // isOpenableUrl has checked it: http or https, no spaces or control characters.
        // With noopener the browser returns no window, opened or not: a blocked pop-up is
        // the browser's to tell.
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        return true;
    };
}

}  // namespace engine

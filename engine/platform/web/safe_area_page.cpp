// The page's safe-area insets: the page keeps them in Module.safeAreaInsets, in CSS
// pixels, each time they may have changed (web/site/page.js); here they become the
// canvas's pixels, which the device pixel ratio the page allows makes more than CSS's.
#include <emscripten.h>

#include "engine/platform/safe_area.h"

namespace engine {
namespace {

// out: left, top, right, bottom.
EM_JS(void, readPageInsets, (float* out), {
    const inset = Module.safeAreaInsets || {};
    const canvas = Module.canvas;
    const ratio = canvas && canvas.clientWidth > 0 ? canvas.width / canvas.clientWidth : 1;
    const sides = [ 'left', 'top', 'right', 'bottom' ];
    for (let i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = (Number(inset[sides[i]]) || 0) * ratio;
});

}  // namespace

SafeAreaInsets platformSafeAreaInsets() {
    float v[4] = {0.f, 0.f, 0.f, 0.f};
    readPageInsets(v);
    return {v[0], v[1], v[2], v[3]};
}

}  // namespace engine

// The screen's edges that rounded corners or a notch cover, as the platform reports
// them, in the window's drawable pixels: the page's CSS safe-area insets in the browser
// (env(safe-area-inset-*), which the page reads for the game), none on a desktop. The
// window loop hands them to the UI every frame (engine::setSafeAreaInsets).
#pragma once

#include "engine/ui/canvas.h"

namespace engine {

SafeAreaInsets platformSafeAreaInsets();

}  // namespace engine

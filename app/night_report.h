// Tells, on standard output, how a night ended: watches scene changes away from a
// night scene and reads the night's own state just before it is cleared.
#pragma once

#include <functional>
#include <string>

#include "engine/core/fwd.h"

namespace app {

struct NightEnd {
    int scene = -1;        // the night's build index
    int nextScene = -1;    // where the game went
    std::string reason;    // "won at 6 AM", "killed", "power out", "left"
    double seconds = 0.0;  // scaled seconds the night lasted
    long long frame = 0;
};

// Calls report each time the game leaves a scene; returns nothing to own (hooks live
// as long as the runtime).
void watchNightEnds(engine::Runtime& runtime, std::function<void(const NightEnd&)> report);
std::string describe(const NightEnd& end);

}  // namespace app

// Tells, on standard output, how a night ended: watches scene changes away from a
// night scene and reads the night's own state just before it is cleared, and the
// village and rooms nights' end screens, which come in their own scene (told once, as
// they show). Also what a replay checks its playback against (the scene, the frame,
// the reason).
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/store/store.h"

namespace engine {
class Runtime;
}

namespace app {

struct NightEnd {
    int scene = -1;        // the night's build index
    int nextScene = -1;    // where the game went
    std::string reason;    // "won at 6 AM", "killed", "power out", "won the night", "lost at 6 AM", "left"
    std::string outcome;   // "won", "died", "lost" (the village or rooms night at 6 AM), "left"
    std::string cause;     // of a death: office_night/night_watch.h's names
    double seconds = 0.0;  // scaled seconds the night lasted
    long long frame = 0;
    // Stored values that changed during the scene (new or different), by key.
    std::map<std::string, engine::Store::Value, std::less<>> changed;
};

// Calls report each time the game leaves a scene; returns nothing to own (hooks live
// as long as the runtime).
void watchNightEnds(engine::Runtime& runtime, std::function<void(const NightEnd&)> report);
std::string describe(const NightEnd& end);
// One JSON object on one line: scene, outcome, cause, frame, seconds, next_scene, and
// "stored" with the values that changed (a stored float that is no finite number as null).
std::string describeJson(const NightEnd& end);

}  // namespace app

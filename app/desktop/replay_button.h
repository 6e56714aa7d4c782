// The pause panel's replay control in a window: a button ("SaveReplayButton", F9 in
// the office's key table) that saves the session's replay through the runtime's
// ReplaySaver service, beside the leave button, and a line under the buttons
// ("ReplayNote") that says where it went (or why it was not saved).
//
// The button is added to every office night with a pause panel, whether or not a
// saver is installed (a headless playback of a window's recording has the same
// controls as the window had); without a saver it says so.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace desktop {

// Provided by the executable: saves the replay, returns the line to show.
struct ReplaySaver {
    std::function<std::string()> save;
};

// Returns whether the button was added (the scene has a "PausePanel").
bool addReplaySaveButton(engine::Scene& scene);

}  // namespace desktop

// Forward declarations of engine/platform/: the window, its event pump and frame loop,
// and the desktop platform services. Include this instead of the full headers where a name is only referred
// to.
#pragma once

namespace engine {

class DisplaySettings;
class EventPump;
class FocusNavigator;
class FramePacer;
class KeyShortcut;
struct WindowSettings;
class Window;
class WindowEvents;
struct WindowLoopReport;
struct WindowLoopOptions;

}  // namespace engine

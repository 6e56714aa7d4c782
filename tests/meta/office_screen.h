// The office night's interface as a player meets it in a window: the shipped game with
// the look and the keys attached as the windowed game attaches them (run headless), and
// what a player would find wrong on the screen, read from the interface itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "shipped_game.h"

namespace meta_test {

// A night of the shipped game with its look and keys, started on the scene that serves
// `night` (the first night's own scene for night 1).
std::unique_ptr<ShippedGame> playOfficeNight(const std::filesystem::path& saveFile, int night);

// Turns the office's view a step at a time (right for steps above 0), past the rotation lock.
void turnView(ShippedGame& game, int steps);
// Raises the monitor through the TV's animation, as the camera button does.
void openMonitor(ShippedGame& game);

// What a player would find wrong on the screen now, one line each (empty when nothing):
//   - two controls (anything that takes a tap, seen or not) overlap;
//   - a label sits on a control other than its own (one that is seen) or on another label;
//   - a tap somewhere on a control lands elsewhere;
//   - a number is shown without a caption beside it on its row;
//   - a text runs out of its label (measured with the game's font, wrapped as drawn).
// Only what is drawn above the topmost cover counts: a full-screen panel that is mostly
// opaque (a pause panel, an end screen) hides what lies below and takes its taps.
std::vector<std::string> screenFaults(engine::Runtime& runtime);

// A control lying wholly on a larger one drawn under it (a look field, a tap-anywhere
// area) does not count as overlapping it: it takes the taps on it, the field those around.
//
// The window's edges a control keeps off, in window pixels: a phone's safe-area insets
// (its rounded corners, its notch), none on a desktop.
using SafeArea = engine::SafeAreaInsets;

// What a finger finds wrong with the controls it can see now, one line each: a control
// that runs out of the window's safe area (one spanning it one way may reach the window's
// edges that way), one smaller than minPixels across either way,
// two closer than gapPixels (window pixels; a control lying on a field is not measured
// against it).
std::vector<std::string> tapTargetFaults(engine::Runtime& runtime, float minPixels, float gapPixels,
                                         SafeArea inset = {});

// Only the texts that run out of their labels, of whatever is on the screen now.
std::vector<std::string> textFaultsNow(engine::Runtime& runtime);

// The texts and controls shown now (above the topmost cover) whose rectangles overlap
// `area` (canvas reference units), by object name.
std::vector<std::string> shownOver(engine::Runtime& runtime, const engine::Rect& area);

// The controls a player can see and tap on the screen now, by object name.
std::vector<std::string> shownControls(engine::Runtime& runtime);

}  // namespace meta_test

// Layout and input of the simulated ad network's full-screen overlay, shared by the
// renderer (which draws it over everything) and the window loop (which routes a click
// or Escape to it before the game sees it). Rects are window pixels, top-left origin.
#pragma once

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/rect_transform.h"

namespace engine {

class AdNetwork;
struct AdOverlayTexts;

// The close button in the top-right corner, scaled with the window's height (48 px at least).
Rect adCloseButtonPixels(glm::vec2 screen);
// The caption under the title: a countdown while seconds are left, else an invitation to close.
std::string adCountdownText(float secondsLeft, bool video, const AdOverlayTexts& texts);
// When an overlay is showing and the click lands on its close button, closes it.
// Returns whether the overlay took the click (any click while showing is taken, so
// the game under it never receives one).
bool adOverlayClick(AdNetwork* ads, glm::vec2 screenPosition, glm::vec2 screen);
// Closes the overlay from a key (Escape, the gamepad's Back); true when one was showing.
bool adOverlayClose(AdNetwork* ads);

}  // namespace engine

// The ending (build index 4): the good ending, or the bad one after more than 12
// deaths, and a button back to the menu that also counts towards the review request
// (so the menu after the first ending asks for a review once).
//
// Named objects: "EndingCanvas" > "HappyEnd", "BadEnd" (each with a title and a text),
//   "EndingMenuButton"; "EndingSystems" (ENDcheker, otzyv).
#pragma once

#include "engine/core/fwd.h"

namespace scenes {

void buildEndingScene(engine::Scene& scene);

}  // namespace scenes

// Build indices of the scenes the game's code loads by number. The village and rooms
// nights have no fixed index: the menu buttons and trigger volumes carry theirs as settings.
#pragma once

namespace meta::scene {
inline constexpr int menu = 0;
inline constexpr int office = 1;  // the office night for saved levels above 1
inline constexpr int customNight = 2;
inline constexpr int firstLevel = 3;  // the office night that starts level 1
inline constexpr int ending = 4;
}  // namespace meta::scene

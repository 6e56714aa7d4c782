// Build indices of the scenes the game's code loads by number; scenes/scene_table.cpp
// registers a builder under each. The village and rooms nights are reached through
// the indices the menu buttons and trigger volumes carry as settings.
#pragma once

namespace meta::scene {
inline constexpr int menu = 0;
inline constexpr int office = 1;  // the office night for saved levels above 1
inline constexpr int customNight = 2;
inline constexpr int firstLevel = 3;  // the office night that starts level 1
inline constexpr int ending = 4;
// The village night: the index the menu's village button carries (villageNightScene in
// assets/settings/game.json); a test holds the two equal.
inline constexpr int villageNight = 5;
// The rooms night: the index the menu's rooms button carries (roomsNightScene in the same
// file); a test holds the two equal.
inline constexpr int roomsNight = 6;
inline constexpr int testArena = 90;  // a tool scene for the third-person hero; the menu does not open it
}  // namespace meta::scene

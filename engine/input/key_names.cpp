/*
 * Finds a key's display name by using its enum value as an index into a fixed table.
 */
#include "engine/input/key_names.h"

#include <iterator>

namespace engine {
namespace {

// In the order of the Key enum, from Key::Unknown to just before Key::Count.
constexpr std::string_view kNames[] = {
    "?",          "A",        "B",     "C",      "D",      "E",         "F",        "G",           "H",
    "I",          "J",        "K",     "L",      "M",      "N",         "O",        "P",           "Q",
    "R",          "S",        "T",     "U",      "V",      "W",         "X",        "Y",           "Z",
    "0",          "1",        "2",     "3",      "4",      "5",         "6",        "7",           "8",
    "9",          "Space",    "Enter", "Esc",    "Tab",    "Backspace", "Shift",    "Right Shift", "Ctrl",
    "Right Ctrl", "Up",       "Down",  "Left",   "Right",  "F1",        "F2",       "F3",          "F4",
    "F5",         "F6",       "F7",    "F8",     "F9",     "F10",       "F11",      "F12",         "Pad A",
    "Pad B",      "Pad X",    "Pad Y", "Pad LB", "Pad RB", "Pad Start", "Pad Back", "Pad Up",      "Pad Down",
    "Pad Left",   "Pad Right"};
// Catches a missing or extra name but not two swapped ones, so a key added mid-enum needs its name
// at the same position here.
static_assert(std::size(kNames) == static_cast<std::size_t>(Key::Count), "one name per key, in enum order");

}  // namespace

std::string_view keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    // Key::Count and larger values fall back to the first entry instead of reading past the table.
    // The views refer to string literals, so callers may keep them.
    return i < std::size(kNames) ? kNames[i] : kNames[0];
}

}  // namespace engine

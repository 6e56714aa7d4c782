// The soak: every scene played for a given game time by a random player (every kind
// of input, random_player.h), with the game's invariants checked every frame and at
// every scene change:
//   - at most one death counted per visit of a scene;
//   - every fill (bar, meter, timer) within 0..1, the office's power never below 0 (a
//     video adds 30 with no cap) and the village's and rooms' energy within 0..maximum;
//   - after a scene change no object of the old scene is left (each reference to one
//     reads empty) and no routine runs for an owner that is not in the new scene;
//   - no singleton of a night left pointing at anything once its scene is gone;
//   - every later load of a scene holds as many live objects and components as its
//     second load did, and the heap just after the first scene's load grows by no more
//     than a margin from the second round to the end (measured once more then, by the
//     allocator the build runs on: tools/soak/heap/heap_in_use.h).
// The game changes scenes by itself too (a night ends, a menu button is tapped);
// after each scene's time the soak loads the next one of the list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace soak {

struct SoakSettings {
    double secondsPerScene = 180.0;  // game time (frames times the step) in each scene per round
    int rounds = 2;                  // memory and object counts are compared between rounds
    std::uint64_t seed = 1;
    std::vector<int> scenes;  // empty: every scene of the table
    float dt = 1.f / 60.f;
    // Called once the runtime is set up, before the first scene (tests add scenes here).
    std::function<void(engine::Runtime&)> setUp;
};

struct SoakReport {
    long long frames = 0;
    int sceneLoads = 0;
    std::vector<std::string> failures;  // the first few, each naming the invariant and the scene
    long long failureCount = 0;
    // Bytes just after the first scene's load as the second round began and after the
    // last round; 0 with fewer than two rounds.
    std::size_t heapAtSecondRound = 0, heapAtEnd = 0;
    bool ok() const { return failureCount == 0; }
    std::string summary() const;
};

SoakReport runSoak(const SoakSettings& settings);

}  // namespace soak

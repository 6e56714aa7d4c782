// What a run may be asked for from outside the game: the ranges the command line's
// flags and a replay file's lines are both checked against, so that a replay can hold
// nothing a command line could not ask for.
#pragma once

namespace engine {

// Build indices of scenes (the scene table holds fewer; a missing one is refused later).
inline constexpr int kMaxSceneIndex = 99;
// Frames of one run: about 19 days at 60 frames a second, far beyond any night.
inline constexpr long long kMaxRunFrames = 100000000;
// Seconds one frame may last: a fixed step from 0.001 s; a window's frames, which
// may be shorter (even 0) and are cut to 0.25 s, stay within the same top.
inline constexpr float kMinFixedStep = 0.001f;
inline constexpr float kMaxFrameSeconds = 0.5f;

}  // namespace engine

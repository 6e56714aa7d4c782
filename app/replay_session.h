// What --record and --replay add to a run of the game (engine/replay/ holds the file,
// the recorder and the player).
//
// Recording: from before the start-up hooks and the first scene, the seed, the first
// scene, the language, the controls, the store's values and every frame's input go
// into memory; at the end (or when the window's save key asks) they are written with
// the last night end seen and the store's values then. A replay therefore holds the
// whole session from its start, so it plays back exactly.
//
// Playing back: the run is set up from the file (seed, scene, language, controls, an
// in-memory store holding the recorded values: the player's own save is never
// touched), each frame gets the recorded input and length, and when the frames run
// out the end and the stored values are compared with the recorded ones.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/night_report.h"
#include "engine/replay/replay_file.h"
#include "engine/replay/replay_player.h"
#include "engine/replay/replay_recorder.h"

namespace app {

// The first "replay-N.replay" in folder that does not exist yet.
std::filesystem::path nextReplayFile(const std::filesystem::path& folder);

class ReplaySession {
  public:
    // Reads --replay's file; false after printing the one line that says why it is refused.
    bool load(const std::filesystem::path& file);
    const engine::ReplayFile* replay() const { return replay_ ? &*replay_ : nullptr; }

    // Starts recording; settings holds the seed, scene, language and controls.
    void record(engine::Runtime& runtime, engine::ReplayFile settings);
    bool recording() const { return recorder_ != nullptr; }
    // The language the run resolved to (the stored or the system's), kept in the file
    // so a playback on another machine reads the same texts.
    void setLanguage(std::string lang) { lang_ = std::move(lang); }
    // Writes what was recorded so far; false with error set when it cannot.
    bool save(const std::filesystem::path& file, std::string& error) const;

    // Keeps the night ends for the recording and the check (call once, before the first scene).
    void watch(engine::Runtime& runtime);
    // The player of the loaded replay (made on first call, for the runtime set up from it).
    engine::ReplayPlayer& player(engine::Runtime& runtime);

    // At the end of a playback: compares the end and the stored values with the
    // recorded ones, prints the verdict; 0 when they match, 1 when not.
    int checkPlayback(engine::Runtime& runtime) const;

  private:
    std::string lang_;
    std::optional<engine::ReplayFile> replay_;
    std::unique_ptr<engine::ReplayPlayer> player_;
    std::unique_ptr<engine::ReplayRecorder> recorder_;
    std::shared_ptr<std::optional<engine::ReplayEnd>> lastEnd_ =
        std::make_shared<std::optional<engine::ReplayEnd>>();
};

}  // namespace app

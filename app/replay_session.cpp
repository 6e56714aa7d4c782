/*
 * Handles both sides of a replay: writing a recorded run and judging a played-back one. The night
 * ends that watch collects feed both: save stores the latest in the file, and checkPlayback
 * compares it with the recorded one. A playback needs load, then player, then the run itself,
 * before the check has anything to compare.
 */
#include "app/replay_session.h"

#include <cstdio>

#include "engine/core/runtime.h"
#include "engine/store/store.h"

namespace app {

std::filesystem::path nextReplayFile(const std::filesystem::path& folder) {
    for (int n = 1;; ++n) {
        std::filesystem::path file = folder / ("replay-" + std::to_string(n) + ".replay");
        std::error_code ec;
        // With replay-1 and replay-3 present this gives replay-2. A failed check also returns
        // false, so an error ends the loop instead of spinning it.
        if (!std::filesystem::exists(file, ec)) return file;
    }
}

bool ReplaySession::load(const std::filesystem::path& file) {
    std::string error;
    replay_ = engine::loadReplay(file, error);
    if (!replay_) std::fprintf(stderr, "%s\n", error.c_str());
    return replay_.has_value();
}

void ReplaySession::record(engine::Runtime& runtime, engine::ReplayFile settings) {
    recorder_ = std::make_unique<engine::ReplayRecorder>(runtime, std::move(settings));
}

bool ReplaySession::save(const std::filesystem::path& file, std::string& error) const {
    if (!recorder_) {
        error = "replay " + file.string() + ": nothing was recorded";
        return false;
    }
    engine::ReplayFile replay = recorder_->recording(*lastEnd_);
    if (replay.lang.empty()) replay.lang = lang_;
    return engine::saveReplay(file, replay, error);
}

void ReplaySession::watch(engine::Runtime& runtime) {
    // The hook holds the shared slot, not this, so it stays valid if the session goes before the
    // runtime. Each end overwrites the one before.
    auto last = lastEnd_;
    watchNightEnds(runtime, [last](const NightEnd& end) {
        *last = engine::ReplayEnd{end.scene, end.frame, end.reason};
    });
}

engine::ReplayPlayer& ReplaySession::player(engine::Runtime& runtime) {
    // Dereferences replay_, so load must have succeeded first; later calls return the same player
    // and ignore their runtime.
    if (!player_) player_ = std::make_unique<engine::ReplayPlayer>(runtime, *replay_);
    return *player_;
}

int ReplaySession::checkPlayback(engine::Runtime& runtime) const {
    if (!replay_ || !player_) return 0;
    auto text = [](const std::optional<engine::ReplayEnd>& e) {
        if (!e) return std::string("no night end");
        return "scene " + std::to_string(e->scene) + " " + e->reason + " at frame " +
               std::to_string(e->frame);
    };
    std::string differs;
    // Only the first difference is told, and an unfinished run comes first because its end and
    // stored values may differ merely from stopping early.
    if (!player_->finished())
        differs = "the game stopped after " + std::to_string(player_->frame()) + " of " +
                  std::to_string(player_->frames()) + " frames";
    else if (*lastEnd_ != replay_->end)
        differs = "it ended with " + text(*lastEnd_) + ", the recording with " + text(replay_->end);
    else if (const engine::Store* store = runtime.services().find<engine::Store>();
             store && store->values() != replay_->storeAtEnd)
        differs = "the stored values differ from the recorded ones";
    if (!differs.empty()) {
        std::printf("replay differs: %s\n", differs.c_str());
        return 1;
    }
    std::printf("replay matches: %s, %lld frames, the same stored values\n", text(replay_->end).c_str(),
                player_->frames());
    return 0;
}

}  // namespace app

// One whole night played headless on a fixed step, from loading the shipped scene to
// leaving it, with an in-memory store: what the balance lab runs on every core and
// its benchmark measures. Everything it touches belongs to one Runtime made for the
// night, so nights run on separate threads side by side.
#pragma once

#include <cstdint>
#include <string>

#include "tools/players/player_model.h"

namespace players {

struct NightSetup {
    int scene = 1;  // build index (1 office, 2 custom, 3 first night, 5 village, 6 rooms)
    int night = 1;  // the stored level, or the custom night on scene 2; unused on 5 and 6
    PlayerModel player = PlayerModel::Idle;
    std::uint64_t seed = 1;
    float dt = 1.f / 60.f;
    double limitSeconds = 3600.0;  // a night that runs longer ends as "timeout"
};

struct NightResult {
    // "won", "died" (office), "lost" (6 AM came first), "left" (the scene changed
    // otherwise), "timeout"
    std::string outcome;
    std::string cause;        // of a death or loss (scenes/shared/night_outcome.h); empty otherwise
    double endSeconds = 0.0;  // scaled seconds from the night's start to the win or death
    double powerLeft = 0.0;   // 0..1 of the night's power (or energy) when it ended
    int deaths = 0;           // deaths counted in the store by the end
    long long frames = 0;
};

// False with a log line when the scene is not a night this runner knows.
bool isPlayableNight(int scene);
// Whether the night's rules change with its number (the office nights); the village
// and rooms nights are the same every time.
bool hasNightNumbers(int scene);
NightResult playNight(const NightSetup& setup);

}  // namespace players

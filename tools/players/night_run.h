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
    int scene = 1;  // build index in the scene table (1 office, 2 custom, 3 first night)
    int night = 1;  // the stored level, or the custom night on scene 2
    PlayerModel player = PlayerModel::Idle;
    std::uint64_t seed = 1;
    float dt = 1.f / 60.f;
    double limitSeconds = 3600.0;  // a night that runs longer ends as "timeout"
};

struct NightResult {
    std::string outcome;      // "won", "died", "left" (the scene changed otherwise), "timeout"
    std::string cause;        // of a death (office_night/night_watch.h); empty otherwise
    double endSeconds = 0.0;  // scaled seconds from the night's start to the win or death
    double powerLeft = 0.0;   // 0..1 of the night's power (or energy) when it ended
    int deaths = 0;           // deaths counted in the store by the end
    long long frames = 0;
};

// False with a log line when the scene is not a night this runner knows.
bool isPlayableNight(int scene);
NightResult playNight(const NightSetup& setup);

}  // namespace players

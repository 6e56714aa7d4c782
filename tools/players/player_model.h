// The balance lab's kinds of player, by name, for each night:
//   "idle" does nothing;
//   "rules" follows the rules of the night (the whole-night tests' players: the office's
//     rule follower, the village hero who raids a house and hits the guard at the lamp,
//     the walker who crosses the eight rooms and wins at the door);
//   "sloppy" does the same carelessly: in the office late to visitors and forgetting the
//     music box now and then; in the village late to the guard at the lamp and to the
//     toilet's taps; in the rooms tapping 4 to 10 times a second and letting the door
//     slam on its first 0 to 2 attempts.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "scenes/scene_table.h"
#include "tools/players/night_player.h"
#include "tools/players/rooms_walker.h"

namespace engine {
class Scene;
}

namespace players {

enum class PlayerModel { Idle, Rules, Sloppy };

const char* toString(PlayerModel model);
std::optional<PlayerModel> parsePlayerModel(std::string_view name);

// The sloppy walker's options for a night, drawn from its seed.
RoomsWalkerOptions sloppyRoomsWalker(std::uint64_t seed);

// A player of that model for a scene of that kind, built once the scene is loaded;
// seed drives its own slips. A kind the model has no player for gets the idle one.
std::unique_ptr<NightPlayer> makePlayer(PlayerModel model, scenes::SceneKind kind, engine::Scene& scene,
                                        std::uint64_t seed);

}  // namespace players

// The balance lab's and the soak's kinds of player, by name: "idle" does nothing,
// "rules" follows the rules of the night (the whole-night tests' player), "sloppy"
// follows them late and forgets the music box now and then.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "scenes/scene_table.h"
#include "tools/players/night_player.h"

namespace engine {
class Scene;
}

namespace players {

enum class PlayerModel { Idle, Rules, Sloppy };

const char* toString(PlayerModel model);
std::optional<PlayerModel> parsePlayerModel(std::string_view name);

// A player of that model for a scene of that kind, built once the scene is loaded;
// seed drives its own slips. A kind the model has no player for gets the idle one.
std::unique_ptr<NightPlayer> makePlayer(PlayerModel model, scenes::SceneKind kind, engine::Scene& scene,
                                        std::uint64_t seed);

}  // namespace players

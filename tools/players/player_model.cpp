#include "tools/players/player_model.h"

#include "tools/players/office_rules_player.h"

namespace players {

const char* toString(PlayerModel model) {
    switch (model) {
        case PlayerModel::Idle:
            return "idle";
        case PlayerModel::Rules:
            return "rules";
        case PlayerModel::Sloppy:
            return "sloppy";
    }
    return "?";
}

std::optional<PlayerModel> parsePlayerModel(std::string_view name) {
    for (PlayerModel m : {PlayerModel::Idle, PlayerModel::Rules, PlayerModel::Sloppy})
        if (name == toString(m)) return m;
    return std::nullopt;
}

std::unique_ptr<NightPlayer> makePlayer(PlayerModel model, scenes::SceneKind kind, engine::Scene& scene,
                                        std::uint64_t seed) {
    if (model == PlayerModel::Idle || kind != scenes::SceneKind::OfficeNight)
        return std::make_unique<IdlePlayer>();
    const OfficeHabits habits = model == PlayerModel::Sloppy ? kSloppyHabits : OfficeHabits{};
    return std::make_unique<OfficeRulesPlayer>(scene, false, habits, seed);
}

}  // namespace players

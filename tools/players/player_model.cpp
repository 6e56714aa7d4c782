/*
 * Turns a model's name into a value and a value into a working player. parsePlayerModel() compares
 * against toString(), so one spelling serves both directions, and makePlayer() pairs the model
 * with the scene's kind, handing the sloppy players their own habits or options.
 */
#include "tools/players/player_model.h"

#include <random>

#include "engine/core/scene.h"
#include "tools/players/office_rules_player.h"
#include "tools/players/rooms_walker.h"
#include "tools/players/village_hero_player.h"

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
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

std::optional<PlayerModel> parsePlayerModel(std::string_view name) {
    // A new model must join this list as well as toString(), or its name will not parse; the match
    // is exact, case included.
    for (PlayerModel m : {PlayerModel::Idle, PlayerModel::Rules, PlayerModel::Sloppy})
        if (name == toString(m)) return m;
    return std::nullopt;
}

RoomsWalkerOptions sloppyRoomsWalker(std::uint64_t seed) {
    std::mt19937_64 slips(seed);
    RoomsWalkerOptions o;
    // Both draws share one generator, so swapping their order would change the walker a given seed
    // produces. The remainder by 3 below gives 0, 1 or 2 idle attempts.
    o.tapsPerSecond = std::uniform_real_distribution<float>(4.f, 10.f)(slips);
    o.failedAttempts = static_cast<int>(slips() % 3);
    return o;
}

std::unique_ptr<NightPlayer> makePlayer(PlayerModel model, scenes::SceneKind kind, engine::Scene& scene,
                                        std::uint64_t seed) {
    if (model == PlayerModel::Idle) return std::make_unique<IdlePlayer>();
    const bool sloppy = model == PlayerModel::Sloppy;
    switch (kind) {
        case scenes::SceneKind::OfficeNight:
            return std::make_unique<OfficeRulesPlayer>(scene, false, sloppy ? kSloppyHabits : OfficeHabits{},
                                                       seed);
        case scenes::SceneKind::VillageNight:
            return std::make_unique<VillageHeroPlayer>(
                scene, VillageHeroOptions{.habits = sloppy ? kSloppyVillageHabits : VillageHabits{}, .seed = seed});
        case scenes::SceneKind::RoomsNight:
            return std::make_unique<RoomsWalker>(scene.runtime(),
                                                 sloppy ? sloppyRoomsWalker(seed) : RoomsWalkerOptions{});
        default:
            return std::make_unique<IdlePlayer>();
    }
}

}  // namespace players

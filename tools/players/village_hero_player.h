// A scripted hero for the village night, for the benchmark and tools: called once
// before every frame, it steers the hero with the movement stick (relative to the
// follow camera, as a player's thumb would), raids one house on the way (tapping as fast
// as the frames allow if the guard is home), then walks to the square in front of the
// lamp, waits there and presses the attack button whenever it shows. When a cucumber
// sends the hero to the toilet it taps his way off (ToiletTapper) and walks back from the
// outhouse round the houses. It works the scene's own buttons and stick; everything it
// needs is found once when it is made.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "tools/players/night_player.h"
#include "tools/players/toilet_tapper.h"

namespace engine {
class Button;
class PlayerInput;
class Scene;
}  // namespace engine
namespace village {
class HouseRaidChallenge;
}

namespace players {

class VillageHeroPlayer : public NightPlayer {
  public:
    // raidHouse: the house whose door it walks into first; -1 skips the raid.
    explicit VillageHeroPlayer(engine::Scene& scene, int raidHouse = 5);
    void step() override;

    int hits() const { return hits_; }
    int toiletVisits() const { return toiletVisits_; }
    bool raided() const { return raided_; }

  private:
    enum class Goal { Raid, InRaid, BackFromToilet, Lamp, Wait };
    // Stick towards a point on the ground; returns whether it is within reach.
    bool steerTowards(glm::vec3 target, float reach);

    engine::Ref<engine::Object> hero_, camera_;
    engine::Ref<engine::PlayerInput> input_;
    engine::Ref<engine::Button> attack_, tap_;
    engine::Ref<village::HouseRaidChallenge> raid_;
    glm::vec3 door_{0.f};
    glm::vec3 lampSpot_{0.f, 0.f, 5.f};
    ToiletTapper toilet_;
    bool wasOnToilet_ = false;
    Goal goal_ = Goal::Raid;
    int hits_ = 0;
    int toiletVisits_ = 0;
    bool raided_ = false;
};

}  // namespace players

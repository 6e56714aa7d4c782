// A scripted hero for the village night, for the benchmark and tools: called once
// before every frame, it steers the hero with the movement stick (relative to the
// follow camera, as a player's thumb would), raids one house on the way (tapping as fast
// as the frames allow if the guard is home), then walks to the square in front of the
// lamp, waits there and presses the attack button whenever it shows. When a cucumber
// sends the hero to the toilet it taps his way off (ToiletTapper) and walks back from the
// outhouse round the houses. It works the scene's own buttons and stick; everything it
// needs is found once when it is made.
//
// Habits make it sloppy: it sees the attack button some seconds late (the guard stands
// at the lamp only so long) and starts tapping on the toilet late. With throughInput it
// works the game through Input alone (the stick's axes, the F key of the desktop
// tables), as a person at a keyboard does, so a replay records everything it did. With
// throughTouch it plays by fingers alone: a thumb on the joystick, taps on the attack,
// raid and toilet buttons; a replay then holds only touches.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <random>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "tools/players/input_stick.h"
#include "tools/players/night_player.h"
#include "tools/players/toilet_tapper.h"
#include "tools/players/touch_thumb.h"

namespace engine {
class Button;
class PlayerInput;
class Runtime;
class Scene;
}  // namespace engine
namespace village {
class HouseRaidChallenge;
}

namespace players {

// Seconds of delay, each drawn anew from its range (equal ends: always that long).
struct VillageHabits {
    float attackLateMin = 0.f, attackLateMax = 0.f;  // after the attack button shows
    float toiletLateMin = 0.f, toiletLateMax = 0.f;  // on the toilet before the first tap
};
// The balance lab's sloppy hero: the guard stands 9 s at the lamp, so a hero 2 to 14 s
// late misses him about one time in three.
inline constexpr VillageHabits kSloppyVillageHabits{2.f, 14.f, 1.f, 5.f};

struct VillageHeroOptions {
    int raidHouse = 5;  // the house whose door it walks into first; -1 skips the raid
    VillageHabits habits{};
    std::uint64_t seed = 1;  // of its slips
    bool throughInput = false;
    bool throughTouch = false;
};

class VillageHeroPlayer : public NightPlayer {
  public:
    explicit VillageHeroPlayer(engine::Scene& scene, VillageHeroOptions options = {});
    void step() override;

    // Presses of the attack button (that hit, when not through input).
    int hits() const { return hits_; }
    int toiletVisits() const { return toiletVisits_; }
    bool raided() const { return raided_; }

  private:
    enum class Goal { Raid, InRaid, BackFromToilet, Lamp, Wait };
    // Stick towards a point on the ground; returns whether it is within reach.
    bool steerTowards(glm::vec3 target, float reach);
    void setMove(glm::vec2 move);
    void press(engine::Button& button);
    // Whether a delay drawn from [min, max] when `shown` went true has passed.
    bool seenAfter(bool shown, bool& wasShown, double& seenAt, float min, float max);
    double now() const;

    engine::Runtime& runtime_;
    VillageHeroOptions options_;
    std::mt19937_64 slips_;
    InputStick stick_;
    TouchThumb thumb_;
    engine::Ref<engine::OnScreenJoystick> joystick_;
    bool attackShown_ = false;
    double attackSeenAt_ = 0.0, toiletSeenAt_ = 0.0;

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

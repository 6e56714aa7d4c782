// A player who follows the office night's rules, for whole-night tests, the balance
// lab and the benchmark. Called once before every frame, it acts the way a careful
// player would: keeps the monitor up, hides (monitor down, right door shut) while the
// roaming enemy is at the doors, drives Gena off with the right light, winds the music
// box before it runs low, feeds the enemy pies and water when it is on a camera, keeps
// the kitchen working (shaping, baking, chopping, water) and pushes the enemy back with
// a cucumber when it gets close. It presses the scene's buttons where the interface
// has them and calls the kitchen's operations directly, as the kitchen view would.
//
// Habits make it a worse player: it sees a visitor (the enemy at the doors, Gena at
// the window) only some time after it came, and now and then forgets the music box
// for a while. The default habits are perfect; the sloppy ones are the balance lab's
// "sloppy" model. Its own generator (seeded by the caller) decides the slips, so the
// game's random numbers are the same as with a careful player.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/random.h"
#include "tools/players/night_player.h"

namespace engine {
class Scene;
}
namespace office {
class CCTV;
class DoorManager;
class HideControl;
class Pirozhok;
class TimerShkatulka;
}  // namespace office

namespace players {

struct OfficeHabits {
    // Scaled seconds between a visitor's arrival and the player reacting, drawn anew
    // for each visit from [min, max]; 0 reacts in the same frame.
    float reactionMin = 0.f;
    float reactionMax = 0.f;
    // Chance that, when the music box wants winding, the player forgets it, and for
    // how many scaled seconds ([min, max]).
    float forgetMusicBoxChance = 0.f;
    float forgetMin = 0.f;
    float forgetMax = 0.f;
};

// The balance lab's sloppy player: late by 1 to 5 s, and one time in three the music
// box slips its mind for 60 to 150 s.
inline constexpr OfficeHabits kSloppyHabits{.reactionMin = 1.f,
                                            .reactionMax = 5.f,
                                            .forgetMusicBoxChance = 0.35f,
                                            .forgetMin = 60.f,
                                            .forgetMax = 150.f};

class OfficeRulesPlayer : public NightPlayer {
  public:
    // With useCucumber the player also pushes the enemy back with cucumbers when it is
    // two cameras from the doors (which keeps it from ever reaching them).
    explicit OfficeRulesPlayer(engine::Scene& scene, bool useCucumber = false, OfficeHabits habits = {},
                               std::uint64_t seed = 1);

    void step() override;

  private:
    template <class T>
    T* component(const char* name) const;
    bool click(const std::string& name);
    void takeCover(office::CCTV& m);
    void watch(office::CCTV& m, office::Pirozhok& k);
    void kitchen(office::Pirozhok& k);
    // Whether a visitor that is there now has been noticed (after the reaction time).
    bool noticed(bool present, bool& wasPresent, double& noticeAt);
    bool remembersMusicBox(bool wantsWinding);

    office::TimerShkatulka& box();
    double now() const;

    engine::Scene& scene_;
    bool useCucumber_ = false;
    OfficeHabits habits_;
    engine::Random random_;
    office::HideControl* hide_ = nullptr;
    office::DoorManager* rightLight_ = nullptr;
    office::DoorManager* rightDoor_ = nullptr;
    double openClicked_ = -100.0;
    double closeClicked_ = -100.0;
    bool enemyWas_ = false, genaWas_ = false, boxWanted_ = false;
    double enemyNoticeAt_ = 0.0, genaNoticeAt_ = 0.0, boxForgottenUntil_ = -1.0;
};

}  // namespace players

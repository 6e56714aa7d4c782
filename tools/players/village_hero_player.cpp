/*
 * Drives the hero through a small state machine: raid a house, walk to the lamp, wait there and
 * attack, with a detour after a toilet visit. Each step serves the toilet first and reaches the
 * goals only when the hero is off it. Goals steer through steerTowards and setMove and press
 * buttons through press, so the choice between touch, input and direct control stays in those last
 * two. The habits' delays all pass through seenAfter.
 */
#include "tools/players/village_hero_player.h"

#include <string>

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/player_input.h"
#include "engine/ui/button.h"
#include "village_night/house_raid_challenge.h"

namespace players {

namespace {
constexpr glm::vec3 kPastTheHouses{-21.f, 0.f, 4.f};

template <class T>
engine::Ref<T> componentOf(engine::Scene& scene, const std::string& name) {
    engine::Object* o = scene.findByName(name);
    return o ? engine::Ref<T>(o->getComponent<T>()) : engine::Ref<T>();
}
}  // namespace

VillageHeroPlayer::VillageHeroPlayer(engine::Scene& scene, VillageHeroOptions options)
    : runtime_(scene.runtime()),
      options_(options),
      slips_(options.seed),
      toilet_(scene, options.throughInput, options.throughTouch) {
    const int raidHouse = options.raidHouse;
    hero_ = scene.findByName("Hero");
    camera_ = scene.findByName("Main Camera");
    input_ = componentOf<engine::PlayerInput>(scene, "Hero");
    // Through input the hero's own component reads the stick's axes, as in play.
    if (engine::PlayerInput* in = input_.get(); in && !options.throughInput && !options.throughTouch)
        in->readDevices = false;
    joystick_ = componentOf<engine::OnScreenJoystick>(scene, "Joystick");
    attack_ = componentOf<engine::Button>(scene, "AttackButton");
    tap_ = componentOf<engine::Button>(scene, "TapButton");
    raid_ = componentOf<village::HouseRaidChallenge>(scene, "VillageSystems");
    // raidHouse 5 looks up "House5Entry"; a negative number or a missing entry skips the raid and
    // starts with the walk to the lamp.
    engine::Object* entry = scene.findByName("House" + std::to_string(raidHouse) + "Entry");
    if (raidHouse < 0 || !entry)
        goal_ = Goal::Lamp;
    else
        door_ = entry->transform().position();
}

double VillageHeroPlayer::now() const {
    return runtime_.time().time();
}

void VillageHeroPlayer::setMove(glm::vec2 move) {
    if (options_.throughTouch) {
        if (joystick_) thumb_.set(runtime_, *joystick_, move);
    } else if (options_.throughInput)
        stick_.set(runtime_, move);
    else if (engine::PlayerInput* in = input_.get())
        in->move = move;
}

// Through input, F: the village's key tables give it to the attack, raid and toilet taps.
void VillageHeroPlayer::press(engine::Button& button) {
    if (options_.throughTouch) {
        tapControl(runtime_, button.object());
        if (&button == attack_.get()) ++hits_;
    } else if (options_.throughInput) {
        engine::Input::of(runtime_).tapKey(engine::Key::F);
        if (&button == attack_.get()) ++hits_;
    } else if (button.click() && &button == attack_.get()) {
        ++hits_;
    }
}

// The delay is drawn once, on the step where shown turns true, and kept in seenAt until shown
// turns false. With a range of 2 to 14, a button first seen at 100 s and a draw of 5, the result
// is false until 105 s and true from then on. Equal ends use min without drawing from slips_, so
// they leave the later random delays unchanged.
bool VillageHeroPlayer::seenAfter(bool shown, bool& wasShown, double& seenAt, float min, float max) {
    if (!shown) {
        wasShown = false;
        return false;
    }
    if (!wasShown) {
        wasShown = true;
        seenAt = now() + (max > min ? std::uniform_real_distribution<double>(min, max)(slips_) : min);
    }
    return now() >= seenAt;
}

bool VillageHeroPlayer::steerTowards(glm::vec3 target, float reach) {
    engine::PlayerInput* in = input_.get();
    engine::Object* hero = hero_.get();
    engine::Object* camera = camera_.get();
    // A missing part reports arrival, so the walking goals move on instead of waiting for good.
    if (!in || !hero || !camera) return true;
    glm::vec3 d = target - hero->transform().position();
    d.y = 0.f;
    if (glm::dot(d, d) <= reach * reach) {
        setMove({0.f, 0.f});
        return true;
    }
    d = glm::normalize(d);
    glm::vec3 f = camera->transform().forward(), r = camera->transform().right();
    // The camera's tilt is dropped and the axes are made unit length again, so looking down at the
    // hero does not weaken the push. A target straight ahead of the camera gives (0, 1).
    f.y = r.y = 0.f;
    f = glm::normalize(f);
    r = glm::normalize(r);
    setMove({glm::dot(d, r), glm::dot(d, f)});
    return false;
}

void VillageHeroPlayer::step() {
    if (toilet_.onToilet()) {
        // Counted before seenAfter below sets wasOnToilet_, so one visit counts once however many
        // steps it lasts.
        if (!wasOnToilet_) ++toiletVisits_;
        setMove({0.f, 0.f});
        if (seenAfter(true, wasOnToilet_, toiletSeenAt_, options_.habits.toiletLateMin,
                      options_.habits.toiletLateMax))
            toilet_.step();
        return;
    }
    if (wasOnToilet_) {
        wasOnToilet_ = false;
        // Only the lamp goals need the way round the houses; a raid goal is kept and carries on
        // where it was.
        if (goal_ == Goal::Lamp || goal_ == Goal::Wait) goal_ = Goal::BackFromToilet;
    }
    village::HouseRaidChallenge* raid = raid_.get();
    switch (goal_) {
        case Goal::Raid:
            // The result is ignored: reaching the door is not enough, and the goal changes only
            // when the challenge becomes active.
            steerTowards(door_, 0.1f);
            if (raid && raid->IsActive()) {
                raided_ = true;
                goal_ = Goal::InRaid;
            }
            break;
        case Goal::InRaid:
            if (engine::Button* tap = tap_.get(); tap && tap->object().activeInHierarchy()) press(*tap);
            if (!raid || !raid->IsActive()) goal_ = Goal::Lamp;
            break;
        case Goal::BackFromToilet:
            // From the outhouse, west of the houses, round house 0 to the square.
            if (steerTowards(kPastTheHouses, 0.8f)) goal_ = Goal::Lamp;
            break;
        case Goal::Lamp:
            // Arriving has already centred the stick, so Wait needs no movement of its own.
            if (steerTowards(lampSpot_, 0.6f)) goal_ = Goal::Wait;
            break;
        case Goal::Wait:
            // attackShown_ changes only in this goal, so a button already showing when the hero
            // first arrives starts its delay then. Once the delay is over, the button is pressed
            // on every step while it shows.
            if (engine::Button* attack = attack_.get();
                attack && seenAfter(attack->object().activeInHierarchy(), attackShown_, attackSeenAt_,
                                    options_.habits.attackLateMin, options_.habits.attackLateMax))
                press(*attack);
            break;
    }
}

}  // namespace players

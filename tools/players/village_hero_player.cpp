#include "tools/players/village_hero_player.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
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

VillageHeroPlayer::VillageHeroPlayer(engine::Scene& scene, int raidHouse) : toilet_(scene) {
    hero_ = scene.findByName("Hero");
    camera_ = scene.findByName("Main Camera");
    input_ = componentOf<engine::PlayerInput>(scene, "Hero");
    if (engine::PlayerInput* in = input_.get()) in->readDevices = false;
    attack_ = componentOf<engine::Button>(scene, "AttackButton");
    tap_ = componentOf<engine::Button>(scene, "TapButton");
    raid_ = componentOf<village::HouseRaidChallenge>(scene, "VillageSystems");
    engine::Object* entry = scene.findByName("House" + std::to_string(raidHouse) + "Entry");
    if (raidHouse < 0 || !entry)
        goal_ = Goal::Lamp;
    else
        door_ = entry->transform().position();
}

bool VillageHeroPlayer::steerTowards(glm::vec3 target, float reach) {
    engine::PlayerInput* in = input_.get();
    engine::Object* hero = hero_.get();
    engine::Object* camera = camera_.get();
    if (!in || !hero || !camera) return true;
    glm::vec3 d = target - hero->transform().position();
    d.y = 0.f;
    if (glm::dot(d, d) <= reach * reach) {
        in->move = {0.f, 0.f};
        return true;
    }
    d = glm::normalize(d);
    glm::vec3 f = camera->transform().forward(), r = camera->transform().right();
    f.y = r.y = 0.f;
    f = glm::normalize(f);
    r = glm::normalize(r);
    in->move = {glm::dot(d, r), glm::dot(d, f)};
    return false;
}

void VillageHeroPlayer::step() {
    if (toilet_.onToilet()) {
        if (!wasOnToilet_) ++toiletVisits_;
        wasOnToilet_ = true;
        if (engine::PlayerInput* in = input_.get()) in->move = {0.f, 0.f};
        toilet_.step();
        return;
    }
    if (wasOnToilet_) {
        wasOnToilet_ = false;
        if (goal_ == Goal::Lamp || goal_ == Goal::Wait) goal_ = Goal::BackFromToilet;
    }
    village::HouseRaidChallenge* raid = raid_.get();
    switch (goal_) {
        case Goal::Raid:
            steerTowards(door_, 0.1f);
            if (raid && raid->IsActive()) {
                raided_ = true;
                goal_ = Goal::InRaid;
            }
            break;
        case Goal::InRaid:
            if (engine::Button* tap = tap_.get(); tap && tap->object().activeInHierarchy()) tap->click();
            if (!raid || !raid->IsActive()) goal_ = Goal::Lamp;
            break;
        case Goal::BackFromToilet:
            // From the outhouse, west of the houses, round house 0 to the square.
            if (steerTowards(kPastTheHouses, 0.8f)) goal_ = Goal::Lamp;
            break;
        case Goal::Lamp:
            if (steerTowards(lampSpot_, 0.6f)) goal_ = Goal::Wait;
            break;
        case Goal::Wait:
            if (engine::Button* attack = attack_.get(); attack && attack->object().activeInHierarchy())
                if (attack->click()) ++hits_;
            break;
    }
}

}  // namespace players

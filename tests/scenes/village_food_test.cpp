// The shipped village night's food hazards: the turrets on posts and walls along the
// paths, the meters on screen, the toilet wired to its view, and a whole night on the
// fixed-step harness with a hero who stands where four turrets see him and taps his
// way off the toilet: he is hit, knocked down, vomits, goes to the toilet and comes
// back, and the night still ends at 6 AM by its own rules.
#include "scenes/village/village_food.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/character_controller.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "food_hazards/cucumber_toilet_challenge.h"
#include "food_hazards/pie_camera_turret.h"
#include "food_hazards/pie_damage_trigger.h"
#include "food_hazards/player_pie_damage.h"
#include "meta/scene_indices.h"
#include "rooms_night/room_transition_fade.h"
#include "scenes/scene_table.h"
#include "tools/players/toilet_tapper.h"
#include "engine/input/player_input.h"
#include "village_night/arcade_camera.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/third_person_controller.h"
#include "village_night/village_night_manager.h"

namespace {

class VillageFood : public testing::Test {
  public:
    static constexpr float kDt = 1.f / 60.f;
    engine::Runtime runtime{{.seed = 3}};

    void SetUp() override {
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        engine::SimulatedAdNetwork::install(runtime, {.videoSeconds = 1.f, .interstitialSeconds = 0.5f});
        scenes::registerAllScenes(runtime);
        engine::runStartupHooks(runtime);
        runtime.loadSceneNow(meta::scene::villageNight);
    }
    engine::Scene& scene() { return runtime.scene(); }
    engine::Object& find(const std::string& name) {
        engine::Object* o = scene().findByName(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    food::PlayerPieDamage& meters() { return *find("Hero").getComponent<food::PlayerPieDamage>(); }
    food::CucumberToiletChallenge& toilet() {
        return *find("ToiletChallenge").getComponent<food::CucumberToiletChallenge>();
    }
    village::ThirdPersonController& hero() {
        return *find("Hero").getComponent<village::ThirdPersonController>();
    }
    void putHero(glm::vec3 at) {
        auto* mover = find("Hero").getComponent<engine::CharacterController>();
        mover->setEnabled(false);
        find("Hero").transform().setPosition(at);
        mover->setEnabled(true);
    }
};

TEST_F(VillageFood, TurretsStandAlongThePathsAndTheMetersAndToiletAreWired) {
    const auto turrets = scene().findAll<food::PieCameraTurret>();
    ASSERT_EQ(turrets.size(), static_cast<std::size_t>(scenes::village_parts::kVillageTurrets));
    for (const food::PieCameraTurret* t : turrets) {
        const glm::vec3 at = t->object().transform().position();
        EXPECT_LT(glm::length(glm::vec2(at.x, at.z)), 31.f) << t->object().name() << " inside the fence";
        EXPECT_TRUE(t->greenObservationLight && t->redWarningLight && t->firePoint);
        EXPECT_EQ(t->projectileOptions.size(), 3u);
        EXPECT_TRUE(t->projectileOptions[2].prefab.isCucumber());
    }
    food::PlayerPieDamage& m = meters();
    EXPECT_FALSE(m.loseWhenFull);
    EXPECT_TRUE(m.progressFillImage && m.progressFillImage->object().isDescendantOf(find("GameplayUI")));
    EXPECT_TRUE(m.thirstFillImage && m.thirstFillImage->object().isDescendantOf(find("GameplayUI")));
    EXPECT_EQ(m.toiletChallenge.get(), &toilet());
    EXPECT_EQ(m.hungryPhrases.size(), 3u);
    EXPECT_FLOAT_EQ(hero().RunSpeed, m.maximumMoveSpeed);
    EXPECT_FALSE(find("ToiletMode").activeSelf());
    EXPECT_TRUE(toilet().transitionFade);
    // The view's tap button taps the challenge.
    ASSERT_TRUE(m.TryStartToilet());
    ASSERT_TRUE([&] {
        for (int i = 0; i < 120 && toilet().transitioning(); ++i) runtime.frame(kDt);
        return !toilet().transitioning();
    }());
    EXPECT_TRUE(find("ToiletMode").activeSelf());
    EXPECT_FALSE(find("GameplayUI").activeInHierarchy());
    EXPECT_FALSE(find("Main Camera").activeSelf());
    toilet().missedTapProgressPenalty = 0.f;
    toilet().progressPerSuccessfulTap = 1.f;
    toilet().movingSlider->anchoredPosition.x = toilet().hitZone->anchoredPosition.x;
    EXPECT_TRUE(find("ToiletTapButton").getComponent<engine::Button>()->click());
    EXPECT_FLOAT_EQ(toilet().Progress(), 1.f);
}

// Between the south paths, in sight of four turrets (two of them throw bursts).
constexpr glm::vec3 kPost{-5.f, 0.02f, -10.f};

TEST_F(VillageFood, AWholeNightUnderFireWithTheToiletStillEndsAtSix) {
    engine::log::setMinimumLevel(engine::log::Level::Error);
    putHero(kPost);
    players::ToiletTapper tapper(scene());
    int pies = 0, falls = 0, vomits = 0, toilets = 0, returns = 0;
    bool wasFallen = false, wasVomiting = false, wasOnToilet = false;
    float lastSatiety = 0.f, lastThirst = 0.f;
    const glm::vec3 returnPoint = find("ToiletReturnPoint").transform().position();
    village::VillageNightManager& night = *village::VillageNightManager::Instance();
    for (int frame = 0; frame < 7 * 60 * 60 && !night.HasEnded(); ++frame) {
        tapper.step();
        runtime.frame(kDt);
        food::PlayerPieDamage& m = meters();
        pies += m.CurrentDamage() > lastSatiety + 1.f || m.CurrentThirst() > lastThirst + 1.f;
        lastSatiety = m.CurrentDamage();
        lastThirst = m.CurrentThirst();
        falls += hero().IsFallen() && !wasFallen;
        vomits += hero().IsVomiting() && !wasVomiting;
        toilets += tapper.onToilet() && !wasOnToilet;
        if (wasOnToilet && !tapper.onToilet()) {
            ++returns;
            EXPECT_LT(glm::distance(find("Hero").transform().position(), returnPoint), 0.2f);
            EXPECT_FALSE(hero().GameplayControlLocked());
            EXPECT_TRUE(find("Main Camera").activeSelf());
            putHero(kPost);  // and he walks back
        }
        wasFallen = hero().IsFallen();
        wasVomiting = hero().IsVomiting();
        wasOnToilet = tapper.onToilet();
    }
    EXPECT_TRUE(night.HasEnded());
    EXPECT_FALSE(night.HasWon());  // nobody hit the guard: 6 AM loses
    EXPECT_TRUE(find("LoseScreen").activeInHierarchy());
    EXPECT_GT(pies, 20);
    EXPECT_GT(falls, 0);
    EXPECT_GT(vomits, 0);
    EXPECT_GT(toilets, 0);
    EXPECT_EQ(returns, toilets - (tapper.onToilet() ? 1 : 0));
    EXPECT_GT(tapper.taps(), 0);
    RecordProperty("pies", pies);
    RecordProperty("toilets", toilets);
}

// A hero in a house raid is out of play: the turret that sees that house's door holds
// its fire and food already in flight changes nothing, so no fall, vomit or toilet takes
// the controls the raid holds, and the raid alone gives them back.
TEST_F(VillageFood, AHeroInAHouseRaidIsOutOfTheTurretsReach) {
    auto& raid = *find("VillageSystems").getComponent<village::HouseRaidChallenge>();
    raid.chanceAtFullEnergy = raid.chanceAtLowEnergy = raid.chanceAtZeroEnergy = 1.f;  // the longest raid
    meters().fallChance = 1.f;  // any pie that lands knocks him down
    runtime.run(30, kDt);
    putHero(find("House0Entry").transform().position() + glm::vec3(0.f, 0.02f, 0.f));
    bool started = false, unlocked = false, fed = false;
    for (int frame = 0; frame < 20 * 60 && !(started && !raid.IsActive()); ++frame) {
        runtime.frame(kDt);
        if (!raid.IsActive()) continue;
        started = true;
        unlocked = unlocked || !hero().GameplayControlLocked();
        fed = fed || meters().CurrentDamage() > 0.f || meters().CurrentThirst() > 0.f || toilet().IsActive();
    }
    ASSERT_TRUE(started);
    EXPECT_FALSE(raid.IsActive()) << "the raid ended";
    EXPECT_FALSE(unlocked) << "the raid held the controls to its end";
    EXPECT_FALSE(fed);
}

// Back from the toilet the follow camera takes its place behind the hero, nothing
// pulling it in (the hut is not behind him), and keeps it when he walks on.
TEST_F(VillageFood, OffTheToiletTheCameraStandsInItsPlaceBehindTheHero) {
    runtime.run(30, kDt);
    ASSERT_TRUE(meters().TryStartToilet());
    players::ToiletTapper tapper(scene());
    for (int frame = 0; frame < 60 * 60 && !toilet().IsActive(); ++frame) runtime.frame(kDt);
    for (int frame = 0; frame < 60 * 60 && toilet().IsActive(); ++frame) {
        tapper.step();
        runtime.frame(kDt);
    }
    ASSERT_FALSE(toilet().IsActive());
    auto& follow = *find("Main Camera").getComponent<village::ArcadeCamera>();
    auto& stick = *find("Hero").getComponent<engine::PlayerInput>();
    stick.readDevices = false;
    for (bool walking : {false, true}) {
        stick.move = {0.f, walking ? 1.f : 0.f};
        runtime.run(walking ? 60 : 2 * 60, kDt);
        const glm::vec3 camera = find("Main Camera").transform().position();
        const glm::vec3 at = find("Hero").transform().position();
        EXPECT_LT(glm::distance(camera, follow.unshakenPosition()), 0.01f)
            << (walking ? "walking" : "standing") << ": pulled in towards his back";
        if (!walking) {  // running, the camera trails a little behind its framing
            EXPECT_NEAR(glm::length(glm::vec2(camera.x - at.x, camera.z - at.z)), 5.5f, 0.05f);
        }
    }
}

// One challenge at a time: a hero on the toilet who is carried into a house's entry
// starts no raid and spends nothing, and when he is off the toilet the play view and
// his controls are back for good.
TEST_F(VillageFood, AHouseEntryWhileOnTheToiletStartsNoRaid) {
    auto& raid = *find("VillageSystems").getComponent<village::HouseRaidChallenge>();
    village::VillageNightManager& night = *village::VillageNightManager::Instance();
    runtime.run(30, kDt);
    ASSERT_TRUE(meters().TryStartToilet());
    runtime.run(60, kDt);
    ASSERT_TRUE(find("ToiletMode").activeSelf());
    const float energy = night.CurrentEnergy();
    putHero(find("House0Entry").transform().position() + glm::vec3(0.f, 0.02f, 0.f));
    runtime.run(30, kDt);
    EXPECT_FALSE(raid.IsActive());
    EXPECT_GT(night.CurrentEnergy(), energy - 1.f) << "no visit paid (the drain takes 0.5 % in 5 s)";

    players::ToiletTapper tapper(scene());
    for (int frame = 0; frame < 60 * 60 && tapper.onToilet(); ++frame) {
        tapper.step();
        runtime.frame(kDt);
        ASSERT_FALSE(raid.IsActive());
    }
    ASSERT_FALSE(toilet().IsActive());
    runtime.run(10 * 60, kDt);
    EXPECT_TRUE(find("Main Camera").activeSelf());
    EXPECT_TRUE(find("GameplayUI").activeSelf());
    EXPECT_FALSE(hero().GameplayControlLocked());
}

// The night's end takes the hero off the toilet at once (the challenge runs on real time
// and would go on under the end screen, its taps live and its exit bringing the play UI
// back over it), and the end screen stands alone.
TEST_F(VillageFood, TheNightsEndTakesTheHeroOffTheToilet) {
    runtime.run(30, kDt);
    ASSERT_TRUE(meters().TryStartToilet());
    runtime.run(60, kDt);
    ASSERT_TRUE(find("ToiletMode").activeSelf());
    village::VillageNightManager& night = *village::VillageNightManager::Instance();
    night.nightDuration = 1.f;  // 6 AM on the next frame
    runtime.frame(kDt);
    ASSERT_TRUE(night.HasEnded());
    EXPECT_FALSE(toilet().IsActive());
    EXPECT_FALSE(find("ToiletMode").activeSelf());
    EXPECT_FALSE(find("ToiletTapButton").activeInHierarchy());
    runtime.run(5 * 60, kDt);  // real time runs on under the end screen
    EXPECT_TRUE(find("LoseScreen").activeInHierarchy());
    EXPECT_FALSE(find("GameplayUI").activeSelf());
    EXPECT_TRUE(hero().GameplayControlLocked());
}

}  // namespace

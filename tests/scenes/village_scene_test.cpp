// The shipped village night, whole nights on the fixed-step harness with fixed seeds: an
// idle hero loses at 6 AM, a scripted hero wins by three hits at the lamp (under the
// turrets' fire, tapping his way off the toilet when a cucumber sends him there), each raid
// outcome puts the hero back on the square with the visit paid once, and the end
// screens lead back to the menu with time running.
#include "scenes/village/village_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/player_input.h"
#include "engine/physics/character_controller.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "meta/game_settings.h"
#include "meta/scene_indices.h"
#include "scenes/scene_table.h"
#include "tools/players/toilet_tapper.h"
#include "village_night/gena_window_event.h"
#include "village_night/house_raid_challenge.h"
#include "village_night/third_person_controller.h"
#include "village_night/village_night_manager.h"

namespace {

using village::RaidState;

class VillageNight {
  public:
    static constexpr float kDt = 1.f / 60.f;

    explicit VillageNight(std::uint64_t seed) : runtime({.seed = seed}) {
        runtime.services().provide(std::shared_ptr<engine::Store>(engine::Store::openInMemory()));
        ads =
            &engine::SimulatedAdNetwork::install(runtime, {.videoSeconds = 1.f, .interstitialSeconds = 0.5f});
        scenes::registerAllScenes(runtime);
        runtime.loadSceneNow(meta::scene::villageNight);
        input().readDevices = false;
    }
    engine::Object& find(const std::string& name) {
        engine::Object* o = runtime.scene().findByName(name);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool active(const std::string& name) { return find(name).activeInHierarchy(); }
    bool click(const std::string& name) { return find(name).getComponent<engine::Button>()->click(); }
    std::string text(const std::string& name) { return find(name).getComponent<engine::Text>()->text; }
    village::VillageNightManager& night() { return *village::VillageNightManager::Instance(); }
    village::HouseRaidChallenge& raid() {
        return *find("VillageSystems").getComponent<village::HouseRaidChallenge>();
    }
    village::ThirdPersonController& hero() { return *village::ThirdPersonController::Instance(); }
    engine::PlayerInput& input() { return *find("Hero").getComponent<engine::PlayerInput>(); }
    glm::vec3 heroAt() { return find("Hero").transform().position(); }
    void runSeconds(double s) { runtime.run(static_cast<int>(s / kDt + 0.5), kDt); }
    // Frames until done() holds, at most limit seconds; returns whether it held.
    bool runUntil(const std::function<bool()>& done, double limit) {
        for (int i = 0, n = static_cast<int>(limit / kDt); i < n; ++i) {
            if (done()) return true;
            runtime.frame(kDt);
        }
        return done();
    }
    // As if the hero had walked there: the mover is off while he is put down.
    void putHero(glm::vec3 at) {
        auto* mover = find("Hero").getComponent<engine::CharacterController>();
        mover->setEnabled(false);
        find("Hero").transform().setPosition(at);
        mover->setEnabled(true);
    }
    bool atAReturnPoint() {
        for (int i = 0; i < 3; ++i)
            if (glm::length(heroAt() - find("ReturnPoint" + std::to_string(i)).transform().position()) < 0.1f)
                return true;
        return false;
    }

    engine::Runtime runtime;
    engine::SimulatedAdNetwork* ads = nullptr;
};

TEST(VillageScene, TheMenusVillageButtonCarriesTheVillagesIndex) {
    engine::Runtime runtime;
    EXPECT_EQ(meta::GameSettings::of(runtime).villageNightScene, meta::scene::villageNight);
    const scenes::SceneEntry* entry = scenes::sceneEntry(meta::scene::villageNight);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->kind, scenes::SceneKind::VillageNight);
}

TEST(VillageScene, TheMenusVillageButtonOpensTheVillage) {
    VillageNight v(2);
    v.runtime.loadSceneNow(meta::scene::menu);
    v.runSeconds(0.2);
    ASSERT_TRUE(v.click("VillageNightButton"));
    v.runtime.frame(VillageNight::kDt);
    EXPECT_EQ(v.runtime.activeSceneIndex(), meta::scene::villageNight);
    EXPECT_NE(village::VillageNightManager::Instance(), nullptr);
}

TEST(VillageScene, AnIdleHeroLosesAtSixAfterExactlyTheNightsSecondsWithOneInterstitialAtThree) {
    VillageNight v(21);
    EXPECT_EQ(v.text("ClockLabel"), "12 AM");
    EXPECT_EQ(v.text("EnergyPercent"), "100%");
    EXPECT_EQ(v.text("HitCounter"), "0/3");
    const int nightFrames = static_cast<int>(std::lround(v.night().nightDuration / VillageNight::kDt));
    v.runtime.run(nightFrames / 2 - 1, VillageNight::kDt);
    EXPECT_EQ(v.ads->interstitialsShown(), 0);
    EXPECT_EQ(v.text("ClockLabel"), "2 AM");
    v.runtime.run(2, VillageNight::kDt);
    EXPECT_EQ(v.ads->interstitialsShown(), 1) << "asked for as the clock first shows 3 AM";
    EXPECT_EQ(v.text("ClockLabel"), "3 AM");
    v.runtime.run(nightFrames - (nightFrames / 2 + 1) - 1, VillageNight::kDt);
    EXPECT_FALSE(v.night().HasEnded()) << "one frame before the night's seconds are up";
    v.runtime.frame(VillageNight::kDt);
    EXPECT_TRUE(v.night().HasEnded());
    EXPECT_FALSE(v.night().HasWon());
    EXPECT_EQ(v.text("ClockLabel"), "6 AM");
    EXPECT_TRUE(v.active("LoseScreen"));
    EXPECT_FALSE(v.active("GameplayUI"));
    EXPECT_EQ(v.runtime.time().timeScale(), 0.f);
    EXPECT_LT(v.night().CurrentEnergy(), 100.f) << "the drain and the guard's trips cost energy";
    v.runSeconds(5);
    EXPECT_EQ(v.ads->interstitialsShown(), 1);
    EXPECT_TRUE(v.click("LoseMenuButton"));
    v.runtime.frame(VillageNight::kDt);
    EXPECT_EQ(v.runtime.activeSceneIndex(), meta::scene::menu);
    EXPECT_EQ(v.runtime.time().timeScale(), 1.f);
}

TEST(VillageScene, AHeroWhoWaitsAtTheLampAndHitsEachTimeWinsByThreeHits) {
    for (std::uint64_t seed : {3u, 8u}) {
        VillageNight v(seed);
        // Up the square towards the lamp; the camera looks the way the hero faces.
        v.input().move = {0.f, 1.f};
        v.runSeconds(1.9);
        v.input().move = {0.f, 0.f};
        v.runSeconds(0.2);
        ASSERT_GT(v.heroAt().z, 2.5f) << "inside the attack zone";
        ASSERT_LT(v.heroAt().z, 7.5f);
        const glm::vec3 post = v.heroAt();
        // The turrets by the square pelt him: a cucumber sends him to the toilet, which he
        // taps his way off, and he comes back to the lamp from the outhouse.
        players::ToiletTapper toilet(v.runtime.scene());
        bool wasOnToilet = false;
        int hits = 0;
        const bool won = v.runUntil(
            [&] {
                toilet.step();
                if (wasOnToilet && !toilet.onToilet()) v.putHero(post);
                wasOnToilet = toilet.onToilet();
                if (v.active("AttackButton") && v.click("AttackButton")) ++hits;
                return v.night().HasEnded();
            },
            359.0);
        ASSERT_TRUE(won) << "seed " << seed;
        EXPECT_TRUE(v.night().HasWon());
        EXPECT_EQ(hits, 3);
        EXPECT_EQ(v.text("HitCounter"), "3/3");
        EXPECT_EQ(v.text("HintText"), "GUARD CAUGHT!");
        EXPECT_TRUE(v.active("WinScreen"));
        EXPECT_FALSE(v.active("LoseScreen"));
        EXPECT_FALSE(v.active("PauseButton"));
        EXPECT_EQ(v.runtime.time().timeScale(), 0.f);
        EXPECT_TRUE(v.click("WinMenuButton"));
        v.runtime.frame(VillageNight::kDt);
        EXPECT_EQ(v.runtime.activeSceneIndex(), meta::scene::menu);
        EXPECT_EQ(v.runtime.time().timeScale(), 1.f);
    }
}

// The hero's controls (the attack button) go while he is down or vomiting and come back
// as he gets up: a hero on the ground cannot hit the guard at the lamp.
TEST(VillageScene, AHeroOnTheGroundCannotHitTheGuard) {
    VillageNight v(3);
    v.putHero(v.find("GuardAttackZone").transform().position() + glm::vec3(0.f, 0.02f, 0.f));
    ASSERT_TRUE(v.runUntil([&] { return v.active("AttackButton"); }, 60.0)) << "the guard came to the lamp";
    ASSERT_TRUE(v.hero().StartPieFall());
    v.runtime.frame(VillageNight::kDt);
    EXPECT_FALSE(v.active("AttackButton"));
    EXPECT_FALSE(v.click("AttackButton"));
    EXPECT_EQ(v.text("HitCounter"), "0/3");
    ASSERT_TRUE(v.runUntil([&] { return !v.hero().IsFallen(); }, 5.0));
    v.runtime.frame(VillageNight::kDt);
    // Up after 2 s of the guard's 9 s at the lamp.
    ASSERT_TRUE(v.find("VillageSystems").getComponent<village::GenaWindowEvent>()->CanAttackGuard());
    EXPECT_TRUE(v.active("AttackButton")) << "back on his feet";
    EXPECT_TRUE(v.click("AttackButton"));
    EXPECT_EQ(v.text("HitCounter"), "1/3");
}

struct Outcome {
    const char* name;
    float chance;
    bool tap;
    RaidState cutscene;
    const char* cutsceneObject;
};
class VillageRaid : public testing::TestWithParam<Outcome> {};

TEST_P(VillageRaid, EndsWithTheHeroOnTheSquareAndTheVisitPaidOnce) {
    const Outcome c = GetParam();
    VillageNight v(5);
    // Only the visit costs energy here.
    v.night().energyLossPerTickPercent = 0.f;
    v.find("VillageSystems").getComponent<village::GenaWindowEvent>()->consumeEnergyWhenLampUsed = false;
    auto& raid = v.raid();
    raid.chanceAtFullEnergy = raid.chanceAtLowEnergy = raid.chanceAtZeroEnergy = c.chance;
    v.runSeconds(0.5);
    const float before = v.night().CurrentEnergy();
    // Walk in at house 5's door: the raid uses that house's room.
    v.putHero(v.find("House5Entry").transform().position() + glm::vec3(0.f, 0.02f, 0.f));
    ASSERT_TRUE(v.runUntil([&] { return raid.IsActive(); }, 1.0));
    EXPECT_FALSE(v.active("Main Camera"));
    EXPECT_FALSE(v.active("GameplayUI"));
    EXPECT_TRUE(v.hero().GameplayControlLocked());
    if (c.chance > 0.f) {
        EXPECT_TRUE(v.active("House5Interior")) << "this house's own room";
        EXPECT_TRUE(v.active("House5RaidCamera"));
        EXPECT_FALSE(v.active("House0Interior"));
        EXPECT_TRUE(v.active("TapButton"));
    }
    if (c.tap)
        for (int i = 0; i < 40 && raid.State() == RaidState::Tapping; ++i) {
            EXPECT_TRUE(v.click("TapButton"));
            v.runtime.frame(VillageNight::kDt);
        }
    ASSERT_TRUE(v.runUntil([&] { return raid.State() == c.cutscene; }, 12.0)) << c.name;
    EXPECT_TRUE(v.active(c.cutsceneObject));
    ASSERT_TRUE(v.runUntil([&] { return !raid.IsActive(); }, 6.0)) << c.name;
    EXPECT_TRUE(v.atAReturnPoint());
    EXPECT_FALSE(v.hero().GameplayControlLocked());
    EXPECT_TRUE(v.active("Main Camera"));
    EXPECT_TRUE(v.active("GameplayUI"));
    EXPECT_FALSE(v.active("House5Interior"));
    EXPECT_FALSE(v.active(c.cutsceneObject));
    const float spent = before - v.night().CurrentEnergy();
    EXPECT_GE(spent, 3.f);
    EXPECT_LE(spent, 7.f);
    v.runSeconds(3);
    EXPECT_EQ(before - v.night().CurrentEnergy(), spent) << "paid once";
    EXPECT_FALSE(raid.IsActive()) << "the return point is clear of every door";
}
// The play view's pause button goes with the play view while a house is raided: the raid's
// own pauses the night (the tapping waits) and its resume carries on with the raid.
TEST(VillageScene, ARaidCanBePausedAndResumed) {
    VillageNight v(5);
    auto& raid = v.raid();
    raid.chanceAtFullEnergy = raid.chanceAtLowEnergy = raid.chanceAtZeroEnergy = 1.f;
    v.runSeconds(0.5);
    v.putHero(v.find("House5Entry").transform().position() + glm::vec3(0.f, 0.02f, 0.f));
    ASSERT_TRUE(v.runUntil([&] { return raid.State() == RaidState::Tapping; }, 2.0));
    EXPECT_FALSE(v.active("PauseButton"));
    ASSERT_TRUE(v.click("RaidPauseButton"));
    v.runtime.frame(VillageNight::kDt);
    EXPECT_TRUE(v.active("PausePanel"));
    EXPECT_EQ(v.runtime.time().timeScale(), 0.f);
    v.runSeconds(20);
    EXPECT_EQ(raid.State(), RaidState::Tapping) << "the tapping waits under the pause";
    ASSERT_TRUE(v.click("PauseResumeButton"));
    v.runtime.frame(VillageNight::kDt);
    EXPECT_FALSE(v.active("PausePanel"));
    EXPECT_EQ(v.runtime.time().timeScale(), 1.f);
    EXPECT_TRUE(v.click("TapButton"));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, VillageRaid,
    testing::Values(Outcome{"empty_house", 0.f, false, RaidState::EmptyHouseCutscene, "EmptyHouseCutscene"},
                    Outcome{"caught", 1.f, true, RaidState::GuardCaughtCutscene, "GuardCaughtCutscene"},
                    Outcome{"escaped", 1.f, false, RaidState::GuardEscapeCutscene, "GuardEscapeCutscene"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

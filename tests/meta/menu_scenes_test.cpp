// The menu, ending and custom-night scenes as built for the game, driven headlessly
// through their buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/open_url.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "localization/localization.h"
#include "meta/saved_keys.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "scenes/custom_night_scene.h"
#include "scenes/ending_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/office_scene.h"

namespace {

constexpr float kDt = 1.f / 60.f;

// The game's scenes on a runtime whose store is a file in a fresh temporary folder,
// so a test can close the game and start it again on the same save.
class Game {
public:
    explicit Game(const std::filesystem::path& saveFile) {
        store_ = std::shared_ptr<engine::Store>(engine::Store::openFile(saveFile));
        runtime.services().provide(store_);
        ads = &engine::SimulatedAdNetwork::install(runtime, {.videoSeconds = 1.f, .interstitialSeconds = 0.5f});
        scenes::registerMenuScene(runtime);
        scenes::registerOfficeScenes(runtime);
        scenes::registerCustomNightScene(runtime);
        scenes::registerEndingScene(runtime);
        engine::setUrlOpener({});
    }
    void start(int scene = 0) {
        runtime.loadSceneNow(scene);
        runSeconds(0.2);
    }
    void runSeconds(double s) { runtime.run(static_cast<int>(s / kDt + 0.5), kDt); }
    engine::Object& find(const std::string& name) {
        engine::Object* o = runtime.scene().findByName(name);
        if (!o) ADD_FAILURE() << "no object " << name;
        return *o;
    }
    bool click(const std::string& name) {
        auto* b = find(name).getComponent<engine::Button>();
        return b && b->click();
    }
    std::string text(const std::string& name) { return find(name).getComponent<engine::Text>()->text; }
    std::string caption(const std::string& button) { return text(button + "Caption"); }
    bool active(const std::string& name) { return find(name).activeInHierarchy(); }
    engine::Store& store() { return *store_; }

    engine::Runtime runtime{{.seed = 3}};
    engine::SimulatedAdNetwork* ads = nullptr;

private:
    std::shared_ptr<engine::Store> store_;
};

class MenuScenes : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("menu_scenes_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        localization::Localization::setLanguageOverride(localization::Language::English);
    }
    void TearDown() override {
        localization::Localization::setLanguageOverride(std::nullopt);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path saveFile() const { return dir_ / "progress.db"; }
    std::filesystem::path dir_;
};

TEST_F(MenuScenes, NewGameWinTheFirstNightBuyASkinAndFindItAllAfterARestart) {
    localization::Localization::setLanguageOverride(std::nullopt);
    {
        Game game(saveFile());
        game.start();
        EXPECT_TRUE(game.active("MenuRoot"));
        ASSERT_TRUE(game.click("SettingsButton"));
        ASSERT_TRUE(game.click("EnglishButton"));
        ASSERT_TRUE(game.click("SettingsBack"));
        EXPECT_EQ(game.text("LevelLabel"), "1");
        EXPECT_EQ(game.caption("NewGameButton"), "New game");

        ASSERT_TRUE(game.click("NewGameButton"));
        EXPECT_TRUE(game.active("Newspaper"));
        game.runSeconds(6.1);
        ASSERT_EQ(game.runtime.activeSceneIndex(), 3);
        ASSERT_NE(office::EnergyGG::instance, nullptr);
        office::EnergyGG::instance->am = 5;
        office::EnergyGG::instance->timer_am = office::EnergyGG::instance->speed_am;
        game.runtime.run(1, kDt);
        EXPECT_TRUE(office::EnergyGG::instance->winGame);
        EXPECT_EQ(meta::saved::level(game.store()), 2);
        game.runSeconds(10.5);
        ASSERT_EQ(game.runtime.activeSceneIndex(), 0);
        game.runSeconds(0.2);
        EXPECT_EQ(game.text("LevelLabel"), "2");

        ASSERT_TRUE(game.click("ShopButton"));
        EXPECT_TRUE(game.active("ShopPanel"));
        EXPECT_FALSE(game.active("MainPanel"));
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(game.click("CoinsVideoButton"));
            game.runSeconds(1.3);
        }
        EXPECT_EQ(game.text("CoinsLabel"), "300");
        ASSERT_TRUE(game.click("SkinButton1"));  // buys (250)
        EXPECT_EQ(game.text("CoinsLabel"), "50");
        EXPECT_FALSE(game.active("SkinPrice1"));
        EXPECT_TRUE(game.active("SkinTick0"));
        ASSERT_TRUE(game.click("SkinButton1"));  // selects
        EXPECT_TRUE(game.active("SkinTick1"));
        EXPECT_TRUE(game.active("SkinModel1"));
        ASSERT_TRUE(game.click("ShopBack"));

        ASSERT_TRUE(game.click("SettingsButton"));
        ASSERT_TRUE(game.click("RussianButton"));
        EXPECT_EQ(game.caption("SettingsBack"), "Назад");
    }
    Game game(saveFile());
    game.start();
    EXPECT_EQ(game.text("LevelLabel"), "2");
    EXPECT_EQ(game.caption("NewGameButton"), "Новая игра");
    EXPECT_TRUE(game.find("CustomNight2").getComponent<engine::Button>()->interactable);
    EXPECT_FALSE(game.find("CustomNight3").getComponent<engine::Button>()->interactable);
    EXPECT_EQ(game.text("CoinsLabel"), "50");
    EXPECT_FALSE(game.find("SkinPrice1").activeSelf());
    EXPECT_TRUE(game.find("SkinPrice2").activeSelf());
    EXPECT_TRUE(game.find("SkinTick1").activeSelf());
    EXPECT_FALSE(game.find("SkinTick0").activeSelf());
    EXPECT_TRUE(game.find("SkinModel1").activeSelf());
}

TEST_F(MenuScenes, FreshMenuOpensOnlyTheFirstNightAndShowsThePromotionOncePerRun) {
    Game game(saveFile());
    game.start();
    EXPECT_EQ(game.text("LevelLabel"), "1");
    for (int night = 1; night <= 6; ++night)
        EXPECT_EQ(game.find("CustomNight" + std::to_string(night)).getComponent<engine::Button>()->interactable,
                  night == 1);
    EXPECT_FALSE(game.active("EndlessCaption"));
    EXPECT_EQ(game.text("BonusNightButtonCount"), "0");
    EXPECT_TRUE(game.active("PromotionPopup"));
    engine::clearRecordedUrls();
    ASSERT_TRUE(game.click("PromotionOpenButton"));
    EXPECT_FALSE(game.active("PromotionPopup"));
    ASSERT_EQ(engine::recordedUrls().size(), 1u);
    EXPECT_EQ(engine::recordedUrls()[0].rfind("https://", 0), 0u);

    game.runtime.loadSceneNow(0);
    game.runSeconds(0.2);
    EXPECT_FALSE(game.active("PromotionPopup"));
    // A night that is not in this build: the button refuses quietly (logged).
    engine::log::Capture log;
    game.click("VillageNightButton");
    game.runtime.run(1, kDt);
    EXPECT_EQ(game.runtime.activeSceneIndex(), 0);
}

TEST_F(MenuScenes, CustomNightButtonStoresTheNightAndOpensItsScene) {
    Game game(saveFile());
    meta::saved::setLevel(game.store(), 6);
    game.start();
    EXPECT_TRUE(game.active("EndlessCaption"));
    ASSERT_TRUE(game.click("CustomNightButton"));
    ASSERT_TRUE(game.click("CustomNight6"));
    game.runtime.run(1, kDt);
    EXPECT_EQ(game.runtime.activeSceneIndex(), 2);
    EXPECT_EQ(meta::saved::customNight(game.store()), 6);
    ASSERT_NE(office::CCTV::instance, nullptr);
    EXPECT_TRUE(office::CCTV::instance->customday);
}

TEST_F(MenuScenes, EndingFollowsTheDeathsAndItsMenuButtonLeadsToTheReviewPopup) {
    for (auto [deaths, bad] : {std::pair{12, false}, std::pair{13, true}}) {
        Game game(saveFile());
        meta::saved::setDeathCount(game.store(), deaths);
        meta::saved::setReviewCounter(game.store(), 0);
        game.start(4);
        EXPECT_EQ(game.active("BadEnd"), bad);
        EXPECT_EQ(game.active("HappyEnd"), !bad);
        EXPECT_FALSE(game.text(bad ? "BadEndTitle" : "HappyEndTitle").empty());
        ASSERT_TRUE(game.click("EndingMenuButton"));
        game.runSeconds(0.2);
        ASSERT_EQ(game.runtime.activeSceneIndex(), 0);
        EXPECT_TRUE(game.active("ReviewPopup"));
        EXPECT_FALSE(game.active("MainPanel"));
        EXPECT_FALSE(game.active("PromotionPopup"));
        ASSERT_TRUE(game.click("ReviewLaterButton"));
        EXPECT_TRUE(game.active("MainPanel"));
        EXPECT_EQ(meta::saved::reviewCounter(game.store()), 2);
    }
}

TEST_F(MenuScenes, OfficeRewardsFillTheBarsAndPowerAndThePauseExitRestoresTime) {
    Game game(saveFile());
    game.start(2);
    office::CCTV* cctv = office::CCTV::instance;
    ASSERT_TRUE(cctv && cctv->golod_bar && cctv->zhazh_bar);
    cctv->golod_bar->setFillAmount(0.3f);
    cctv->zhazh_bar->setFillAmount(0.8f);
    ASSERT_TRUE(game.click("RewardFoodButton"));
    game.runSeconds(1.3);
    EXPECT_NEAR(cctv->golod_bar->fillAmount(), 0.8f, 0.02f);
    ASSERT_TRUE(game.click("RewardWaterButton"));
    game.runSeconds(1.3);
    EXPECT_NEAR(cctv->zhazh_bar->fillAmount(), 1.f, 0.02f);
    const int power = office::EnergyGG::instance->power;
    ASSERT_TRUE(game.click("RewardPowerButton"));
    game.runSeconds(1.3);
    EXPECT_GE(office::EnergyGG::instance->power, power + 29);
    EXPECT_FALSE(game.active("RewardPowerButton"));

    ASSERT_TRUE(game.click("PauseButton"));
    EXPECT_EQ(game.runtime.time().timeScale(), 0.f);
    EXPECT_TRUE(game.active("PausePanel"));
    ASSERT_TRUE(game.click("PauseExitButton"));
    game.runtime.run(1, kDt);
    EXPECT_EQ(game.runtime.activeSceneIndex(), 0);
    EXPECT_EQ(game.runtime.time().timeScale(), 1.f);
}

}  // namespace

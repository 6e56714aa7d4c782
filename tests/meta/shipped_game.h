// The game as it ships: every scene of scenes::registerAllScenes on a runtime whose store
// is a file in a fresh temporary folder (so a test can close the game and start it again on
// the same save), the simulated ad network with short overlays, and the address opener
// that only records. Driven headlessly through the scenes' own buttons.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ads/simulated_ad_network.h"
#include "engine/core/runtime.h"
#include "engine/platform/open_url.h"
#include "engine/store/store.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "localization/localization.h"
#include "scenes/scene_table.h"

namespace meta_test {

class ShippedGame {
  public:
    static constexpr float kDt = 1.f / 60.f;
    static constexpr engine::SimulatedAdSettings kShortAds{.videoSeconds = 1.f, .interstitialSeconds = 0.5f};

    explicit ShippedGame(const std::filesystem::path& saveFile, engine::SimulatedAdSettings ads = kShortAds) {
        store_ = std::shared_ptr<engine::Store>(engine::Store::openFile(saveFile));
        runtime.services().provide(store_);
        this->ads = &engine::SimulatedAdNetwork::install(runtime, ads);
        scenes::registerAllScenes(runtime);
        engine::setUrlOpener({});
    }
    // Loads a scene as the app does at start-up and lets it settle (starts, the menu's 0.1 s).
    void start(int scene = 0) {
        runtime.loadSceneNow(scene);
        runSeconds(0.2);
    }
    void runSeconds(double s) { runtime.run(static_cast<int>(s / kDt + 0.5), kDt); }
    engine::Object* tryFind(const std::string& name) { return runtime.scene().findByName(name); }
    engine::Object& find(const std::string& name) {
        engine::Object* o = tryFind(name);
        if (!o) {
            ADD_FAILURE() << "no object " << name << " in scene " << runtime.activeSceneIndex();
            return runtime.scene().createObject("missing " + name);  // keeps the test running
        }
        return *o;
    }
    // As a player's tap: refused when the button is hidden or not interactable.
    bool click(const std::string& name) {
        auto* b = find(name).getComponent<engine::Button>();
        return b && b->click();
    }
    std::string text(const std::string& name) {
        auto* t = find(name).getComponent<engine::Text>();
        return t ? t->text : "<no label>";
    }
    std::string caption(const std::string& button) { return text(button + "Caption"); }
    bool active(const std::string& name) { return find(name).activeInHierarchy(); }
    engine::Store& store() { return *store_; }
    int scene() const { return runtime.activeSceneIndex(); }

    engine::Runtime runtime{{.seed = 3}};
    engine::SimulatedAdNetwork* ads = nullptr;

  private:
    std::shared_ptr<engine::Store> store_;
};

// A fresh save folder per test, English texts unless a test chooses otherwise.
class ShippedGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = std::filesystem::temp_directory_path() /
               ("shipped_game_" + std::to_string(getpid()) + "_" + name);
        std::filesystem::remove_all(dir_);
        localization::Localization::setLanguageOverride(localization::Language::English);
    }
    void TearDown() override {
        localization::Localization::setLanguageOverride(std::nullopt);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path saveFile() const { return dir_ / "progress.db"; }

  private:
    std::filesystem::path dir_;
};

}  // namespace meta_test

/*
 * Adds the reward, pause and translation parts to an office night that is already built. A reward
 * button asks RewardDeal for an ad, and the OfficeLink functions installed here carry a reward on
 * to the bars of CCTV or the power of EnergyGG. The pause button and its panel are tied to
 * pause_menu in the same way, through handles that are tested on every press.
 */
#include "scenes/office_meta.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "localization/localization.h"
#include "localization/pause_menu.h"
#include "localization/text_localization.h"
#include "meta/init_deal.h"
#include "meta/office_link.h"
#include "meta/reward_am.h"
#include "meta/reward_deal.h"
#include "office_night/cctv.h"
#include "office_night/energy_gg.h"
#include "scenes/localized_ui.h"

namespace scenes {

using engine::Object;

namespace {
// The office's own fixed labels, by object name, and their text-table keys.
constexpr std::pair<const char*, const char*> kOfficeLabels[] = {
    {"HourSuffix", "office_am"}, {"WinTitle", "office_win"}, {"DeathTitle", "office_game_over"}};

// The pointer to member chooses which bar to fill, so hunger and thirst share this code. False
// means that nothing was added, either because no monitor exists or because its bar is not set.
bool addToBar(engine::Ref<engine::Image> office::CCTV::*bar, float amount) {
    office::CCTV* cctv = office::CCTV::instance;
    if (!cctv || !(cctv->*bar)) return false;
    engine::Image& image = *(cctv->*bar);
    image.setFillAmount(image.fillAmount() + amount);  // the bar caps itself at full
    return true;
}

// The link is fetched from the runtime, not from the scene, so its functions capture nothing and
// look up the current instance on each call.
void installOfficeLink(engine::Runtime& runtime) {
    meta::OfficeLink& link = meta::OfficeLink::of(runtime);
    link.addHunger = [](float v) { return addToBar(&office::CCTV::golod_bar, v); };
    link.addThirst = [](float v) { return addToBar(&office::CCTV::zhazh_bar, v); };
    link.addPower = [](int v) {
        office::EnergyGG* clock = office::EnergyGG::instance;
        if (!clock) return false;
        clock->power += v;
        // Redraws the power label, which would otherwise still show the old number.
        clock->txtupdate();
        return true;
    };
}
}  // namespace

// Call it after the night's labels exist: they are found by name, and a missing or renamed one is
// skipped silently and stays untranslated.
void addOfficeMeta(engine::Scene& scene) {
    localization::Localization::ensure(scene);
    for (auto [name, key] : kOfficeLabels)
        if (Object* o = scene.findByName(name); o && o->getComponent<engine::Text>() &&
                                                !o->getComponent<localization::TextLocalization>())
            o->addComponent<localization::TextLocalization>(key);
    installOfficeLink(scene.runtime());

    Object& systems = scene.createObject("OfficeMeta");
    systems.addComponent<meta::InitDeal>();
    auto& rewards = systems.addComponent<meta::RewardDeal>();
    auto& pause = systems.addComponent<localization::pause_menu>();

    // Order 5 keeps these buttons below the win and death screens, whose canvas has order 10.
    Object& canvas = makeCanvas(scene, "OfficeMetaCanvas", 5);
    auto rewardButton = [&](const char* name, const char* key, float y, const char* id) -> engine::Button& {
        auto& b = makeLocalizedButton(scene, canvas, name, {{0.f, 0.f}, {230.f, y}, {400.f, 70.f}}, key,
                                      {0.2f, 0.12f, 0.06f, 0.9f});
        // The id is copied into a string because the handler outlives this call.
        b.onClick.add([r = engine::Ref<meta::RewardDeal>(&rewards), reward = std::string(id)] {
            if (r) r->ShowRewardAds(reward);
        });
        return b;
    };
    rewardButton("RewardFoodButton", "reward_food", 250.f, "hungry");
    rewardButton("RewardWaterButton", "reward_water", 165.f, "water");
    auto& powerButton = rewardButton("RewardPowerButton", "reward_power", 80.f, "power");
    auto& power = powerButton.object().addComponent<meta::rewardAm>();
    power.button = powerButton.object();
    // The key must equal the id given to the power button above, or a finished ad never reaches
    // rewardAm.
    rewards.onReward["power"].add([p = engine::Ref<meta::rewardAm>(&power)] {
        if (p) p->onRewardedVideoFinished();
    });

    auto& pauseButton = makeButton(scene, canvas, "PauseButton", {{1.f, 1.f}, {-80.f, -170.f}, {90.f, 90.f}}, "II");
    Object& panel = makeHiddenPanel(scene, canvas, "PausePanel", {0.f, 0.f, 0.f, 0.8f});
    makeLocalizedLabel(scene, panel, "PauseTitle", {{0.5f, 0.5f}, {0.f, 200.f}, {900.f, 130.f}}, "pause_title", 96.f,
                       palette::title);
    auto& resume = makeLocalizedButton(scene, panel, "PauseResumeButton", {{0.5f, 0.5f}, {0.f, 20.f}, {440.f, 96.f}},
                                       "pause_resume");
    auto& exit = makeLocalizedButton(scene, panel, "PauseExitButton", {{0.5f, 0.5f}, {0.f, -110.f}, {440.f, 96.f}},
                                     "pause_exit");
    pause.pause_ui = panel;
    // The three handlers below each hold a copy of this handle, so a press after the component is
    // gone does nothing.
    const engine::Ref<localization::pause_menu> p(&pause);
    pauseButton.onClick.add([p] {
        if (p) p->pause_button();
    });
    resume.onClick.add([p] {
        if (p) p->resume_button();
    });
    exit.onClick.add([p] {
        if (p) p->exit_button();
    });
}

}  // namespace scenes

#include "scenes/office/office_meta.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "localization/fps_cap.h"
#include "localization/localization.h"
#include "localization/pause_menu.h"
#include "localization/quality_sett.h"
#include "localization/text_localization.h"
#include "meta/init_deal.h"
#include "meta/office_link.h"
#include "meta/reward_am.h"
#include "meta/reward_deal.h"
#include "office_night/cctv.h"
#include "office_night/death_scream.h"
#include "office_night/energy_gg.h"
#include "scenes/office/office_guide.h"
#include "scenes/office/office_scene.h"
#include "scenes/shared/ad_overlay_texts.h"
#include "scenes/shared/localized_ui.h"
#include "scenes/shared/ui_builder.h"

namespace scenes {

using engine::Object;

namespace {

// Every fixed text of the office night, by the object that carries the label (a button's
// caption is "<button>Caption"), and its text-table key. Labels that components write
// (hour, power, night number, counts, coins) show numbers and stay as they are; each has
// a caption of its own here that says what it counts.
constexpr std::pair<const char*, const char*> kOfficeLabels[] = {
    {"HourSuffix", "office_am_night"},  // HourSuffixByTime turns it to the morning's
    {"PowerCaption", "office_power"},
    {"HungerCaption", "office_hunger"},
    {"ThirstCaption", "office_thirst"},
    {"PieCountCaption", "office_pie_stock"},
    {"WaterCountCaption", "office_water_stock"},
    {"MoneyCaption", "office_coins"},
    {"BatchCaption", "office_shaped"},
    {"ChoppedCaption", "office_chopped"},
    {"FirewoodCaption", "office_firewood"},
    {"WaterBarCaption", "office_water_bar"},
    {"BakingBarCaption", "office_baking_bar"},
    {"HungerRewardButtonCaption", "office_reward_video"},
    {"MuteCallButtonCaption", "office_mute_call"},
    {"ThirstRewardButtonCaption", "office_reward_video"},
    {"WinTitle", "office_win"},
    {"DeathTitle", "office_game_over"},
    {"DeathCause", "death_by_visit"},  // DeathCauseCaption sets the cause's keys as the screen shows
    {"DeathHint", "hint_visit"},
    {"CamButtonCaption", "office_cameras"},
    {"PirogButtonCaption", "office_pies"},
    {"RubkaButtonCaption", "office_wood"},
    {"HideCaption", "office_hide"},
    {"GenaHint", "office_gena_hint"},
    {"CucumberIcon", "office_cucumber_held"},
    {"PoisonedCaption", "office_poisoned"},
    {"PoisonOverCaption", "office_poison_over"},
    {"FeedPieButtonCaption", "office_feed_pie"},
    {"GiveWaterButtonCaption", "office_water"},
    {"FeedCucumberButtonCaption", "office_cucumber"},
    {"StopShapingButtonCaption", "office_bake"},
    {"BakingCaption", "office_baking"},
    {"BakedCaption", "office_baked"},
    {"HandInButtonCaption", "office_hand_in"},
    {"ShapingHint", "office_shaping_hint"},
    {"BakeHint", "office_bake_hint"},
    {"StopChoppingButtonCaption", "office_stove"},
    {"ChoppingHint", "office_chopping_hint"},
    {"LoadingStoveHint", "office_loading_stove"},
    {"NoFirewoodWarning", "office_no_firewood"},
    {"WaterButtonCaption", "office_water"},
    {"StopWaterButtonCaption", "office_stop"},
    {"DrawingWaterHint", "office_drawing_water"},
    {"WaterStoppedHint", "office_water_drawn"},
    {"CucumberButtonCaption", "office_cucumber"},
    {"CloseTVButtonCaption", "office_close"},
    {"MusicBoxCaption", "office_wind"},
    {"MusicBoxTimerCaption", "office_music_box_bar"},
    {"MusicBoxWarning", "office_music_box_warning"},
};

void localizeOfficeLabels(engine::Scene& scene) {
    auto localizeByName = [&](const std::string& name, std::string key) {
        Object* o = scene.findByName(name);
        if (!o || !o->getComponent<engine::Text>()) {
            engine::log::warn("office texts: no label '", name, "' in this night; key <", key, "> not shown");
            return;
        }
        if (!o->getComponent<localization::TextLocalization>())
            o->addComponent<localization::TextLocalization>(std::move(key));
    };
    for (auto [name, key] : kOfficeLabels) localizeByName(name, key);
    for (int i = 0; i < kOfficeCameras; ++i) {
        localizeByName("CamButton" + std::to_string(i) + "Caption", "office_cam_" + std::to_string(i));
        localizeByName("CamRoomName" + std::to_string(i), "office_room_" + std::to_string(i));
    }
}

// The night number alone says little; "Night" goes before it, and the number moves right
// to make room (same row, same font): the caption ends at x 200 and the number starts at
// 208, as the power's caption and number above them do.
void addNightCaption(engine::Scene& scene) {
    Object* day = scene.findByName("DayLabel");
    Object* parent = day ? day->parent() : nullptr;
    if (!parent) return;
    // The custom night says so ("Custom night 3"); its longer caption pushes the number right.
    // Found in the scene: the monitor's singleton is set only when the scene wakes, after
    // the build.
    const office::CCTV* cctv = scene.findFirst<office::CCTV>();
    const bool custom = cctv && cctv->customday;
    const float captionEnd = custom ? 350.f : 200.f;
    if (auto* rect = day->getComponent<engine::RectTransform>())
        rect->fixed({0.f, 1.f}, {captionEnd + 53.f, -140.f}, {90.f, 60.f});
    if (auto* number = day->getComponent<engine::Text>()) number->align = engine::TextAlign::Left;
    auto& caption = makeLocalizedLabel(scene, *parent, "DayCaption",
                                       {.anchor = {0.f, 1.f},
                                        .position = {(20.f + captionEnd) * 0.5f, -140.f},
                                        .size = {captionEnd - 20.f, 60.f}},
                                       custom ? "office_custom_night" : "office_night");
    caption.align = engine::TextAlign::Right;
}

// Once the night is over for the player (a jumpscare and the death screen, the win, the
// enemy in the dark after a power-out, or the play interface gone) the pause and power
// buttons go: they would show over the jumpscare and the end screens, and a pause there
// has nothing to pause for. The pause menu is switched off with them, so losing the
// window's focus holds time without showing a panel that the end screens would cover.
// Nothing brings them back: every such ending ends the scene.
class NightOverWatch : public engine::Component {
  public:
    engine::Ref<Object> totalCanvas, pauseButton, powerButton;
    engine::Ref<localization::pause_menu> pause;

    void update() override {
        const bool over = nightOver();
        const office::EnergyGG* clock = office::EnergyGG::instance;
        // With the power out nothing restores it, so a power reward has nothing to add to.
        if (powerButton && (over || (clock && clock->no_energy))) powerButton->setActive(false);
        if (!over) return;
        if (pauseButton) pauseButton->setActive(false);
        const bool paused = pause && pause->pause_ui && pause->pause_ui->activeSelf();
        if (pause && !paused) pause->setEnabled(false);
    }

  private:
    bool nightOver() const {
        if (const office::deathScream* d = office::deathScream::instance; d && d->dying()) return true;
        if (const office::EnergyGG* c = office::EnergyGG::instance) {
            if (c->gameWinner || c->winGame) return true;
            if (c->gromdal && c->gromdal->activeSelf()) return true;
        }
        return !totalCanvas || !totalCanvas->activeInHierarchy();
    }
};

bool addToBar(engine::Ref<engine::Image> office::CCTV::*bar, float amount) {
    office::CCTV* cctv = office::CCTV::instance;
    if (!cctv || !(cctv->*bar)) return false;
    engine::Image& image = *(cctv->*bar);
    image.setFillAmount(image.fillAmount() + amount);  // the bar caps itself at full
    return true;
}

void installOfficeLink(engine::Runtime& runtime) {
    meta::OfficeLink& link = meta::OfficeLink::of(runtime);
    link.addHunger = [](float v) { return addToBar(&office::CCTV::golod_bar, v); };
    link.addThirst = [](float v) { return addToBar(&office::CCTV::zhazh_bar, v); };
    link.addPower = [](int v) {
        office::EnergyGG* clock = office::EnergyGG::instance;
        if (!clock) return false;
        clock->power += v;
        clock->txtupdate();
        return true;
    };
}

void askForVideo(engine::Button& button, meta::RewardDeal& rewards, const char* id) {
    button.onClick.add([r = engine::Ref<meta::RewardDeal>(&rewards), reward = std::string(id)] {
        if (r) r->ShowRewardAds(reward);
    });
}

// The monitor shows its two reward buttons while a bar is at a quarter or less; a tap asks
// for the video whose close fills that bar by half.
void bindNeedsRewards(engine::Scene& scene, meta::RewardDeal& rewards) {
    for (auto [name, id] :
         {std::pair{"HungerRewardButton", "hungry"}, std::pair{"ThirstRewardButton", "water"}}) {
        Object* o = scene.findByName(name);
        engine::Button* button = o ? o->getComponent<engine::Button>() : nullptr;
        if (button)
            askForVideo(*button, rewards, id);
        else
            engine::log::warn("office rewards: no '", name, "' in this night; the \"", id,
                              "\" video is not offered");
    }
}

}  // namespace

void addOfficeMeta(engine::Scene& scene) {
    localization::Localization::ensure(scene);
    localizeAdOverlay(scene.runtime());
    localizeOfficeLabels(scene);
    addNightCaption(scene);
    installOfficeLink(scene.runtime());

    Object& systems = scene.createObject("OfficeMeta");
    systems.addComponent<meta::InitDeal>();
    auto& rewards = systems.addComponent<meta::RewardDeal>();
    auto& pause = systems.addComponent<localization::pause_menu>();
    // A night started directly (the app's --scene) runs with the player's quality and the cap too.
    systems.addComponent<localization::QualitySett>();
    systems.addComponent<localization::FPSCap>();
    bindNeedsRewards(scene, rewards);

    // Placed clear of every office control, top right: the pause in the corner, the power
    // offer under it (this canvas lies above the office's and would take their taps); the
    // left belongs to the needs and the monitor. Both a thumb's size on a phone.
    Object& canvas = makeCanvas(scene, "OfficeMetaCanvas", 5);
    auto& powerButton =
        makeLocalizedButton(scene, canvas, "RewardPowerButton",
                            {.anchor = {1.f, 1.f}, .position = {-200.f, -276.f}, .size = {340.f, 144.f}},
                            "reward_power", {0.2f, 0.12f, 0.06f, 0.9f});
    captionSize(powerButton, 30.f);
    askForVideo(powerButton, rewards, "power");
    auto& power = powerButton.object().addComponent<meta::rewardAm>();
    power.button = powerButton.object();
    rewards.onReward["power"].add([p = engine::Ref<meta::rewardAm>(&power)] {
        if (p) p->onRewardedVideoFinished();
    });

    auto& pauseButton =
        makeButton(scene, canvas, "PauseButton",
                   {.anchor = {1.f, 1.f}, .position = {-102.f, -102.f}, .size = {144.f, 144.f}}, "||");
    captionSize(pauseButton, 48.f);
    Object& panel = makeHiddenPanel(scene, canvas, "PausePanel", {0.f, 0.f, 0.f, 0.8f});
    // Two rows of buttons a thumb's size on a phone (150 units are 50 px at 740x360, where
    // the night's canvases show 1080 units of height): resume and the guide, then leaving
    // (and, in a window, saving a replay beside it); under them a window's key listing.
    makeLocalizedLabel(scene, panel, "PauseTitle",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 330.f}, .size = {900.f, 130.f}},
                       "pause_title", 96.f, palette::title);
    auto& resume = makeLocalizedButton(
        scene, panel, "PauseResumeButton",
        {.anchor = {0.5f, 0.5f}, .position = {-250.f, 160.f}, .size = {440.f, 150.f}}, "pause_resume");
    // The guide opens on every night from here (the tutorial button shows on night 1 only).
    auto& guide = makeLocalizedButton(
        scene, panel, "PauseGuideButton",
        {.anchor = {0.5f, 0.5f}, .position = {250.f, 160.f}, .size = {440.f, 150.f}}, "pause_guide");
    guide.onClick.add([] {
        if (OfficeGuide* g = OfficeGuide::instance.get()) g->open();
    });
    auto& exit = makeLocalizedButton(
        scene, panel, "PauseExitButton",
        {.anchor = {0.5f, 0.5f}, .position = {-250.f, -20.f}, .size = {440.f, 150.f}}, "pause_exit");
    for (engine::Button* b : {&resume, &guide, &exit})
        if (engine::Object* caption = b->object().findChild(b->object().name() + "Caption"))
            caption->getComponent<engine::Text>()->fontSize = 52.f;  // "Продолжить" fits the width
    pause.pause_ui = panel;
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

    auto& watch = systems.addComponent<NightOverWatch>();
    watch.totalCanvas = scene.findByName("TotalCanvas");
    watch.pauseButton = pauseButton.object();
    watch.powerButton = powerButton.object();
    watch.pause = p;
    if (!watch.totalCanvas)
        engine::log::warn(
            "office meta: no 'TotalCanvas' in this night; the pause and power buttons hide at once");
}

}  // namespace scenes

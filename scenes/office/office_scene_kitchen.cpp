// The office scene's pie kitchen, the needs bars and the feed buttons.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "office_night/cctv.h"
#include "office_night/pirozhok.h"
#include "office_night/podnos_instance.h"
#include "office_night/room_controls.h"
#include "scenes/office/kitchen_stations.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/office/view_station_panel.h"
#include "scenes/shared/shown_for.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;

namespace {

engine::Image& makeBar(Scene& scene, Object& parent, const std::string& name, Placement at, glm::vec4 color,
                       float startFill) {
    Object& o = makeImage(scene, parent, name, at, color);
    auto& image = *o.getComponent<engine::Image>();
    image.fillMethod = engine::FillMethod::Horizontal;
    image.setFillAmount(startFill);
    return image;
}

Object& hiddenLabel(Scene& scene, Object& parent, const std::string& name, Placement at,
                    const std::string& text) {
    Object& o = makeLabel(scene, parent, name, at, text, 36.f).object();
    o.setActive(false);
    return o;
}

engine::AudioSource& source(Object& o, const char* clip) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.clip = clip;
    return s;
}

}  // namespace

void buildKitchen(Scene& scene, Built& b) {
    office::CCTV& monitor = *b.monitor;
    Object& room = *b.room;
    Object& ui = *b.roomCanvas;

    // Needs: full bars at dusk, shown over both the office and the monitor. Each bar's
    // row reads left to right: what it is, the bar, and the stock that refills it (pies
    // feed hunger, water thirst); the rows end left of the window in the front wall (from
    // x 840 at the top of the screen), where Gena shows. Under them, when a bar runs low,
    // its video offer, the two side by side a thumb's size each (the left door and light
    // buttons stand lower than the right ones to leave them room).
    Object& needs = makePanel(scene, *b.total, "NeedsPanel");
    const auto needRow = [&](const char* caption, const char* text, float y) {
        makeLabel(scene, needs, caption,
                  {.anchor = {0.f, 1.f}, .position = {125.f, y}, .size = {170.f, 36.f}}, text, 30.f)
            .align = engine::TextAlign::Left;
    };
    needRow("HungerCaption", "Hunger", -200.f);
    needRow("ThirstCaption", "Thirst", -245.f);
    monitor.golod_bar = makeBar(scene, needs, "HungerBar",
                                {.anchor = {0.f, 1.f}, .position = {370.f, -200.f}, .size = {300.f, 28.f}},
                                {0.85f, 0.45f, 0.2f, 1.f}, 1.f);
    monitor.zhazh_bar = makeBar(scene, needs, "ThirstBar",
                                {.anchor = {0.f, 1.f}, .position = {370.f, -245.f}, .size = {300.f, 28.f}},
                                {0.3f, 0.55f, 0.95f, 1.f}, 1.f);
    // The rewarded-video buttons ("hungry", "water"); the rewards' own component binds their clicks.
    auto& rewardG =
        makeButton(scene, needs, "HungerRewardButton",
                   {.anchor = {0.f, 1.f}, .position = {140.f, -352.f}, .size = {220.f, 144.f}}, "+ video");
    captionSize(rewardG, 30.f);
    rewardG.object().setActive(false);
    monitor.rewardButtonG = rewardG.object();
    auto& rewardW =
        makeButton(scene, needs, "ThirstRewardButton",
                   {.anchor = {0.f, 1.f}, .position = {387.f, -352.f}, .size = {220.f, 144.f}}, "+ video");
    captionSize(rewardW, 30.f);
    rewardW.object().setActive(false);
    monitor.rewardButtonW = rewardW.object();
    monitor.ogurIcon = hiddenLabel(scene, needs, "CucumberIcon",
                                   {.anchor = {0.f, 1.f}, .position = {680.f, -330.f}, .size = {320.f, 40.f}},
                                   "Cucumber in hand");
    auto& held = *monitor.ogurIcon->getComponent<engine::Text>();
    held.align = engine::TextAlign::Left;
    held.fontSize = 30.f;  // a third row, right of the video offers' place
    monitor.ktOtrav = hiddenLabel(scene, needs, "PoisonedCaption",
                                  {.anchor = {0.5f, 1.f}, .position = {0.f, -380.f}, .size = {900.f, 50.f}},
                                  "He ate the cucumber");
    monitor.ktEndOtrav = hiddenLabel(
        scene, needs, "PoisonOverCaption",
        {.anchor = {0.5f, 1.f}, .position = {0.f, -380.f}, .size = {900.f, 50.f}}, "He has recovered");
    // Binding: the poisoning's end is a caption of a moment (the monitor hides the start's).
    monitor.ktEndOtrav->addComponent<scenes::HideAfter>().seconds = 3.f;

    Object& kitchenObject = scene.createObject("Kitchen", b.systems);
    kitchenObject.transform().setLocalPosition({-1.f, 0.f, -1.2f});
    auto& k = kitchenObject.addComponent<office::Pirozhok>();
    b.kitchen = &k;
    k.aud_eat = source(kitchenObject, engine::clips::eat);
    k.aud_water = source(kitchenObject, engine::clips::drink);
    k.aud_ogurzy = source(kitchenObject, engine::clips::eat);
    k.aud_error = source(kitchenObject, engine::clips::refusal);
    k.cameraGG = b.officeCamera->getComponent<engine::Camera>();
    // Starting stocks: two pies, two portions of water, eight logs in the stove.
    k.pirogi_count = 2;
    k.waterCount = 2;
    k.drova = 8;

    // Feeding, on the monitor while the enemy is on the watched camera.
    Object& gameCanvas = *b.gameCanvas;
    auto feedButton = [&](const char* name, float x, const char* caption, void (office::Pirozhok::*fn)()) {
        auto& button =
            makeButton(scene, gameCanvas, name,
                       {.anchor = {0.5f, 0.f}, .position = {x, 273.f}, .size = {200.f, 144.f}}, caption);
        captionSize(button, 32.f);  // "CUCUMBER" fits the button's width
        bind(button, on(k, fn));
        button.object().setActive(false);
        return engine::Ref<Object>(button.object());
    };
    // In a row above the camera buttons, right of the music-box panel, under the picture
    // of the enemy they feed.
    monitor.butonEat = feedButton("FeedPieButton", -230.f, "PIE", &office::Pirozhok::korm);
    monitor.butonZhazh = feedButton("GiveWaterButton", 0.f, "WATER", &office::Pirozhok::waterBurron);
    monitor.butonoOgurez = feedButton("FeedCucumberButton", 230.f, "CUCUMBER", &office::Pirozhok::ogurBurron);

    // The kitchen's work runs side by side (the stove burns while the player shapes, chops
    // or draws water), so each activity has a place of its own above the bottom row:
    //   shaping   a column left of centre: its hint, "Shaped n", the bar, the bake button;
    //   chopping  the same, right of centre: its hint, "Chopped n", the bar, the stove button;
    //   the stove and baking  bottom right, under the right door's buttons;
    //   water     bottom left, over its two buttons.
    // Columns are kColumn wide at x kShapingX and kChoppingX from the centre, between the
    // door buttons on either side; every row is given as its centre's height. Each column
    // is its station's panel, seen only while the player is at that station.
    constexpr float kColumn = 440.f, kShapingX = -270.f, kChoppingX = 270.f;
    constexpr float kHintY = 640.f, kCountY = 595.f, kBarY = 550.f, kStopY = 444.f;
    const auto columnHint = [&](Object& station, const char* name, float x, const char* text) -> Object& {
        return hiddenLabel(scene, station, name,
                           {.anchor = {0.5f, 0.f}, .position = {x, kHintY}, .size = {kColumn, 44.f}}, text);
    };
    const auto columnCount = [&](Object& panel, const char* caption, const char* number, float x,
                                 const char* text) {
        return makeCaptionedNumber(scene, panel, caption, number,
                                   {.anchor = {0.5f, 0.f},
                                    .x = x,
                                    .y = kCountY,
                                    .captionWidth = kColumn * 0.5f,
                                    .numberWidth = kColumn * 0.5f,
                                    .height = 40.f,
                                    .captionFont = 32.f,
                                    .numberFont = 34.f},
                                   text, "0");
    };

    // Shaping and baking.
    Object& batch = scene.createObject("Batch", &kitchenObject);
    for (int i = 0; i < office::Pirozhok::kBatchSize; ++i) {
        Object& pie = scene.createObject("Pie" + std::to_string(i), &batch);
        pie.transform().setLocalPosition(
            {static_cast<float>(i % 4) * 0.12f, 0.9f, static_cast<float>(i / 4) * 0.12f});
        pie.setActive(false);
        k.pirog.emplace_back(pie);
    }
    // Binding: the table's and the block's panels are seen one at a time, the station
    // in view (kitchen_stations.h).
    auto& stations = kitchenObject.addComponent<KitchenStations>();
    stations.kitchen = k;
    Object& tablePanel = makePanel(scene, ui, "ShapingStation");
    stations.table = tablePanel.addComponent<engine::CanvasGroup>();
    Object& lepkaUI = makePanel(scene, tablePanel, "ShapingUI");
    // The batch's count lives with the shaping it counts (the label keeps the last batch's
    // number until the next batch's first pie, which only shaping shows).
    k.txt_count = columnCount(lepkaUI, "BatchCaption", "BatchLabel", kShapingX, "Shaped").number;
    k.pirogBar = makeBar(scene, lepkaUI, "ShapingBar",
                         {.anchor = {0.5f, 0.f}, .position = {kShapingX, kBarY}, .size = {kColumn, 30.f}},
                         {0.9f, 0.75f, 0.45f, 1.f}, 0.f);
    auto& stopShaping =
        makeButton(scene, lepkaUI, "StopShapingButton",
                   {.anchor = {0.5f, 0.f}, .position = {kShapingX, kStopY}, .size = {300.f, 144.f}}, "BAKE");
    captionSize(stopShaping, 40.f);
    bind(stopShaping, on(k, &office::Pirozhok::stopped));
    lepkaUI.setActive(false);  // shown by the pie button
    k.lepkaUI = lepkaUI;
    // The stove and the batch baking in it, bottom right, bottom to top: the hand-in button
    // (left of the guide's), the baking caption, its bar, the wood in the stove and the
    // no-wood warning, all under the right light's button.
    constexpr float kStoveX = -225.f;  // from the right edge: the column's centre
    Object& bakeUI = makePanel(scene, ui, "BakingUI");
    makeLabel(scene, bakeUI, "BakingBarCaption",
              {.anchor = {1.f, 0.f}, .position = {-392.5f, 233.f}, .size = {160.f, 36.f}}, "Baking", 26.f)
        .align = engine::TextAlign::Right;
    // Dark tracks under the bars that start empty, so an empty bar still reads as a bar.
    makeImage(scene, bakeUI, "BakingBarTrack",
              {.anchor = {1.f, 0.f}, .position = {-175.f, 233.f}, .size = {250.f, 26.f}},
              {0.1f, 0.08f, 0.07f, 0.8f})
        .getComponent<engine::Image>()
        ->raycastTarget = false;
    k.bakeBar = makeBar(scene, bakeUI, "BakingBar",
                        {.anchor = {1.f, 0.f}, .position = {-175.f, 233.f}, .size = {250.f, 26.f}},
                        {0.95f, 0.5f, 0.2f, 1.f}, 0.f);
    k.txt_baked =
        hiddenLabel(scene, bakeUI, "BakingCaption",
                    {.anchor = {1.f, 0.f}, .position = {kStoveX, 195.f}, .size = {390.f, 40.f}}, "Baking...");
    k.txt_baked_finish =
        hiddenLabel(scene, bakeUI, "BakedCaption",
                    {.anchor = {1.f, 0.f}, .position = {kStoveX, 195.f}, .size = {390.f, 40.f}}, "Baked!");
    // Binding: the hand-in button hides itself once the batch is handed in.
    auto& handIn =
        makeButton(scene, bakeUI, "HandInButton",
                   {.anchor = {1.f, 0.f}, .position = {-360.f, 102.f}, .size = {300.f, 144.f}}, "HAND IN");
    captionSize(handIn, 40.f);
    engine::Ref<Object> handInRef = handIn.object();
    bind(handIn, [kr = engine::Ref<office::Pirozhok>(k), handInRef] {
        if (kr) kr->givePirogi();
        if (handInRef) handInRef->setActive(false);
    });
    handIn.object().setActive(false);
    k.dropButton = handIn.object();
    k.bakeUI = bakeUI;
    k.ktLepka = columnHint(tablePanel, "ShapingHint", kShapingX, "Shape the pies");
    k.ktBake = columnHint(tablePanel, "BakeHint", kShapingX, "Into the stove");
    // Binding: the shaping hint lasts while shaping does; "into the stove" lasts the
    // three-second walk from the table to the stove.
    engine::Ref<office::Pirozhok> kitchenRef = k;
    k.ktLepka->addComponent<scenes::HideWhen>().condition = [kitchenRef] {
        return !kitchenRef || !kitchenRef->lepka;
    };
    k.ktBake->addComponent<scenes::HideAfter>().seconds = 3.f;
    // The stock of baked pies sits on the hunger bar's row (pies feed hunger); the coins
    // earned tonight under the clock.
    k.txt_total_count =
        makeCaptionedNumber(scene, *b.total, "PieCountCaption", "PieCountLabel",
                            {.x = 790.f, .y = -200.f, .captionWidth = 150.f, .numberWidth = 50.f}, "Pies",
                            std::to_string(k.pirogi_count))
            .number;
    k.money_txt = makeCaptionedNumber(scene, ui, "MoneyCaption", "MoneyLabel",
                                      {.anchor = {1.f, 1.f},
                                       .x = -272.f,
                                       .y = -140.f,
                                       .captionWidth = 220.f,
                                       .numberWidth = 80.f,
                                       .height = 50.f,
                                       .captionFont = 34.f,
                                       .numberFont = 36.f},
                                      "Coins", "0")
                      .number;

    // Tray.
    Object& trayObject = scene.createObject("Tray", &kitchenObject);
    auto& tray = trayObject.addComponent<office::podnosInstance>();
    for (int i = 0; i < office::Pirozhok::kBatchSize; ++i) {
        Object& pie = scene.createObject("TrayPie" + std::to_string(i), &trayObject);
        pie.setActive(false);
        tray.pirogi.emplace_back(pie);
    }
    scene.createObject("TrayTrigger", &trayObject).addComponent<office::PodnosInstanceTrig>();

    // Chopping and the stove.
    Object& block = scene.createObject("ChoppingBlock", &room);
    block.transform().setLocalPosition({-1.4f, 0.f, 0.8f});
    Object& rubAnim = scene.createObject("ChoppingAnimation", &block);
    source(rubAnim, engine::clips::chopWood).loop = true;
    rubAnim.getComponent<engine::AudioSource>()->playOnAwake = true;
    rubAnim.setActive(false);
    k.rubAnim = rubAnim;
    Object& blockPanel = makePanel(scene, ui, "ChoppingStation");
    stations.block = blockPanel.addComponent<engine::CanvasGroup>();
    Object& rubUI = makePanel(scene, blockPanel, "ChoppingUI");
    k.drov_countTXT = columnCount(rubUI, "ChoppedCaption", "ChoppedLabel", kChoppingX, "Chopped").number;
    k.rubBar = makeBar(scene, rubUI, "ChoppingBar",
                       {.anchor = {0.5f, 0.f}, .position = {kChoppingX, kBarY}, .size = {kColumn, 30.f}},
                       {0.6f, 0.45f, 0.3f, 1.f}, 0.f);
    auto& stopChopping = makeButton(
        scene, rubUI, "StopChoppingButton",
        {.anchor = {0.5f, 0.f}, .position = {kChoppingX, kStopY}, .size = {300.f, 144.f}}, "STOVE");
    captionSize(stopChopping, 40.f);
    bind(stopChopping, on(k, &office::Pirozhok::stoppedRubka));
    rubUI.setActive(false);
    k.rubUI = rubUI;
    // Binding: the chopping interface and the axe (with its looping sound) go away when
    // chopping stops, also when it is stopped within its first second (the start would
    // show them after the stop has hidden the interface).
    const auto notChopping = [kitchenRef] { return !kitchenRef || !kitchenRef->rubka; };
    rubUI.addComponent<scenes::HideWhen>().condition = notChopping;
    rubAnim.addComponent<scenes::HideWhen>().condition = notChopping;
    k.ktRubka = columnHint(blockPanel, "ChoppingHint", kChoppingX, "Chop the wood");
    k.ktZakidDrov = columnHint(blockPanel, "LoadingStoveHint", kChoppingX, "Loading the stove");
    k.cameraRubka = scene.createObject("ChoppingView", b.game);
    k.cameraRubka->setActive(false);

    Object& stove = scene.createObject("Stove", &room);
    stove.transform().setLocalPosition({-1.6f, 0.f, -0.9f});
    Object& fire = scene.createObject("Fire", &stove);
    auto& crackle = source(fire, engine::clips::stoveCrackle);
    crackle.loop = true;
    crackle.playOnAwake = true;
    crackle.spatialBlend = 1.f;  // from the stove behind the player, under the night's other sounds
    crackle.volume = 0.6f;
    k.fire = fire;
    for (int i = 0; i < office::Pirozhok::kMaxLogs; ++i) {
        Object& log = scene.createObject("Log" + std::to_string(i), &stove);
        log.transform().setLocalPosition(
            {static_cast<float>(i % 8) * 0.05f, 0.1f + static_cast<float>(i / 8) * 0.05f, 0.f});
        log.setActive(false);
        k.drovaObj.emplace_back(log);
    }
    // The wood in the stove: its caption and count, then the bar (full at kMaxLogs).
    k.drov_TXT = makeCaptionedNumber(scene, ui, "FirewoodCaption", "FirewoodLabel",
                                     {.anchor = {1.f, 0.f},
                                      .x = -395.f,
                                      .y = 271.5f,
                                      .captionWidth = 230.f,
                                      .numberWidth = 60.f,
                                      .height = 40.f,
                                      .captionFont = 30.f,
                                      .numberFont = 32.f},
                                     "Firewood", "0")
                     .number;
    k.drovaBar = makeBar(scene, ui, "FirewoodBar",
                         {.anchor = {1.f, 0.f}, .position = {-180.f, 271.5f}, .size = {280.f, 26.f}},
                         {0.7f, 0.35f, 0.15f, 1.f}, 0.f);
    k.drovaPred = hiddenLabel(scene, ui, "NoFirewoodWarning",
                              {.anchor = {1.f, 0.f}, .position = {-285.f, 310.f}, .size = {510.f, 36.f}},
                              "The stove is out of wood");

    // Water and the cucumber shelf, bottom left: the water drawn over its two buttons, the
    // hint over the bar, the cucumber button beside them. The bucket and the shelf are the
    // kitchen's: seen only while the view faces it.
    Object& shelf = makePanel(scene, ui, "KitchenShelf");
    auto& shelfGroup = shelf.addComponent<engine::CanvasGroup>();
    shelfGroup.alpha = 0.f;  // the night opens facing the TV
    shelfGroup.interactable = shelfGroup.blocksRaycasts = false;
    auto& atTheKitchen = shelf.addComponent<ViewStationPanel>();
    atTheKitchen.group = shelfGroup;
    atTheKitchen.room = *b.controls;
    atTheKitchen.directions = {-2, 2};
    makeLabel(scene, shelf, "WaterBarCaption",
              {.anchor = {0.f, 0.f}, .position = {150.f, 200.f}, .size = {240.f, 36.f}}, "Water drawn", 24.f)
        .align = engine::TextAlign::Right;
    makeImage(scene, shelf, "WaterBarTrack",
              {.anchor = {0.f, 0.f}, .position = {367.5f, 200.f}, .size = {175.f, 24.f}},
              {0.1f, 0.08f, 0.07f, 0.8f})
        .getComponent<engine::Image>()
        ->raycastTarget = false;
    k.waterBar = makeBar(
        scene, shelf, "WaterBar", {.anchor = {0.f, 0.f}, .position = {367.5f, 200.f}, .size = {175.f, 24.f}},
        {0.3f, 0.6f, 1.f, 1.f}, static_cast<float>(k.waterCount) / office::Pirozhok::kMaxWater);
    k.waterText = makeCaptionedNumber(scene, *b.total, "WaterCountCaption", "WaterCountLabel",
                                      {.x = 790.f, .y = -245.f, .captionWidth = 150.f, .numberWidth = 50.f},
                                      "Water", std::to_string(k.waterCount))
                      .number;
    auto& draw =
        makeButton(scene, shelf, "WaterButton",
                   {.anchor = {0.f, 0.f}, .position = {130.f, 102.f}, .size = {200.f, 144.f}}, "WATER");
    captionSize(draw, 36.f);
    bind(draw, on(k, &office::Pirozhok::startWater));
    auto& stopDraw =
        makeButton(scene, shelf, "StopWaterButton",
                   {.anchor = {0.f, 0.f}, .position = {357.f, 102.f}, .size = {200.f, 144.f}}, "STOP");
    captionSize(stopDraw, 36.f);
    bind(stopDraw, on(k, &office::Pirozhok::stopWater));
    const Placement waterHint{.anchor = {0.f, 0.f}, .position = {267.5f, 240.f}, .size = {375.f, 40.f}};
    k.ktWater = hiddenLabel(scene, shelf, "DrawingWaterHint", waterHint, "Drawing water");
    k.ktstopWater = hiddenLabel(scene, shelf, "WaterStoppedHint", waterHint, "Water drawn");
    k.ktstopWater->addComponent<scenes::HideAfter>().seconds = 2.f;
    auto& cucumber =
        makeButton(scene, shelf, "CucumberButton",
                   {.anchor = {0.f, 0.f}, .position = {604.f, 102.f}, .size = {240.f, 144.f}}, "CUCUMBER");
    captionSize(cucumber, 36.f);
    bind(cucumber, on(k, &office::Pirozhok::addOgurez));
}

}  // namespace scenes::office_parts

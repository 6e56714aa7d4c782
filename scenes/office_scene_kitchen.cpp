// The office scene's pie kitchen, the needs bars and the feed buttons.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/render/camera.h"
#include "office_night/cctv.h"
#include "office_night/pirozhok.h"
#include "office_night/podnos_instance.h"
#include "scenes/office_scene_parts.h"
#include "scenes/shown_for.h"
#include "scenes/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;

namespace {

// Returns the image component rather than its object, because callers keep it to move the fill.
// startFill is a fraction of the width: 1 is a full bar, 0 an empty one.
engine::Image& makeBar(Scene& scene, Object& parent, const std::string& name, Placement at, glm::vec4 color,
                       float startFill) {
    Object& o = makeImage(scene, parent, name, at, color);
    auto& image = *o.getComponent<engine::Image>();
    image.fillMethod = engine::FillMethod::Horizontal;
    image.setFillAmount(startFill);
    return image;
}

// Returns the label's object rather than its text component, because these captions keep a fixed
// text and are shown and hidden as whole objects. Each starts inactive, so whoever holds the
// reference has to activate it.
Object& hiddenLabel(Scene& scene, Object& parent, const std::string& name, Placement at,
                    const std::string& text) {
    Object& o = makeLabel(scene, parent, name, at, text, 36.f).object();
    o.setActive(false);
    return o;
}

// Each call adds a new source, even to an object that already has one. The kitchen object ends up
// with four, so reach them through the fields they are stored in: a lookup by type cannot tell
// them apart.
engine::AudioSource& source(Object& o, const char* clip) {
    auto& s = o.addComponent<engine::AudioSource>();
    s.clip = clip;
    return s;
}

}  // namespace

// The monitor, room, canvases and office camera in b must exist before this runs, since it
// dereferences them straight away; b.kitchen is what it fills in itself. The parent canvas decides
// where a widget is seen: b.total shows over both views, b.roomCanvas carries the kitchen's own
// controls, and b.gameCanvas the feed buttons.
void buildKitchen(Scene& scene, Built& b) {
    office::CCTV& monitor = *b.monitor;
    Object& room = *b.room;
    Object& ui = *b.roomCanvas;

    // Needs: full bars at dusk, shown over both the office and the monitor.
    Object& needs = makePanel(scene, *b.total, "NeedsPanel");
    // The bars, reward buttons and poisoning captions are wired to the monitor component, not to
    // the kitchen, so code that changes a need's display has to go through the monitor.
    monitor.golod_bar = makeBar(scene, needs, "HungerBar", {{0.f, 1.f}, {260.f, -220.f}, {360.f, 30.f}},
                                {0.85f, 0.45f, 0.2f, 1.f}, 1.f);
    // Placed 40 units below the hunger bar; with bars 30 high that leaves a gap of 10. The reward
    // buttons and stock labels reuse the same two heights, -220 and -260, so move a whole row
    // together.
    monitor.zhazh_bar = makeBar(scene, needs, "ThirstBar", {{0.f, 1.f}, {260.f, -260.f}, {360.f, 30.f}},
                                {0.3f, 0.55f, 0.95f, 1.f}, 1.f);
    // The rewarded-video buttons ("hungry", "water"); the rewards' own component binds their clicks.
    auto& rewardG =
        makeButton(scene, needs, "HungerRewardButton", {{0.f, 1.f}, {500.f, -220.f}, {90.f, 36.f}}, "+");
    rewardG.object().setActive(false);
    monitor.rewardButtonG = rewardG.object();
    auto& rewardW =
        makeButton(scene, needs, "ThirstRewardButton", {{0.f, 1.f}, {500.f, -260.f}, {90.f, 36.f}}, "+");
    rewardW.object().setActive(false);
    monitor.rewardButtonW = rewardW.object();
    monitor.ogurIcon =
        hiddenLabel(scene, needs, "CucumberIcon", {{0.f, 1.f}, {260.f, -300.f}, {300.f, 40.f}}, "CUCUMBER");
    // Shares its place with the recovery caption below, so the two must not be visible together.
    monitor.ktOtrav = hiddenLabel(scene, needs, "PoisonedCaption",
                                  {{0.5f, 1.f}, {0.f, -320.f}, {900.f, 50.f}}, "He ate the cucumber");
    monitor.ktEndOtrav = hiddenLabel(scene, needs, "PoisonOverCaption",
                                     {{0.5f, 1.f}, {0.f, -320.f}, {900.f, 50.f}}, "He has recovered");
    // Binding: the poisoning's end is a caption of a moment (the monitor hides the start's).
    monitor.ktEndOtrav->addComponent<scenes::HideAfter>().seconds = 3.f;

    Object& kitchenObject = scene.createObject("Kitchen", &room);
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
    // The stocks have to be set before the labels and the water bar are built further down,
    // because those read them once for their first text and fill: the pie label starts as "2" and
    // the water bar at 2 / kMaxWater.
    k.waterCount = 2;
    k.drova = 8;

    // Feeding, on the monitor while the enemy is on the watched camera.
    Object& gameCanvas = *b.gameCanvas;
    // Builds one feed button, binds it to the given kitchen method and returns it hidden, for the
    // monitor to hold. The lambda captures locals by reference, which is sound only because it is
    // called within this function. At x 180, 420 and 660 the buttons, 220 wide, stand 20 apart.
    auto feedButton = [&](const char* name, float x, const char* caption, void (office::Pirozhok::*fn)()) {
        auto& button = makeButton(scene, gameCanvas, name, {{0.f, 0.f}, {x, 200.f}, {220.f, 90.f}}, caption);
        bind(button, on(k, fn));
        button.object().setActive(false);
        return engine::Ref<Object>(button.object());
    };
    monitor.butonEat = feedButton("FeedPieButton", 180.f, "PIE", &office::Pirozhok::korm);
    monitor.butonZhazh = feedButton("GiveWaterButton", 420.f, "WATER", &office::Pirozhok::waterBurron);
    monitor.butonoOgurez = feedButton("FeedCucumberButton", 660.f, "CUCUMBER", &office::Pirozhok::ogurBurron);

    // Shaping and baking.
    Object& batch = scene.createObject("Batch", &kitchenObject);
    // Lays the batch out in rows of four, 0.12 apart. The row comes from integer division before
    // the cast, so pie 5 gets column 1 and row 1, at x 0.12 and z 0.12; dividing as floats would
    // skew the rows.
    for (int i = 0; i < office::Pirozhok::kBatchSize; ++i) {
        Object& pie = scene.createObject("Pie" + std::to_string(i), &batch);
        pie.transform().setLocalPosition(
            {static_cast<float>(i % 4) * 0.12f, 0.9f, static_cast<float>(i / 4) * 0.12f});
        pie.setActive(false);
        // Appended in creation order, so an index in pirog matches the number in the pie's name.
        k.pirog.emplace_back(pie);
    }
    Object& lepkaUI = makePanel(scene, ui, "ShapingUI");
    k.pirogBar = makeBar(scene, lepkaUI, "ShapingBar", {{0.5f, 0.f}, {0.f, 300.f}, {500.f, 36.f}},
                         {0.9f, 0.75f, 0.45f, 1.f}, 0.f);
    auto& stopShaping =
        makeButton(scene, lepkaUI, "StopShapingButton", {{0.5f, 0.f}, {0.f, 360.f}, {300.f, 70.f}}, "BAKE");
    bind(stopShaping, on(k, &office::Pirozhok::stopped));
    lepkaUI.setActive(false);  // shown by the pie button
    k.lepkaUI = lepkaUI;
    // The baking panel is left active; its captions and the hand-in button are hidden one by one
    // instead, so each can appear at its own stage of the baking.
    Object& bakeUI = makePanel(scene, ui, "BakingUI");
    k.bakeBar = makeBar(scene, bakeUI, "BakingBar", {{1.f, 0.f}, {-300.f, 300.f}, {400.f, 36.f}},
                        {0.95f, 0.5f, 0.2f, 1.f}, 0.f);
    k.txt_baked = hiddenLabel(scene, bakeUI, "BakingCaption", {{1.f, 0.f}, {-300.f, 350.f}, {400.f, 50.f}},
                              "Baking...");
    k.txt_baked_finish =
        hiddenLabel(scene, bakeUI, "BakedCaption", {{1.f, 0.f}, {-300.f, 350.f}, {400.f, 50.f}}, "Baked!");
    // Binding: the hand-in button hides itself once the batch is handed in.
    auto& handIn =
        makeButton(scene, bakeUI, "HandInButton", {{1.f, 0.f}, {-300.f, 420.f}, {300.f, 70.f}}, "HAND IN");
    engine::Ref<Object> handInRef = handIn.object();
    // The click comes long after this function's locals are gone, so the callback holds its own
    // copies of both references and tests each before use. The button hides whether or not the
    // kitchen is still there.
    bind(handIn, [kr = engine::Ref<office::Pirozhok>(k), handInRef] {
        if (kr) kr->givePirogi();
        if (handInRef) handInRef->setActive(false);
    });
    handIn.object().setActive(false);
    k.dropButton = handIn.object();
    k.bakeUI = bakeUI;
    // The shaping, stove, chopping and loading hints all occupy this same spot, so a new step's
    // hint should appear only once the previous one is hidden.
    k.ktLepka =
        hiddenLabel(scene, ui, "ShapingHint", {{0.5f, 1.f}, {0.f, -400.f}, {900.f, 50.f}}, "Shape the pies");
    k.ktBake =
        hiddenLabel(scene, ui, "BakeHint", {{0.5f, 1.f}, {0.f, -400.f}, {900.f, 50.f}}, "Into the stove");
    // Binding: the shaping hint lasts while shaping does; "into the stove" lasts the
    // three-second walk from the table to the stove.
    engine::Ref<office::Pirozhok> kitchenRef = k;
    // The null test comes first, so the hint also hides when the kitchen is gone, and lepka is
    // read only through a live reference.
    k.ktLepka->addComponent<scenes::HideWhen>().condition = [kitchenRef] {
        return !kitchenRef || !kitchenRef->lepka;
    };
    k.ktBake->addComponent<scenes::HideAfter>().seconds = 3.f;
    k.txt_count = makeLabel(scene, ui, "BatchLabel", {{0.f, 0.f}, {150.f, 300.f}, {200.f, 50.f}}, "0", 36.f);
    k.txt_total_count =
        makeLabel(scene, *b.total, "PieCountLabel", {{0.f, 1.f}, {660.f, -220.f}, {120.f, 40.f}},
                  std::to_string(k.pirogi_count), 34.f);
    k.money_txt =
        makeLabel(scene, ui, "MoneyLabel", {{1.f, 1.f}, {-170.f, -140.f}, {200.f, 50.f}}, "0", 36.f);

    // Tray.
    Object& trayObject = scene.createObject("Tray", &kitchenObject);
    auto& tray = trayObject.addComponent<office::podnosInstance>();
    // One hidden tray pie for each pie of a batch, so a full batch fits on the tray. Both loops
    // must keep using kBatchSize.
    for (int i = 0; i < office::Pirozhok::kBatchSize; ++i) {
        Object& pie = scene.createObject("TrayPie" + std::to_string(i), &trayObject);
        pie.setActive(false);
        tray.pirogi.emplace_back(pie);
    }
    // Being a child of the tray is the only link made here between the trigger and its tray.
    scene.createObject("TrayTrigger", &trayObject).addComponent<office::PodnosInstanceTrig>();

    // Chopping and the stove.
    Object& block = scene.createObject("ChoppingBlock", &room);
    block.transform().setLocalPosition({-1.4f, 0.f, 0.8f});
    Object& rubAnim = scene.createObject("ChoppingAnimation", &block);
    // Looping and playing on awake tie the chopping sound to this object being shown, so no
    // separate play call is wired.
    source(rubAnim, engine::clips::chopWood).loop = true;
    rubAnim.getComponent<engine::AudioSource>()->playOnAwake = true;
    rubAnim.setActive(false);
    k.rubAnim = rubAnim;
    Object& rubUI = makePanel(scene, ui, "ChoppingUI");
    k.rubBar = makeBar(scene, rubUI, "ChoppingBar", {{0.5f, 0.f}, {0.f, 300.f}, {500.f, 36.f}},
                       {0.6f, 0.45f, 0.3f, 1.f}, 0.f);
    auto& stopChopping =
        makeButton(scene, rubUI, "StopChoppingButton", {{0.5f, 0.f}, {0.f, 360.f}, {300.f, 70.f}}, "STOVE");
    bind(stopChopping, on(k, &office::Pirozhok::stoppedRubka));
    rubUI.setActive(false);
    k.rubUI = rubUI;
    // Binding: the chopping interface and the axe (with its looping sound) go away when
    // chopping stops, also when it is stopped within its first second (the start would
    // show them after the stop has hidden the interface).
    const auto notChopping = [kitchenRef] { return !kitchenRef || !kitchenRef->rubka; };
    rubUI.addComponent<scenes::HideWhen>().condition = notChopping;
    rubAnim.addComponent<scenes::HideWhen>().condition = notChopping;
    k.ktRubka =
        hiddenLabel(scene, ui, "ChoppingHint", {{0.5f, 1.f}, {0.f, -400.f}, {900.f, 50.f}}, "Chop the wood");
    k.ktZakidDrov = hiddenLabel(scene, ui, "LoadingStoveHint", {{0.5f, 1.f}, {0.f, -400.f}, {900.f, 50.f}},
                                "Loading the stove");
    k.cameraRubka = scene.createObject("ChoppingView", b.game);
    k.cameraRubka->setActive(false);
    // Sits inside the chopping panel and disappears with it, while the firewood label further down
    // is on the room canvas and stays visible after chopping.
    k.drov_countTXT =
        makeLabel(scene, rubUI, "ChoppedLabel", {{0.5f, 0.f}, {300.f, 300.f}, {120.f, 50.f}}, "0", 36.f);

    Object& stove = scene.createObject("Stove", &room);
    stove.transform().setLocalPosition({-1.6f, 0.f, -0.9f});
    Object& fire = scene.createObject("Fire", &stove);
    // The same looping setup as the axe, but the fire is not hidden here, so it starts out
    // burning.
    auto& crackle = source(fire, engine::clips::stoveCrackle);
    crackle.loop = true;
    crackle.playOnAwake = true;
    k.fire = fire;
    // Stacks the logs eight to a layer, filling the bottom layer first. Log 10 gets column 2 of
    // layer 1, at x 0.10 and y 0.15. drovaObj keeps this order, so showing its first n entries
    // builds the pile from below.
    for (int i = 0; i < office::Pirozhok::kMaxLogs; ++i) {
        Object& log = scene.createObject("Log" + std::to_string(i), &stove);
        log.transform().setLocalPosition(
            {static_cast<float>(i % 8) * 0.05f, 0.1f + static_cast<float>(i / 8) * 0.05f, 0.f});
        log.setActive(false);
        k.drovaObj.emplace_back(log);
    }
    k.drovaBar = makeBar(scene, ui, "FirewoodBar", {{1.f, 0.f}, {-300.f, 250.f}, {400.f, 24.f}},
                         {0.7f, 0.35f, 0.15f, 1.f}, 0.f);
    k.drov_TXT =
        makeLabel(scene, ui, "FirewoodLabel", {{1.f, 0.f}, {-60.f, 250.f}, {100.f, 40.f}}, "0", 32.f);
    k.drovaPred = hiddenLabel(scene, ui, "NoFirewoodWarning", {{1.f, 0.f}, {-300.f, 200.f}, {500.f, 40.f}},
                              "The stove is out of wood");

    // Water and the cucumber shelf.
    k.waterBar =
        makeBar(scene, ui, "WaterBar", {{0.f, 0.f}, {260.f, 150.f}, {360.f, 30.f}}, {0.3f, 0.6f, 1.f, 1.f},
                static_cast<float>(k.waterCount) / office::Pirozhok::kMaxWater);
    k.waterText = makeLabel(scene, *b.total, "WaterCountLabel", {{0.f, 1.f}, {660.f, -260.f}, {120.f, 40.f}},
                            std::to_string(k.waterCount), 34.f);
    // Starting and stopping are separate buttons and neither is hidden here, so the two handlers
    // can be called in either order and more than once.
    auto& draw = makeButton(scene, ui, "WaterButton", {{0.f, 0.f}, {180.f, 90.f}, {200.f, 70.f}}, "WATER");
    bind(draw, on(k, &office::Pirozhok::startWater));
    auto& stopDraw =
        makeButton(scene, ui, "StopWaterButton", {{0.f, 0.f}, {400.f, 90.f}, {200.f, 70.f}}, "STOP");
    bind(stopDraw, on(k, &office::Pirozhok::stopWater));
    // Has no timer, unlike the "Water drawn" hint in the same place, so it stays up until
    // something hides it.
    k.ktWater = hiddenLabel(scene, ui, "DrawingWaterHint", {{0.f, 0.f}, {260.f, 200.f}, {400.f, 40.f}},
                            "Drawing water");
    k.ktstopWater = hiddenLabel(scene, ui, "WaterStoppedHint", {{0.f, 0.f}, {260.f, 200.f}, {400.f, 40.f}},
                                "Water drawn");
    k.ktstopWater->addComponent<scenes::HideAfter>().seconds = 2.f;
    auto& cucumber =
        makeButton(scene, ui, "CucumberButton", {{0.f, 0.f}, {620.f, 90.f}, {220.f, 70.f}}, "CUCUMBER");
    // Calls addOgurez, a different handler from the monitor's cucumber button, which is bound to
    // ogurBurron.
    bind(cucumber, on(k, &office::Pirozhok::addOgurez));
}

}  // namespace scenes::office_parts

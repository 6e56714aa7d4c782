/*
 * Builds the whole main menu in code: the main page, its sub-panels, popups, newspaper, loading
 * screen and sounds. The logic components are created first on one "MenuSystems" object; the
 * widget builders then bind clicks to them and hand them the labels, panels and buttons they work
 * on. The main page and its sub-panels hang under "MenuRoot" and replace one another through
 * switchPanel, while popups and full-screen covers hang directly on the canvas. Click sounds are
 * attached last, to the buttons that exist by then.
 */
#include "scenes/menu/menu_scene.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/core/runtime.h"
#include "engine/platform/open_url.h"
#include "engine/store/store.h"
#include "engine/ui/slider.h"
#include "localization/captions_sett.h"
#include "localization/fps_cap.h"
#include "localization/language_buttons.h"
#include "localization/localization.h"
#include "localization/quality_sett.h"
#include "localization/sensitivity_sett.h"
#include "meta/game_settings.h"
#include "meta/init_deal.h"
#include "meta/load_manager.h"
#include "meta/review_request.h"
#include "meta/reward_deal.h"
#include "meta/rewarded_fonk.h"
#include "meta/scene_buttons.h"
#include "meta/scene_indices.h"
#include "meta/shop_manager.h"
#include "meta/skins_chek.h"
#include "scenes/shared/ad_overlay_texts.h"
#include "scenes/shared/localized_ui.h"

namespace scenes {

using engine::Object;
using engine::Scene;

namespace {

// Shown on the first menu of a run only; the runtime carries the flag.
struct PromotionShown {};

// Binds a button to an operation of a component, through a handle so a destroyed
// component makes the click a no-op instead of a crash.
template <class T, class F>
void onClick(engine::Button& button, T& target, F operation) {
    button.onClick.add([ref = engine::Ref<T>(&target), operation] {
        if (ref) operation(*ref);
    });
}

// Panel changes keep no history: each button knows just the panel it hides and the one it shows.
// Going there and back therefore takes two calls with the panels swapped, one for the opener and
// one for the back button.
void switchPanel(engine::Button& button, Object& from, Object& to) {
    button.onClick.add([f = engine::Ref<Object>(&from), t = engine::Ref<Object>(&to)] {
        if (f) f->setActive(false);
        if (t) t->setActive(true);
    });
}

// For something lying over the menu: closing it leaves whatever is underneath as it was, whereas
// switchPanel would also show a panel.
void hideOnClick(engine::Button& button, Object& target) {
    button.onClick.add([t = engine::Ref<Object>(&target)] {
        if (t) t->setActive(false);
    });
}

// Anchors are fractions of the parent with y growing upwards, so anything hung from the top edge
// has a negative y offset. Offsets are in canvas units and place the centre of the widget.
constexpr glm::vec2 kLeftTop{0.f, 1.f};
constexpr glm::vec2 kRightTop{1.f, 1.f};
constexpr glm::vec2 kTop{0.5f, 1.f};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kBottom{0.5f, 0.f};
// Laid out for a thumb on a phone held in landscape as well as for a mouse: the canvas
// shows 1920x1080 reference units on a 16:9 window and about 2100x970 to 2070x1000 on a
// phone's (915x412 to 740x360 px), where 48 px, a fingertip, is up to 134 units and 8 px
// up to 23. So every button is at least kThumb tall, kThumbGap from the next, and every
// panel fits in the 966 units of height a 915x412 phone shows: rows hang from the top
// edge (a panel's back button in its top-left corner) or stand on the bottom one.
constexpr float kThumb = 140.f, kThumbGap = 26.f;
constexpr glm::vec2 kMenuButton{480.f, kThumb};
constexpr glm::vec2 kBackButton{360.f, kThumb};
// With the centre at (230, -100) and a size of 360 by 140, the button starts 50 units from the
// left edge and 30 from the top.
const Placement kBackPlace{kLeftTop, {230.f, -100.f}, kBackButton};

// Plain pointers for use while the menu is being built. The struct is a local of buildMenuScene,
// so a click handler must not capture it; handlers take an engine::Ref to the component instead,
// as onClick does.
struct Systems {
    meta::LoadManager* load = nullptr;
    meta::otzyv* review = nullptr;
    meta::RewardDeal* rewards = nullptr;
    meta::ShopManager* shop = nullptr;
    meta::SkinsChek* skins = nullptr;
    meta::rewardedFonk* fonk = nullptr;
    localization::QualitySett* quality = nullptr;
    localization::SensitivitySett* sensitivity = nullptr;
};

// The opposite half of a panel's opener: hides the panel and shows the main page again. The name
// is passed in so that each panel's back button can be found separately.
Object& backButton(Scene& scene, Object& panel, Object& main, const char* name) {
    auto& back = makeLocalizedButton(scene, panel, name, kBackPlace, "menu_back");
    switchPanel(back, panel, main);
    return back.object();
}

// The opener already stands on the main page; this builder gives it its action once the panel
// exists. The same pattern serves the shop, settings and links panels.
void buildCustomNightPanel(Scene& scene, Object& root, Object& main, Systems& sys, engine::Button& opener) {
    Object& panel = makeHiddenPanel(scene, root, "CustomNightPanel");
    makeLocalizedLabel(scene, panel, "CustomNightTitle",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -100.f}, .size = {1000.f, 110.f}},
                       "custom_night_title", 76.f, palette::title);
    for (int night = 1; night <= 6; ++night) {
        const int i = night - 1;
        // Two rows of three, filled from the left. Night 5 has i = 4, so column 1 and row 1, which
        // puts it at (0, -90). Steps of 420 and 200 leave gaps of 60 and 50 units between the 360
        // by 150 buttons.
        const glm::vec2 at{-420.f + 420.f * static_cast<float>(i % 3),
                           110.f - 200.f * static_cast<float>(i / 3)};
        auto& b = makeLocalizedButton(scene, panel, "CustomNight" + std::to_string(night),
                                      {kCentre, at, {360.f, 150.f}}, "custom_night_" + std::to_string(night));
        // The caption's size fits the longest name of a night ("Бесконечная") in the button.
        if (Object* c = b.object().findChild(b.object().name() + "Caption"))
            c->getComponent<engine::Text>()->fontSize = 50.f;
        // The night is captured by value, so each button keeps its own number after the loop has
        // moved on. The number passed starts at 1, unlike the button's index in customButton.
        onClick(b, *sys.load, [night](meta::LoadManager& lm) { lm.customNightStart(night); });
        sys.load->customButton.push_back(&b);
    }
    backButton(scene, panel, main, "CustomNightBack");
    switchPanel(opener, main, panel);
}

// Fills the shop's parallel lists: the price labels, ticks, buttons and costs of ShopManager and
// the preview models of SkinsChek. Entry i of each belongs to skin i, the same number a card
// passes to buySkin, so a new skin has to be added to all of them in the same position.
void buildShopPanel(Scene& scene, Object& root, Object& main, Systems& sys, engine::Button& opener) {
    Object& panel = makeHiddenPanel(scene, root, "ShopPanel");
    // No wider than its word needs: on a phone with a notch the coins come close.
    makeLocalizedLabel(scene, panel, "ShopTitle",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -120.f}, .size = {640.f, 110.f}},
                       "shop_title", 80.f, palette::title);
    makeLocalizedLabel(scene, panel, "CoinsCaption", {kRightTop, {-430.f, -120.f}, {260.f, 70.f}},
                       "shop_coins", 44.f);
    sys.shop->momeyText = &makeLabel(scene, panel, "CoinsLabel", {kRightTop, {-180.f, -120.f}, {200.f, 70.f}},
                                     "0", 52.f, {0.95f, 0.78f, 0.3f, 1.f});
    // The preview of the selected skin: one model per skin in the same place (in a window
    // the look shows each skin turning on its figure there and on its card).
    const glm::vec4 skinColors[] = {{0.35f, 0.32f, 0.3f, 1.f},
                                    {0.82f, 0.8f, 0.74f, 1.f},
                                    {0.45f, 0.55f, 0.62f, 0.8f},
                                    {0.85f, 0.66f, 0.2f, 1.f}};
    // Prices by skin index. This array, skinColors and the loop's bound of 4 have to grow
    // together, since the loop reads both arrays at i.
    const int costs[] = {100, 250, 500, 1000};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        Object& model = makeImage(scene, panel, "SkinModel" + n,
                                  {.anchor = {0.f, 0.5f}, .position = {330.f, 0.f}, .size = {300.f, 520.f}},
                                  skinColors[i]);
        // The four models share one rectangle, so they all start hidden; SkinsChek receives them
        // in skin order.
        model.setActive(false);
        sys.skins->skins.push_back(model);

        // The four cards in a row right of the preview, above the bottom row's buttons.
        const glm::vec2 at{-270.f + 330.f * static_cast<float>(i), 40.f};
        // Cards are 300 wide at a step of 330, so 30 units lie between them. Their centres run
        // from -270 to 720, and the last one ends at 870, inside the 960 units from the centre to
        // the edge of a 1920 canvas.
        Object& card =
            makeImage(scene, panel, "SkinButton" + n, {kCentre, at, {300.f, 340.f}}, palette::button);
        auto& button = card.addComponent<engine::Button>();
        onClick(button, *sys.shop, [i](meta::ShopManager& s) { s.buySkin(i); });
        makeImage(scene, card, "SkinSwatch" + n, {kCentre, {0.f, 10.f}, {112.f, 180.f}}, skinColors[i]);
        makeLocalizedLabel(scene, card, "SkinName" + n, {kCentre, {-15.f, 130.f}, {250.f, 56.f}}, "skin_" + n,
                           38.f);
        // The label's first text and the cost pushed below come from the same array entry, so the
        // price shown at the start and the one ShopManager holds agree.
        sys.shop->costText.push_back(&makeLabel(scene, card, "SkinPrice" + n,
                                                {kCentre, {0.f, -115.f}, {260.f, 64.f}},
                                                std::to_string(costs[i]), 46.f, {0.95f, 0.78f, 0.3f, 1.f}));
        sys.shop->selectGalka.push_back(&makeImage(scene, card, "SkinTick" + n,
                                                   {kCentre, {120.f, 130.f}, {44.f, 44.f}}, palette::accent));
        sys.shop->buttons.push_back(&button);
        sys.shop->cost.push_back(costs[i]);
    }
    // Anchored to the bottom edge, this button reaches up to 170 units. The cards end 130 below
    // the centre, which on a canvas 966 units high is 353 above the bottom, so the two stay clear
    // of each other.
    auto& video =
        makeLocalizedButton(scene, panel, "CoinsVideoButton", {kBottom, {380.f, 100.f}, {560.f, kThumb}},
                            "shop_video_coins", {0.3f, 0.22f, 0.08f, 0.95f});
    if (Object* caption = video.object().findChild("CoinsVideoButtonCaption"))
        caption->getComponent<engine::Text>()->fontSize = 46.f;  // one line in both languages
    onClick(video, *sys.rewards, [](meta::RewardDeal& r) { r.ShowRewardAds("money"); });
    auto& back = makeLocalizedButton(scene, panel, "ShopBack", kBackPlace, "menu_back");
    switchPanel(back, panel, main);
    switchPanel(opener, main, panel);

    // The purchase and refusal sounds have a source each under the shop panel, and ShopManager is
    // given both.
    Object& sounds = scene.createObject("ShopSounds", &panel);
    auto& buy = sounds.addComponent<engine::AudioSource>();
    buy.clip = engine::clips::coin;
    sys.shop->audBuy = &buy;
    auto& refuse = sounds.addComponent<engine::AudioSource>();
    refuse.clip = engine::clips::refusal;
    sys.shop->audNoMoney = &refuse;
}

// The look sensitivity: a slider between a lower and a higher button, its value beside.
// The slider's area is taller than its track, so a finger need not find the thin bar.
void buildSensitivityRow(Scene& scene, Object& panel, localization::SensitivitySett& setting) {
    // The row's centre lies 805 below the top, so its 140-unit buttons end at 875 and still fit a
    // canvas 966 units high.
    constexpr float kRowY = -805.f, kWidth = 600.f;
    // Here that is 300 + 26 + 70 = 396.
    constexpr float kStep = kWidth / 2 + kThumbGap + kThumb / 2;  // from the slider's centre to a button's
    makeLocalizedLabel(scene, panel, "SensitivityCaption", {kTop, {0.f, -695.f}, {900.f, 60.f}},
                       "settings_sensitivity", 44.f, palette::dimText);
    onClick(makeButton(scene, panel, "SensitivityLower", {kTop, {-kStep, kRowY}, {kThumb, kThumb}}, "-",
                       palette::button),
            setting, [](localization::SensitivitySett& s) { s.Lower(); });
    onClick(makeButton(scene, panel, "SensitivityHigher", {kTop, {kStep, kRowY}, {kThumb, kThumb}}, "+",
                       palette::button),
            setting, [](localization::SensitivitySett& s) { s.Raise(); });
    // The empty colour makes this image fully transparent. It is there for its 600 by 140
    // rectangle, which receives the drag, while the visible parts are children centred in it.
    Object& area = makeImage(scene, panel, "SensitivitySlider", {kTop, {0.f, kRowY}, {kWidth, kThumb}}, {});
    const auto shown = [&](const char* name, glm::vec2 size, glm::vec4 color) -> engine::Image& {
        auto& image =
            *makeImage(scene, area, name, {kCentre, {0.f, 0.f}, size}, color).getComponent<engine::Image>();
        image.raycastTarget = false;  // the area takes the pointer
        return image;
    };
    shown("SensitivityTrack", {kWidth, 14.f}, palette::button);
    engine::Image& fill = shown("SensitivityFill", {kWidth, 14.f}, palette::accent);
    // The fill is as wide as the track and is cut horizontally, so a value shows as a share of
    // that width without moving or resizing the image.
    fill.fillMethod = engine::FillMethod::Horizontal;
    engine::Image& handle = shown("SensitivityHandle", {34.f, 70.f}, palette::text);
    auto& slider = area.addComponent<engine::Slider>();
    slider.fill = &fill;
    slider.handle = handle.getComponent<engine::RectTransform>();
    setting.slider = &slider;
    // The label's centre is at 396 + 70 + 100 = 566. At 140 wide it starts at 496, which is 30
    // units past the edge of the "+" button. The text given here is just what it shows until the
    // setting writes its own.
    setting.valueText = &makeLabel(scene, panel, "SensitivityValue",
                                   {kTop, {kStep + kThumb / 2 + 100.f, kRowY}, {140.f, 80.f}}, "2.0", 48.f);
}

// The rows are placed by hand and packed closely. Measured down from the top edge, the quality
// buttons cover 235 to 375, the note 385 to 431, the language row's captions 440 to 500 and its
// buttons 505 to 645, and the sensitivity caption 665 to 725. Making one row taller means moving
// those below it, and little height is left on a phone.
void buildSettingsPanel(Scene& scene, Object& root, Object& main, Systems& sys, engine::Button& opener) {
    Object& panel = makeHiddenPanel(scene, root, "SettingsPanel");
    // Rows from the top: the title, quality, its note, language and captions, sensitivity.
    makeLocalizedLabel(scene, panel, "SettingsTitle",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -100.f}, .size = {900.f, 110.f}},
                       "menu_settings", 80.f, palette::title);
    makeLocalizedLabel(scene, panel, "QualityCaption",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -200.f}, .size = {700.f, 60.f}},
                       "settings_quality", 44.f, palette::dimText);
    const char* qualityKeys[] = {"quality_low", "quality_medium", "quality_high", "quality_ultra"};
    // The index is both the level passed to QualityChange and the position in qualityKeys and
    // textsQuality, so the order from low to ultra must be the same in all three. The centres are
    // -540, -180, 180 and 540, with 40 units between buttons.
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Quality" + std::to_string(i);
        auto& b = makeLocalizedButton(
            scene, panel, name,
            {.anchor = {0.5f, 1.f}, .position = {-540.f + 360.f * i, -305.f}, .size = {320.f, kThumb}},
            qualityKeys[i]);
        onClick(b, *sys.quality, [i](localization::QualitySett& q) { q.QualityChange(i); });
        // The caption is looked up by name: a localized button's label is a child called after the
        // button with "Caption" added. The result is used without a null test, so this lookup
        // depends on that naming.
        sys.quality->textsQuality.push_back(
            b.object().findChild(name + "Caption")->getComponent<engine::Text>());
    }
    // Ultra shades every pixel of the whole window with all its lights: a graphics card's
    // work, not a processor's.
    makeLocalizedLabel(scene, panel, "UltraNote",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -408.f}, .size = {1100.f, 46.f}},
                       "settings_ultra_note", 32.f, palette::dimText);
    // The language's two buttons and the captions' toggle share a row.
    makeLocalizedLabel(scene, panel, "LanguageCaption",
                       {.anchor = {0.5f, 1.f}, .position = {-360.f, -470.f}, .size = {700.f, 60.f}},
                       "settings_language", 44.f, palette::dimText);
    auto& english = makeLocalizedButton(
        scene, panel, "EnglishButton",
        {.anchor = {0.5f, 1.f}, .position = {-560.f, -575.f}, .size = {360.f, kThumb}}, "lang_english");
    // The language component sits on its own button's object, so the two share a lifetime and need
    // no entry in Systems.
    onClick(english, english.object().addComponent<localization::EnglishButton>(),
            [](localization::EnglishButton& b) { b.OnButtonClick(); });
    auto& russian = makeLocalizedButton(
        scene, panel, "RussianButton",
        {.anchor = {0.5f, 1.f}, .position = {-160.f, -575.f}, .size = {360.f, kThumb}}, "lang_russian");
    onClick(russian, russian.object().addComponent<localization::RussianButton>(),
            [](localization::RussianButton& b) { b.OnButtonClick(); });
    makeLocalizedLabel(scene, panel, "CaptionsCaption",
                       {.anchor = {0.5f, 1.f}, .position = {460.f, -470.f}, .size = {600.f, 60.f}},
                       "settings_captions", 44.f, palette::dimText);
    auto& captions = makeLocalizedButton(
        scene, panel, "CaptionsButton",
        {.anchor = {0.5f, 1.f}, .position = {460.f, -575.f}, .size = {360.f, kThumb}}, "captions_off");
    auto& captionsSetting = captions.object().addComponent<localization::CaptionsSett>();
    // The setting gets the caption's TextLocalization rather than its Text, so the state is worded
    // through a localization key. "captions_off" is the key the button is built with.
    captionsSetting.state =
        captions.object().findChild("CaptionsButtonCaption")->getComponent<localization::TextLocalization>();
    onClick(captions, captionsSetting, [](localization::CaptionsSett& c) { c.Toggle(); });
    buildSensitivityRow(scene, panel, *sys.sensitivity);
    backButton(scene, panel, main, "SettingsBack");
    switchPanel(opener, main, panel);
}

// One row per configured link; with an empty list the panel holds just its title and back button.
void buildLinksPanel(Scene& scene, Object& root, Object& main, const meta::GameSettings& settings,
                     engine::Button& opener) {
    Object& panel = makeHiddenPanel(scene, root, "LinksPanel");
    makeLocalizedLabel(scene, panel, "LinksTitle",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -120.f}, .size = {900.f, 110.f}},
                       "links_title", 80.f, palette::title);
    // Rows are 166 units apart, starting 280 below the top. The fourth is centred at 778 and ends
    // at 848, inside the 966 units of a phone's canvas; a fifth would end at 1014, so more than
    // four links need another layout.
    for (std::size_t i = 0; i < settings.links.size(); ++i) {
        const auto& link = settings.links[i];
        auto& b =
            makeLocalizedButton(scene, panel, "Link" + std::to_string(i),
                                {.anchor = {0.5f, 1.f},
                                 .position = {0.f, -280.f - (kThumb + kThumbGap) * static_cast<float>(i)},
                                 .size = {620.f, kThumb}},
                                link.caption);
        // The address is copied into the handler, so a click does not reach back into the
        // settings.
        b.onClick.add([url = link.url] { engine::openUrl(url); });
    }
    backButton(scene, panel, main, "LinksBack");
    switchPanel(opener, main, panel);
}

// Returns the shade, not the box. Callers parent their texts and buttons to the shade, centred
// like the box, so showing or hiding that one object handles the whole popup. Content should stay
// within 500 units of the centre sideways and 280 up or down to remain on the box.
Object& makePopup(Scene& scene, Object& canvas, const char* name) {
    Object& shade = makeHiddenPanel(scene, canvas, name, {0.f, 0.f, 0.f, 0.7f});
    makeImage(scene, shade, std::string(name) + "Box", {kCentre, {0.f, 0.f}, {1000.f, 560.f}},
              palette::panel);
    return shade;
}

void buildPopups(Scene& scene, Object& canvas, Object& main, Systems& sys,
                 const meta::GameSettings& settings) {
    Object& review = makePopup(scene, canvas, "ReviewPopup");
    makeLocalizedLabel(scene, review, "ReviewTitle", {kCentre, {0.f, 170.f}, {900.f, 90.f}}, "review_title",
                       60.f, palette::title);
    makeLocalizedLabel(scene, review, "ReviewText", {kCentre, {0.f, 50.f}, {900.f, 80.f}}, "review_text",
                       40.f);
    auto& rate =
        makeLocalizedButton(scene, review, "ReviewRateButton", {kCentre, {-220.f, -170.f}, {360.f, kThumb}},
                            "review_rate", {0.35f, 0.08f, 0.06f, 0.95f});
    // Both answers call indadd, so declining moves the review counter on as well; rating also
    // opens the review page through otzUrl.
    onClick(rate, *sys.review, [](meta::otzyv& r) {
        r.otzUrl();
        r.indadd();
    });
    switchPanel(rate, review, main);
    auto& later = makeLocalizedButton(scene, review, "ReviewLaterButton",
                                      {kCentre, {220.f, -170.f}, {360.f, kThumb}}, "review_later");
    onClick(later, *sys.review, [](meta::otzyv& r) { r.indadd(); });
    switchPanel(later, review, main);
    // The popup stays hidden here, and the otzyv component holds the handle needed to show it.
    sys.review->otzyv1 = review;

    Object& promo = makePopup(scene, canvas, "PromotionPopup");
    makeLocalizedLabel(scene, promo, "PromotionText", {kCentre, {0.f, 170.f}, {900.f, 90.f}}, "promo_text",
                       56.f, palette::title);
    makeLocalizedLabel(scene, promo, "PromotionBody", {kCentre, {0.f, 30.f}, {880.f, 130.f}}, "promo_body",
                       36.f);
    auto& open =
        makeLocalizedButton(scene, promo, "PromotionOpenButton", {kCentre, {-220.f, -170.f}, {360.f, kThumb}},
                            "promo_open", {0.35f, 0.08f, 0.06f, 0.95f});
    open.onClick.add([url = settings.promotionUrl] { engine::openUrl(url); });
    auto& close = makeLocalizedButton(scene, promo, "PromotionCloseButton",
                                      {kCentre, {220.f, -170.f}, {360.f, kThumb}}, "promo_close");
    // Opening the promoted page also closes the popup, so the player does not come back to it.
    hideOnClick(open, promo);
    hideOnClick(close, promo);
    engine::Runtime& runtime = scene.runtime();
    // A counter of exactly 1 means the review request is due in this menu. The promotion then
    // gives way, so the two popups do not lie on top of each other.
    const bool reviewDue = meta::saved::reviewCounter(engine::Store::of(runtime)) == 1;
    if (!settings.promotionUrl.empty() && !reviewDue && !runtime.services().find<PromotionShown>()) {
        // The flag is set only when the promotion is really shown. If the first menu of a run
        // skips it because a review is due, a later menu in the same run can still show it.
        runtime.services().provide(std::make_shared<PromotionShown>());
        promo.setActive(true);
    }
}

// One of the two ad-gated buttons with its "count / goal" display.
engine::Button& gatedButton(Scene& scene, Object& main, const char* name, const char* key, Placement at,
                            int goal, engine::Ref<engine::Text>& count, engine::Ref<Object>& counter) {
    // The count and counter parameters are outputs: the references passed in are fields of the
    // rewardedFonk component, which thereby gets the label and the display to update. The goal is
    // only printed here, so the caller passes the component's own constant to keep the text true.
    auto& b = makeLocalizedButton(scene, main, name, at, key, {0.24f, 0.1f, 0.08f, 0.95f});
    Object& display = scene.createObject(std::string(name) + "Counter", &b.object());
    // Anchored to the button's left edge and centred 80 units outside it, the display covers 150
    // to 10 units left of the button. This fits the 160-unit gap between the main page's columns.
    display.addComponent<engine::RectTransform>().fixed({0.f, 0.5f}, {-80.f, 0.f}, {140.f, 60.f});
    count = &makeLabel(scene, display, std::string(name) + "Count",
                       {.anchor = {0.5f, 0.5f}, .position = {-30.f, 0.f}, .size = {70.f, 56.f}}, "0", 40.f,
                       palette::text);
    makeLabel(scene, display, std::string(name) + "Goal",
              {.anchor = {0.5f, 0.5f}, .position = {35.f, 0.f}, .size = {70.f, 56.f}},
              "/" + std::to_string(goal), 40.f, palette::dimText);
    counter = display;
    return b;
}

// The menu's music from the start: the pad and the music-box line, two loops of 20 and
// 28 s that come round together only every 140 s, so the menu is never heard repeating.
// And a click for every button of the menu (its panels and popups included: called once
// they are all built).
void addMenuSounds(Scene& scene) {
    Object& sounds = scene.createObject("MenuSounds");
    // Each loop has its own source because a source holds one clip and the two must sound
    // together.
    for (auto [clip, volume] :
         {std::pair{engine::clips::menuMusic, 0.55f}, {engine::clips::menuMusicLine, 0.3f}}) {
        auto& music = sounds.addComponent<engine::AudioSource>();
        music.clip = clip;
        music.loop = true;
        music.playOnAwake = true;
        music.volume = volume;
    }
    auto& click = sounds.addComponent<engine::AudioSource>();
    click.clip = engine::clips::uiClick;
    const engine::Ref<engine::AudioSource> clicks = click;
    // Most of the menu is inactive at this point, the main page included, so the search has to
    // take in inactive objects. A button created after this loop gets no click sound.
    for (engine::Button* b : scene.findAll<engine::Button>(true))
        b->onClick.add([clicks] {
            if (clicks) clicks->playOneShot(engine::clips::uiClick, 0.8f);
        });
}

}  // namespace

// The order matters. Localization is ensured before the first localized label, the components
// exist before the widgets that bind to them, and the main page's buttons exist before the panels
// they open.
void buildMenuScene(Scene& scene) {
    localization::Localization::ensure(scene);
    localizeAdOverlay(scene.runtime());
    const meta::GameSettings& settings = meta::GameSettings::of(scene.runtime());

    Object& systems = scene.createObject("MenuSystems");
    Systems sys;
    sys.load = &systems.addComponent<meta::LoadManager>();
    sys.review = &systems.addComponent<meta::otzyv>();
    systems.addComponent<meta::InitDeal>();
    sys.rewards = &systems.addComponent<meta::RewardDeal>();
    sys.shop = &systems.addComponent<meta::ShopManager>();
    sys.skins = &systems.addComponent<meta::SkinsChek>();
    sys.fonk = &systems.addComponent<meta::rewardedFonk>();
    sys.quality = &systems.addComponent<localization::QualitySett>();
    sys.sensitivity = &systems.addComponent<localization::SensitivitySett>();
    systems.addComponent<localization::FPSCap>();

    Object& canvas = makeCanvas(scene, "MenuCanvas");
    // At an alpha of 0.55 the background tints what lies behind the canvas instead of hiding it.
    makePanel(scene, canvas, "MenuBackground",
              {palette::background.r, palette::background.g, palette::background.b, 0.55f});
    // The root and the main page both start inactive, and this builder never activates the root.
    // LoadManager and otzyv each get both handles and so can decide what the player sees first.
    Object& root = makePanel(scene, canvas, "MenuRoot");
    root.setActive(false);
    Object& main = makePanel(scene, root, "MainPanel");
    main.setActive(false);
    sys.load->gmenu = root;
    sys.load->menu = main;
    sys.review->menuGl = root;
    sys.review->menu = main;

    makeLocalizedLabel(scene, main, "MenuTitle",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -100.f}, .size = {1400.f, 140.f}},
                       "menu_title", 104.f, palette::title);
    // The caption is aligned right and ends 70 units right of the centre; the number is aligned
    // left and starts at 80. The two therefore stay 10 units apart however long the translated
    // word is.
    makeLocalizedLabel(scene, main, "NightCaption", {kTop, {-80.f, -220.f}, {300.f, 64.f}}, "menu_night",
                       52.f)
        .align = engine::TextAlign::Right;
    sys.load->txt_lvl = &makeLabel(scene, main, "LevelLabel", {kTop, {140.f, -220.f}, {120.f, 64.f}}, "1",
                                   60.f, palette::accent);
    sys.load->txt_lvl->align = engine::TextAlign::Left;
    auto& endless = makeLocalizedLabel(scene, main, "EndlessCaption", {kTop, {560.f, -220.f}, {520.f, 56.f}},
                                       "menu_endless", 38.f, palette::dimText);
    // Hidden at first, with the handle passed on to LoadManager.
    endless.object().setActive(false);
    sys.load->beskText = endless.object();

    // Three columns of four rows under the night's number: the story's nights and the
    // game's own buttons, the shop, settings and links, the other nights. The columns
    // stand apart by the width of the video counters left of the gated buttons.
    const auto slot = [](int column, int row) -> Placement {
        // Columns are 480 + 160 = 640 apart and rows 140 + 26 = 166. The last slot, column 2 and
        // row 3, is centred at (640, -848) and ends 918 below the top, so a fifth row would not
        // fit the 966 units of a phone's canvas.
        return {kTop,
                {(kMenuButton.x + 160.f) * static_cast<float>(column - 1),
                 -350.f - (kThumb + kThumbGap) * static_cast<float>(row)},
                kMenuButton};
    };
    auto leftButton = [&](const char* name, const char* key, int row) -> engine::Button& {
        return makeLocalizedButton(scene, main, name, slot(0, row), key);
    };
    onClick(leftButton("NewGameButton", "menu_new_game", 0), *sys.load,
            [](meta::LoadManager& l) { l.newGame(); });
    onClick(leftButton("ContinueButton", "menu_continue", 1), *sys.load,
            [](meta::LoadManager& l) { l.resumeGame(); });
    auto& custom = leftButton("CustomNightButton", "menu_custom_night", 2);
    onClick(leftButton("ExitButton", "menu_exit", 3), *sys.load, [](meta::LoadManager& l) { l.exit(); });
    auto& shop = makeLocalizedButton(scene, main, "ShopButton", slot(1, 0), "menu_shop");
    auto& settingsButton = makeLocalizedButton(scene, main, "SettingsButton", slot(1, 1), "menu_settings");

    // The scene index is stored in a loadScene component on the button itself, and the click goes
    // through it. Whether the button can be pressed is decided once, here, so the scene must be
    // registered before the menu is built. A negative index stands for no scene.
    auto nightButton = [&](const char* name, const char* key, int row, int index) {
        auto& b = makeLocalizedButton(scene, main, name, slot(2, row), key);
        auto& loader = b.object().addComponent<meta::loadScene>();
        loader.index = index;
        onClick(b, loader, [](meta::loadScene& l) { l.loadsc(); });
        // The index is a setting; until a scene is registered under it the button stays greyed out.
        b.interactable = index >= 0 && scene.runtime().hasScene(index);
    };
    nightButton("VillageNightButton", "menu_village_night", 0, settings.villageNightScene);
    nightButton("RoomsNightButton", "menu_rooms_night", 1, settings.roomsNightScene);
    // The component's own fields are passed in to be filled, so each gate must be given its
    // matching pair: text_ads with schet, and text_ads1 with schet1.
    onClick(gatedButton(scene, main, "BonusNightButton", "ads_gate_1", slot(2, 2),
                        meta::rewardedFonk::kFirstGoal, sys.fonk->text_ads, sys.fonk->schet),
            *sys.fonk, [](meta::rewardedFonk& f) { f.showAd(); });
    onClick(gatedButton(scene, main, "BonusCustomNightButton", "ads_gate_2", slot(2, 3),
                        meta::rewardedFonk::kSecondGoal, sys.fonk->text_ads1, sys.fonk->schet1),
            *sys.fonk, [](meta::rewardedFonk& f) { f.showAd2(); });
    // Rewards are told apart by their string key, "fonk" for the first handler and "fonk1" for the
    // second. A key changed here alone would cut the handler off from its reward.
    sys.rewards->onReward["fonk"].add([f = engine::Ref<meta::rewardedFonk>(sys.fonk)] {
        if (f) f->onRewardedVideoFinished();
    });
    sys.rewards->onReward["fonk1"].add([f = engine::Ref<meta::rewardedFonk>(sys.fonk)] {
        if (f) f->onRewardedVideoFinished1();
    });
    auto& links = makeLocalizedButton(scene, main, "LinksButton", slot(1, 2), "menu_links");

    // The four panels are siblings of the main page under the root, so hiding the main page does
    // not hide the panel that replaces it. The popups take the canvas as parent and can appear
    // while the root is inactive.
    buildCustomNightPanel(scene, root, main, sys, custom);
    buildShopPanel(scene, root, main, sys, shop);
    buildSettingsPanel(scene, root, main, sys, settingsButton);
    buildLinksPanel(scene, root, main, settings, links);
    buildPopups(scene, canvas, main, sys, settings);

    // The newspaper and the loading screen are opaque, cover the whole canvas and start hidden.
    // LoadManager holds both, and as children of the canvas they do not depend on the root being
    // active.
    Object& paper = makeHiddenPanel(scene, canvas, "Newspaper", {0.78f, 0.74f, 0.64f, 1.f});
    makeLocalizedLabel(scene, paper, "NewspaperHeadline",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -220.f}, .size = {1600.f, 140.f}},
                       "newspaper_headline", 96.f, {0.1f, 0.08f, 0.07f, 1.f});
    makeLocalizedLabel(scene, paper, "NewspaperText", {kCentre, {0.f, -40.f}, {1400.f, 300.f}},
                       "newspaper_text", 46.f, {0.15f, 0.13f, 0.12f, 1.f});
    sys.load->gzaeta = paper;
    Object& loading = makeHiddenPanel(scene, canvas, "LoadingScreen", {0.f, 0.f, 0.f, 1.f});
    makeLocalizedLabel(scene, loading, "LoadingLabel",
                       {.anchor = {1.f, 0.f}, .position = {-260.f, 90.f}, .size = {420.f, 80.f}}, "loading",
                       56.f);
    sys.load->loading = loading;
    addMenuSounds(scene);
}

}  // namespace scenes

#include "scenes/office/office_guide.h"

#include <array>
#include <string>

#include "engine/core/scene.h"
#include "localization/localization.h"
#include "localization/pause_menu.h"
#include "scenes/shared/control_keys.h"
#include "scenes/shared/localized_ui.h"

namespace scenes {

using engine::Object;

engine::Ref<OfficeGuide> OfficeGuide::instance;

void OfficeGuide::awake() {
    instance = this;
}

void OfficeGuide::onDestroy() {
    if (instance.get() == this) instance = {};
}

bool OfficeGuide::isOpen() const {
    return panel && panel->activeSelf();
}

void OfficeGuide::open() {
    if (!panel || isOpen()) return;
    panel->setActive(true);
    localization::pause_menu* pause = localization::pause_menu::instance.get();
    const bool alreadyPaused = pause && pause->pause_ui && pause->pause_ui->activeSelf();
    pausedByGuide_ = pause && !alreadyPaused;
    if (pausedByGuide_) pause->pause_();
}

void OfficeGuide::close() {
    if (!isOpen()) return;
    panel->setActive(false);
    localization::pause_menu* pause = localization::pause_menu::instance.get();
    // A pause panel shown meanwhile (the window lost its focus) keeps the night paused.
    const bool pausePanelUp = pause && pause->pause_ui && pause->pause_ui->activeSelf();
    if (pausedByGuide_ && pause && !pausePanelUp) pause->resume_();
    pausedByGuide_ = false;
}

void OfficeGuide::toggle() {
    if (isOpen())
        close();
    else
        open();
}

namespace {

struct Section {
    const char* key;   // "guide_<key>_title" and "guide_<key>"
    glm::vec4 colour;  // as the night shows that thing
};

// In the order a night teaches them: first what kills, then what keeps him fed, then
// the later threats. Colours of the bars and buttons they stand for.
constexpr std::array<Section, kGuideSections> kSections{{
    {"cameras", {0.35f, 0.55f, 0.45f, 1.f}},  // the monitor's green-grey picture
    {"hide", {0.45f, 0.42f, 0.6f, 1.f}},      // the hide pad
    {"feed", {0.85f, 0.45f, 0.2f, 1.f}},      // the hunger bar
    {"cucumber", {0.3f, 0.7f, 0.25f, 1.f}},   // a cucumber
    {"kitchen", {0.95f, 0.5f, 0.2f, 1.f}},    // the baking bar
    {"water", {0.3f, 0.55f, 0.95f, 1.f}},     // the thirst bar
    {"music_box", {0.9f, 0.8f, 0.3f, 1.f}},   // the music box's timer
    {"gena", {0.72f, 0.52f, 0.12f, 1.f}},     // the lit light
    {"power", {0.95f, 0.95f, 0.85f, 1.f}},    // the power count
}};

}  // namespace

OfficeGuide& buildOfficeGuide(engine::Scene& scene) {
    localization::Localization::ensure(scene);
    // Above the office (0), the tutorial button's layer (3) and the pause panel (5); the
    // end screens (10) stay above it, though a paused night never reaches them.
    Object& canvas = makeCanvas(scene, "GuideCanvas", 7);
    auto& guide = canvas.addComponent<OfficeGuide>();
    Object& panel = makePanel(scene, canvas, "GuidePanel", {0.02f, 0.02f, 0.03f, 1.f});
    makeLocalizedLabel(scene, panel, "GuideTitle",
                       {.anchor = {0.5f, 1.f}, .position = {0.f, -70.f}, .size = {1200.f, 90.f}},
                       "guide_title", 64.f, palette::title);
    // Two columns of sections, five on the left and four on the right, each an icon, a
    // heading and a few lines of text.
    constexpr float kColumnX[2] = {-470.f, 470.f};
    constexpr float kTop = -150.f, kRow = 178.f, kBodyWidth = 760.f;
    for (int i = 0; i < kGuideSections; ++i) {
        const Section& s = kSections[static_cast<std::size_t>(i)];
        const int column = i < 5 ? 0 : 1;
        const float x = kColumnX[column];
        const float y = kTop - kRow * static_cast<float>(column == 0 ? i : i - 5);
        const std::string n = std::to_string(i);
        makeImage(scene, panel, "GuideIcon" + n,
                  {.anchor = {0.5f, 1.f}, .position = {x - 415.f, y - 14.f}, .size = {44.f, 44.f}}, s.colour)
            .getComponent<engine::Image>()
            ->raycastTarget = false;
        auto& heading = makeLocalizedLabel(
            scene, panel, "GuideHeading" + n,
            {.anchor = {0.5f, 1.f}, .position = {x + 20.f, y - 14.f}, .size = {kBodyWidth, 44.f}},
            std::string("guide_") + s.key + "_title", 34.f, s.colour);
        heading.align = engine::TextAlign::Left;
        heading.bold = true;
        auto& body = makeLocalizedLabel(
            scene, panel, "GuideBody" + n,
            {.anchor = {0.5f, 1.f}, .position = {x + 20.f, y - 92.f}, .size = {kBodyWidth, 112.f}},
            std::string("guide_") + s.key, 23.f, palette::text);
        body.align = engine::TextAlign::Left;
        body.object().addComponent<TextForDevice>();
    }
    auto& close = makeLocalizedButton(
        scene, panel, "GuideCloseButton",
        {.anchor = {1.f, 0.f}, .position = {-220.f, 100.f}, .size = {340.f, 150.f}}, "guide_close");
    if (Object* caption = close.object().findChild("GuideCloseButtonCaption"))
        caption->getComponent<engine::Text>()->fontSize =
            56.f;  // the pause panel's size, not the tall button's
    engine::Ref<OfficeGuide> ref = guide;
    close.onClick.add([ref] {
        if (ref) ref->close();
    });
    panel.setActive(false);
    guide.panel = panel;
    return guide;
}

}  // namespace scenes

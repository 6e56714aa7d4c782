/*
 * Builds the ending screen: two full panels, a button back to the menu, and an "EndingSystems"
 * object with the components behind them. The builder does not choose an ending; it hands both
 * panels to the ENDcheker as happyEnd and BADEnd. The button works through the otzyv component.
 */
#include "scenes/ending/ending_scene.h"

#include "engine/core/runtime.h"
#include "localization/localization.h"
#include "meta/ending_check.h"
#include "meta/review_request.h"
#include "meta/scene_indices.h"
#include "scenes/shared/localized_ui.h"

namespace scenes {

using engine::Object;

namespace {
// The name doubles as a prefix, so "HappyEnd" yields the children "HappyEndTitle" and
// "HappyEndText".
Object& endingPanel(engine::Scene& scene, Object& canvas, const char* name, const char* titleKey,
                    const char* textKey, glm::vec4 tint) {
    Object& panel = makePanel(scene, canvas, name, tint);
    makeLocalizedLabel(scene, panel, std::string(name) + "Title",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 200.f}, .size = {1600.f, 150.f}}, titleKey,
                       96.f, palette::title);
    makeLocalizedLabel(scene, panel, std::string(name) + "Text",
                       {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {1400.f, 200.f}}, textKey,
                       46.f);
    return panel;
}
}  // namespace

void buildEndingScene(engine::Scene& scene) {
    localization::Localization::ensure(scene);
    Object& systems = scene.createObject("EndingSystems");
    auto& end = systems.addComponent<meta::ENDcheker>();
    auto& review = systems.addComponent<meta::otzyv>();

    Object& canvas = makeCanvas(scene, "EndingCanvas");
    end.happyEnd = endingPanel(scene, canvas, "HappyEnd", "ending_good_title", "ending_good_text",
                               {0.06f, 0.06f, 0.05f, 1.f});
    end.BADEnd = endingPanel(scene, canvas, "BadEnd", "ending_bad_title", "ending_bad_text",
                             {0.1f, 0.01f, 0.01f, 1.f});
    auto& toMenu = makeLocalizedButton(
        scene, canvas, "EndingMenuButton",
        {.anchor = {0.5f, 0.f}, .position = {0.f, 150.f}, .size = {420.f, 140.f}}, "ending_to_menu");
    // The visit is counted before the menu is requested, so the new count is in place when the
    // menu loads. The handle is tested first because the scene and runtime are also reached
    // through that component.
    toMenu.onClick.add([r = engine::Ref<meta::otzyv>(&review)] {
        if (!r) return;
        r->indadd();
        r->scene().runtime().loadScene(meta::scene::menu);
    });
}

}  // namespace scenes

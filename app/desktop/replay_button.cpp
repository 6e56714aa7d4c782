/*
 * Builds the pause panel's save button and the line under it, and joins them with a click handler
 * that looks up the saver only when clicked, so the scene can be built before a saver is provided.
 */
#include "app/desktop/replay_button.h"

#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "localization/localization.h"
#include "scenes/shared/ui_builder.h"

namespace desktop {

bool addReplaySaveButton(engine::Scene& scene) {
    engine::Object* panel = scene.findByName("PausePanel");
    // A second call on the same scene finds the button and adds nothing.
    if (!panel || scene.findByName("SaveReplayButton")) return false;
    const localization::Localization* l = localization::Localization::Instance();
    const bool russian = l && l->language() == localization::Language::Russian;
    engine::Text& note =
        scenes::makeLabel(scene, *panel, "ReplayNote",
                          {.anchor = {0.5f, 0.5f}, .position = {0.f, -125.f}, .size = {1800.f, 44.f}}, " ",
                          24.f, {0.82f, 0.8f, 0.75f, 1.f});
    engine::Button& button =
        scenes::makeButton(scene, *panel, "SaveReplayButton",
                           {.anchor = {0.5f, 0.5f}, .position = {250.f, -20.f}, .size = {440.f, 150.f}},
                           russian ? "Сохранить запись" : "Save a replay");
    engine::Runtime* runtime = &scene.runtime();
    // The handler outlives this call, so it holds a Ref and tests it before writing.
    const engine::Ref<engine::Text> label(&note);
    button.onClick.add([runtime, label, russian] {
        // A saver whose function is empty counts as none, since calling an empty std::function
        // throws.
        const ReplaySaver* saver = runtime->services().find<ReplaySaver>();
        const std::string line = saver && saver->save
                                     ? saver->save()
                                     : (russian ? "Запись не ведётся" : "This run keeps no replay");
        if (label) label->text = line;
    });
    return true;
}

}  // namespace desktop

// The office's day label, the tutorial layer with its panel and button, and what the
// monitor needs of the room to start the night (the telephone's message, the office's
// camera and listener, the room interface).
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_names.h"
#include "engine/render/camera.h"
#include "office_night/cctv.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;

void buildTutorial(Scene& scene, Built& b) {
    Object& roomCanvas = *b.roomCanvas;
    office::CCTV& monitor = *b.monitor;
    // Day label and tutorial.
    auto& dayLabel =
        makeLabel(scene, roomCanvas, "DayLabel", {{0.f, 1.f}, {150.f, -140.f}, {300.f, 60.f}}, "1", 40.f);
    monitor.txt_day = dayLabel;
    // The tutorial is a canvas of its own above the office interface (and below the menu
    // side's), so its panel covers every office control, those added later included, while
    // its button stays on top of the panel: a tap or its key closes what it opened. It sits
    // under the room interface, so it goes with it (the monitor, a death).
    Object& tutorLayer = scene.createObject("TutorLayer", &roomCanvas);
    tutorLayer.addComponent<engine::Canvas>().sortingOrder = 3;
    tutorLayer.addComponent<engine::RectTransform>().stretch();
    Object& tutorPanel = makePanel(scene, tutorLayer, "TutorPanel", {0.f, 0.f, 0.f, 0.85f});
    makeLabel(scene, tutorPanel, "TutorText", {{0.5f, 0.5f}, {0.f, 0.f}, {1100.f, 400.f}},
              "Watch the cameras. Feed him. Wind the music box. Hide when he comes.", 40.f);
    tutorPanel.setActive(false);
    auto& tutor =
        makeButton(scene, tutorLayer, "TutorButton", {{1.f, 0.f}, {-140.f, 60.f}, {200.f, 70.f}}, "?");
    bind(tutor, [p = engine::Ref<Object>(tutorPanel), c = engine::Ref<Object>(tutor.object())] {
        if (!p) return;
        p->setActive(!p->activeSelf());
        // "?" opens the tutorial, a cross closes it.
        if (Object* caption = c ? c->findChild("TutorButtonCaption") : nullptr)
            if (auto* text = caption->getComponent<engine::Text>())
                text->text = p->activeSelf() ? "\u00d7" : "?";
    });
    monitor.tutorButton = tutor.object();
    monitor.telehp_aud = *b.telephoneVoice;
    monitor.telephoneSound.assign(5, engine::clips::phoneMessage);
    monitor.roomCamera = *b.eye;
    monitor.audListener = *b.ears;
    monitor.roomCanvas = roomCanvas;
}

}  // namespace scenes::office_parts

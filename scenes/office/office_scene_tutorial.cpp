// The office's day label, the tutorial button and the guide it opens, and what the
// monitor needs of the room to start the night (the office's camera and listener, the
// room interface; the telephone's message is office_telephone.cpp's).
#include "engine/render/camera.h"
#include "office_night/cctv.h"
#include "scenes/office/office_guide.h"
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
    // The tutorial button opens the guide (office_guide.h), whose page covers the whole
    // night, this button included, and has its own close button. The button sits on a layer
    // of its own under the room interface, so it goes with it (the monitor, a death), and
    // above the room's other controls.
    OfficeGuide& guide = buildOfficeGuide(scene);
    Object& tutorLayer = scene.createObject("TutorLayer", &roomCanvas);
    tutorLayer.addComponent<engine::Canvas>().sortingOrder = 3;
    tutorLayer.addComponent<engine::RectTransform>().stretch();
    auto& tutor =
        makeButton(scene, tutorLayer, "TutorButton", {{1.f, 0.f}, {-102.f, 102.f}, {144.f, 144.f}}, "?");
    captionSize(tutor, 56.f);
    bind(tutor, on(guide, &OfficeGuide::open));
    monitor.tutorButton = tutor.object();
    monitor.roomCamera = *b.eye;
    monitor.audListener = *b.ears;
    monitor.roomCanvas = roomCanvas;
}

}  // namespace scenes::office_parts

/*
 * Builds the three caption slots under one component and plays a cue as sound plus caption. Each
 * slot is a dark box with a text in it, and the component receives both so that it can show them
 * later.
 */
#include "scenes/shared/cue_sounds.h"

#include <string>

namespace scenes {

namespace {
// The label is centred and 24 by 8 units smaller than its box, leaving margins of 12 and 4: a 620
// by 84 box holds a 596 by 76 text.
localization::CueCaptions::Slot slot(engine::Scene& scene, engine::Object& parent, const std::string& name,
                                     const Placement& at, float fontSize) {
    engine::Object& box = makeImage(scene, parent, name + "CueBox", at, {0.f, 0.f, 0.f, 0.62f});
    box.getComponent<engine::Image>()->raycastTarget = false;  // a caption never takes a tap
    auto& label =
        makeLabel(scene, box, name + "CueText",
                  {.anchor = {0.5f, 0.5f}, .size = {at.size.x - 24.f, at.size.y - 8.f}}, "", fontSize);
    label.raycastTarget = false;
    box.setActive(false);
    return {box, label};
}
}  // namespace

localization::CueCaptions& makeCueCaptions(engine::Scene& scene, engine::Object& parent,
                                           const CueSlotPlaces& at) {
    engine::Object& root = scene.createObject("CueCaptions", &parent);
    auto& captions = root.addComponent<localization::CueCaptions>();
    captions.left = slot(scene, root, "Left", at.left, at.fontSize);
    captions.right = slot(scene, root, "Right", at.right, at.fontSize);
    captions.centre = slot(scene, root, "Centre", at.centre, at.fontSize);
    return captions;
}

// The two checks are independent: a null source or clip still lets the caption show, and null
// captions still let the sound play.
void playCue(localization::CueCaptions* captions, engine::AudioSource* source, const char* clip, float volume,
             localization::Cue cue, localization::CuePlace place) {
    if (source && clip) source->playOneShot(clip, volume);
    if (captions) captions->show(cue, place);
}

}  // namespace scenes

/*
 * Turns a cue into a line of text held for a while in one of three screen slots. placeOf reduces a
 * sound's position to a direction that show accepts; show picks the slot, writes the text and sets
 * a deadline, and update hides the slot once that deadline passes.
 */
#include "localization/cue_captions.h"

#include <cmath>
#include <utility>

#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/store/store.h"
#include "localization/localization.h"
#include "meta/saved_keys.h"

namespace localization {
namespace {
using enum Cue;
// Rows must keep the enum's order: cueCaption indexes by the cue's number and never compares the
// row's own cue, so a misplaced row would give another cue's text and side.
constexpr CueCaption kCues[] = {
    {StepsNearer, "cue_steps_nearer", CueSide::Centre},
    {StepsFarther, "cue_steps_farther", CueSide::Centre},
    {KnockLeft, "cue_knock_left", CueSide::Left},
    {KnockRight, "cue_knock_right", CueSide::Right},
    {BreathLeft, "cue_breath_left", CueSide::Left},
    {BreathRight, "cue_breath_right", CueSide::Right},
    {MusicBoxSlowing, "cue_music_box_slowing", CueSide::Centre},
    {MusicBoxRunningOut, "cue_music_box_running_out", CueSide::Centre},
    {GenaAtWindow, "cue_gena_window", CueSide::Centre},
    {GenaAtHouseWindow, "cue_gena_house_window", CueSide::ByPlace},
    {GuardRunsToLamp, "cue_guard_runs", CueSide::ByPlace},
    {TurretWarning, "cue_turret_warning", CueSide::ByPlace},
    {BreathBehindDoor, "cue_breath_behind_door", CueSide::Centre},
};

// sin(20 degrees): nearer the line ahead than that, a sound is ahead (or behind).
constexpr float kSideBeyond = 0.342f;

const char* sideKey(CuePlace place) {
    switch (place) {
        case CuePlace::Left:
            return "cue_side_left";
        case CuePlace::Right:
            return "cue_side_right";
        case CuePlace::Behind:
            return "cue_side_behind";
        case CuePlace::Ahead:
            break;
    }
    return "cue_side_ahead";
}

// Ahead and Behind share the centre slot; only the word in the text tells them apart.
CueSide slotFor(const CueCaption& c, CuePlace place) {
    if (c.side != CueSide::ByPlace) return c.side;
    return place == CuePlace::Left    ? CueSide::Left
           : place == CuePlace::Right ? CueSide::Right
                                      : CueSide::Centre;
}
}  // namespace

std::span<const CueCaption> cueCaptions() {
    return kCues;
}

const CueCaption& cueCaption(Cue cue) {
    return kCues[static_cast<std::size_t>(cue)];
}

CuePlace placeOf(glm::vec3 at, const engine::AudioListener* listener) {
    if (!listener) return CuePlace::Ahead;
    const engine::Transform& ears = listener->object().transform();
    glm::vec3 offset = at - ears.position();
    // Height is dropped so that a sound far above or below is still judged by its horizontal
    // direction.
    offset.y = 0.f;
    const float distance = glm::length(offset);
    // Avoids dividing by a zero length when the sound is at the listener.
    if (distance < 1e-3f) return CuePlace::Ahead;
    // The sine of the angle off the line ahead: with right along +x, an offset of (1, 0, 2) gives
    // 1 / 2.24 = 0.45, so Right, while (1, 0, 4) gives 0.24 and falls through to the forward test.
    const float side = glm::dot(offset / distance, ears.right());
    if (side > kSideBeyond) return CuePlace::Right;
    if (side < -kSideBeyond) return CuePlace::Left;
    return glm::dot(offset, ears.forward()) >= 0.f ? CuePlace::Ahead : CuePlace::Behind;
}

std::string cueText(Cue cue, CuePlace place) {
    std::string text = Localization::Find(cueCaption(cue).key);
    // Only the first marker is replaced, 6 being its length; a text without one ignores the place.
    if (const auto at = text.find("{side}"); at != std::string::npos)
        text.replace(at, 6, Localization::Find(sideKey(place)));
    return text;
}

void CueCaptions::start() {
    on_ = meta::saved::captionsOn(engine::Store::get());
    hide(left, shownLeft_);
    hide(right, shownRight_);
    hide(centre, shownCentre_);
}

CueCaptions::Slot* CueCaptions::slotOf(CueSide side) {
    return side == CueSide::Left ? &left : side == CueSide::Right ? &right : &centre;
}
const CueCaptions::Slot* CueCaptions::slotOf(CueSide side) const {
    return side == CueSide::Left ? &left : side == CueSide::Right ? &right : &centre;
}

void CueCaptions::hide(Slot& slot, Shown& shown) {
    shown.until = -1.f;
    if (slot.box) slot.box->setActive(false);
    if (slot.label) slot.label->text.clear();
}

void CueCaptions::show(Cue cue, CuePlace place) {
    if (!on_) return;
    const CueSide side = slotFor(cueCaption(cue), place);
    Slot& slot = *slotOf(side);
    Shown& shown = side == CueSide::Left ? shownLeft_ : side == CueSide::Right ? shownRight_ : shownCentre_;
    if (slot.label) slot.label->text = cueText(cue, place);
    if (slot.box) slot.box->setActive(true);
    // A new cue in the same slot restarts the hold: shown at 10 s with a 3 s hold it ends at 13,
    // but another cue at 12 moves that to 15.
    shown.until = static_cast<float>(scene().time().unscaledTime()) + holdSeconds;
}

std::string CueCaptions::shownText(CueSide side) const {
    const Slot& slot = *slotOf(side);
    if (!slot.label || (slot.box && !slot.box->activeInHierarchy())) return {};
    return slot.label->text;
}

// Runs even with captions off, so a line already up still expires; a negative deadline keeps
// hidden slots from being cleared again every frame.
void CueCaptions::update() {
    const auto now = static_cast<float>(scene().time().unscaledTime());
    for (auto [slot, shown] :
         {std::pair{&left, &shownLeft_}, {&right, &shownRight_}, {&centre, &shownCentre_}})
        if (shown->until >= 0.f && now >= shown->until) hide(*slot, *shown);
}

}  // namespace localization

// Captions for the sounds that tell where a danger is. While captions are on (the stored
// setting, as for the telephone's voice), each cue a night plays shows a short line in
// brackets with its direction, "[knock — left door]", in the game's language, for a few
// seconds, in the slot of its side of the screen: a cue on the left in the left slot, and
// so on. The scenes place the three slots where they hide neither the monitor's picture
// nor the window.
//
// The table below is the one list of cues: its text key (assets/text/<lang>.json) and its
// side. A cue whose side is ByPlace is placed when it plays, from where its sound is
// heard (left or right of the listener, else ahead or behind): its text holds "{side}",
// filled with the words of cue_side_left, cue_side_right, cue_side_ahead or cue_side_behind.
#pragma once

#include <glm/glm.hpp>
#include <span>
#include <string>

#include "engine/audio/fwd.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace localization {

enum class Cue {
    StepsNearer,   // office: the roaming enemy one camera nearer the doors
    StepsFarther,  // office: one camera back
    KnockLeft,     // office: the roaming enemy arrives at the left door
    KnockRight,
    BreathLeft,  // office: and waits there, breathing
    BreathRight,
    MusicBoxSlowing,     // office: the music box's timer is low
    MusicBoxRunningOut,  // office: and nearly out
    GenaAtWindow,        // office: Gena taps on the window
    GenaAtHouseWindow,   // village: Gena growls at a house window
    GuardRunsToLamp,     // village: the guard runs out to the lamp
    TurretWarning,       // village: a turret beeps before it throws
    BreathBehindDoor,    // rooms: something breathes behind the last door
};

enum class CueSide { Left, Right, Centre, ByPlace };
// Where a ByPlace cue was heard: its slot (Left, Right or Centre) and the word for it.
enum class CuePlace { Left, Right, Ahead, Behind };

struct CueCaption {
    Cue cue;
    const char* key;  // text key; the text of a ByPlace cue holds "{side}"
    CueSide side;
};

// Every cue, in the order of the enum.
std::span<const CueCaption> cueCaptions();
const CueCaption& cueCaption(Cue cue);
// Where a sound at `at` is for the listener: left or right when it is more than about 20
// degrees to a side, else ahead or behind. With no listener: ahead.
CuePlace placeOf(glm::vec3 at, const engine::AudioListener* listener);
// The caption's text in the current language ("{side}" filled for a ByPlace cue).
std::string cueText(Cue cue, CuePlace place = CuePlace::Ahead);

class CueCaptions : public engine::Component {
  public:
    struct Slot {
        engine::Ref<engine::Object> box;  // the backing, shown with the text
        engine::Ref<engine::Text> label;
    };
    Slot left, right, centre;
    float holdSeconds = 3.f;  // real seconds a caption stays up (a pause does not freeze it)

    void start() override;
    void update() override;
    // Captions on or off for this scene (read from the store at start).
    void setCaptionsOn(bool on) { on_ = on; }
    bool captionsOn() const { return on_; }

    // Shows the cue's caption in its side's slot, replacing what that slot showed; a
    // ByPlace cue goes to the slot of `place`. Nothing while captions are off.
    void show(Cue cue, CuePlace place = CuePlace::Ahead);
    // What a slot (Left, Right or Centre) shows now, empty when it is hidden.
    std::string shownText(CueSide slot) const;

  private:
    struct Shown {
        float until = -1.f;  // unscaled time it hides at; below 0: hidden
    };
    Slot* slotOf(CueSide side);
    const Slot* slotOf(CueSide side) const;
    void hide(Slot& slot, Shown& shown);
    bool on_ = false;
    Shown shownLeft_, shownRight_, shownCentre_;
};

}  // namespace localization

// The office night's sounds that tell where a danger is, each with its caption: the
// roaming enemy's heavy steps, louder with each camera nearer the doors (and a caption
// that says nearer or farther); a knock at the door he stops at, then his breathing there
// while he waits; the music box's tune slowing as its timer runs down, with a warning
// when it is low and another when it is nearly out; Gena's tapping at the window.
//
// Read-only on the night: it watches the monitor, the music box and Gena each frame and
// plays its own sources, so the night plays exactly as it would without it. The office's
// sounds are not positioned but panned (AudioSource::stereoPan): the player hears the
// left door on the left whether the office's ears or a camera's are on.
#pragma once

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "localization/cue_captions.h"

namespace office {
class CCTV;
class GenaEnemy;
class TimerShkatulka;
}  // namespace office

namespace scenes::office_parts {

class OfficeCues : public engine::Component {
  public:
    engine::Ref<office::CCTV> monitor;
    engine::Ref<office::TimerShkatulka> musicBox;
    engine::Ref<engine::AudioSource> tune;  // the music box's own tune, slowed as it runs down
    engine::Ref<office::GenaEnemy> gena;
    engine::Ref<localization::CueCaptions> captions;
    engine::Ref<engine::AudioSource> steps, atLeftDoor, atRightDoor, window, musicBoxAlarm;

    static constexpr float kBreathAfterKnock = 2.5f;  // seconds of scaled time
    // The tune plays at full speed down to half its timer, then slows towards kSlowestTune.
    static constexpr float kSlowestTune = 0.7f;
    static constexpr float kRunningOutBelow = 0.07f;  // the second warning; the first is the box's own
    static constexpr float kRearmAbove = 0.05f;       // wound this far above a warning arms it again

    void start() override;
    void update() override;

  private:
    void followTheEnemy();
    void followTheMusicBox();
    int lastPosition_ = 0;
    float breathIn_ = -1.f;  // seconds to the breathing at the door; below 0: none due
    engine::AudioSource* breathing_ = nullptr;
    bool slowWarned_ = false, outWarned_ = false;
    bool genaShown_ = false;
};

}  // namespace scenes::office_parts

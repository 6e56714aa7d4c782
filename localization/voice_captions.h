// Captions for a recorded voice: the lines of a telephone message with the times they are
// spoken at, and the component that shows the line being spoken under the voice.
//
// A caption track is a small JSON file written beside each voice clip by the voice script
// (tools/voice/make_voice.py): {"seconds": total, "lines": [{"start", "end", "text"}]},
// times in seconds from the clip's start. A file that is missing or malformed gives an
// empty track (one log line): the voice still plays, with no captions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/graphic.h"

namespace localization {

struct CaptionLine {
    float start = 0.f;  // seconds into the clip
    float end = 0.f;
    std::string text;
};

struct CaptionTrack {
    std::vector<CaptionLine> lines;  // in time order, none overlapping
    // The line spoken at `seconds` into the clip (a line stays up until the next one starts,
    // so a caption does not blink off in the pause between two sentences); nullptr before
    // the first line and after the last one has ended.
    const CaptionLine* at(float seconds) const;

    static std::optional<CaptionTrack> fromJson(std::string_view text, std::string_view source);
    // An asset file (meta::assetPath resolves it); empty with a log line when it is unusable.
    static CaptionTrack loadFile(const std::string& file);
};

// Shows the current line of the track of the clip `voice` plays in `label`, and hides `box`
// when no line is spoken or while captions are off (the stored captions setting, read when
// the component starts; setCaptionsOn changes it for the scene). The voice's own play
// position decides the line, so the captions keep time through pauses and a muted call ends them.
class VoiceCaptions : public engine::Component {
  public:
    struct ClipTrack {
        std::string clip;  // the clip name an AudioSource plays
        CaptionTrack track;
    };
    engine::Ref<engine::AudioSource> voice;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Object> box;  // the caption's backing; shown with the text
    std::vector<ClipTrack> tracks;    // a clip with no track here shows no captions

    void start() override;
    void update() override;
    // Captions on or off for this scene (the settings toggle calls it after storing the choice).
    void setCaptionsOn(bool on);
    bool captionsOn() const { return on_; }
    // The line shown now, nullptr when none is.
    const CaptionLine* shown() const { return shown_; }

  private:
    void show(const CaptionLine* line);
    bool on_ = false;
    const CaptionLine* shown_ = nullptr;
    bool boxShown_ = false;  // what the box shows; read from it at start
};

}  // namespace localization

// The telephone's message: the recorded voice of each story night in the game's language,
// the "mute call" button that skips it, and its captions. The message ducks the night's
// other sounds while it plays, so its words are heard over the ambience and the monitor.
#include <string>

#include "engine/audio/clip_files.h"
#include "engine/audio/clip_names.h"
#include "localization/localization.h"
#include "localization/voice_captions.h"
#include "meta/asset_path.h"
#include "office_night/call_mute.h"
#include "office_night/cctv.h"
#include "scenes/office/office_scene_parts.h"
#include "scenes/shared/ui_builder.h"

namespace scenes::office_parts {

using engine::Object;
using engine::Scene;

namespace {
// How far the night's other sounds go down under the message.
constexpr float kDuckUnderMessage = 0.6f;

// Chooses the night's recordings in the game's language once the scene is built: the
// language is settled when the text-table singleton wakes, which is after the builders ran
// and before the monitor starts and plays entry n - 1 for night n. A night whose recording
// is missing or damaged keeps the receiver's murmur (the file's own log line says which).
class TelephoneRecordings : public engine::Component {
  public:
    engine::Ref<office::CCTV> monitor;
    engine::Ref<localization::VoiceCaptions> captions;

    void awake() override {
        const auto* texts = localization::Localization::Instance();
        const std::string folder =
            texts && texts->language() == localization::Language::Russian ? "ru" : "en";
        if (!monitor) return;
        monitor->telephoneSound.clear();
        for (int night = 1; night <= 5; ++night) {
            const std::string file = "voice/" + folder + "/night" + std::to_string(night);
            const bool recorded = engine::registerClipFile(file, meta::assetPath(file + ".ogg"));
            monitor->telephoneSound.push_back(recorded ? file : engine::clips::phoneMessage);
            if (recorded && captions)
                captions->tracks.push_back({file, localization::CaptionTrack::loadFile(
                                                      meta::assetPath(file + ".captions.json").string())});
        }
    }
};
}  // namespace

void buildTelephone(Scene& scene, Built& b) {
    office::CCTV& monitor = *b.monitor;
    engine::AudioSource& voice = *b.telephoneVoice;
    voice.duckOthers = kDuckUnderMessage;
    monitor.telehp_aud = voice;
    auto& captions = scene.createObject("CallCaptions", b.total).addComponent<localization::VoiceCaptions>();
    auto& recordings = captions.object().addComponent<TelephoneRecordings>();
    recordings.monitor = monitor;
    recordings.captions = captions;

    // At the top of the screen, between the power and the clock: above the window Gena
    // comes to and above the monitor's picture, in both views.
    Object& box = makeImage(scene, captions.object(), "CallCaptionBox",
                            {.anchor = {0.5f, 1.f}, .position = {0.f, -78.f}, .size = {1060.f, 124.f}},
                            {0.f, 0.f, 0.f, 0.62f});
    auto& line =
        makeLabel(scene, box, "CallCaptionText",
                  {.anchor = {0.5f, 0.5f}, .position = {0.f, 0.f}, .size = {1020.f, 116.f}}, "", 34.f);
    box.setActive(false);
    captions.voice = voice;
    captions.label = line;
    captions.box = box;

    // Right of the window, under the clock and left of the power offer: free in the room's
    // view and the monitor's.
    auto& mute = scene.createObject("CallMute", b.total).addComponent<office::CallMute>();
    auto& button =
        makeButton(scene, mute.object(), "MuteCallButton",
                   {.anchor = {1.f, 1.f}, .position = {-550.f, -276.f}, .size = {300.f, 144.f}}, "MUTE CALL");
    captionSize(button, 30.f);
    bind(button, on(mute, &office::CallMute::muteCall));
    button.object().setActive(false);
    mute.voice = voice;
    mute.button = button.object();
}

}  // namespace scenes::office_parts

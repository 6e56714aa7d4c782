// The telephone's message: the night's recording in the game's language, its "mute call"
// button and its captions.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "localization/localization.h"
#include "localization/voice_captions.h"
#include "meta/asset_path.h"
#include "tests/office_night/office_fixture.h"

using office_test::OfficeNight;

namespace {

// Checks the telephone message against the caption files that accompany the recordings. The tests
// start a night, run it to a moment taken from a caption's start or end, and compare the Telephone
// source, the mute button and the caption box with what that moment calls for. Captions depend on
// a stored setting and the recording on the language, so the setting is stored before the first
// frame and the language set before the night is built.
localization::CaptionTrack night1Captions() {
    return localization::CaptionTrack::loadFile(meta::assetPath("voice/en/night1.captions.json").string());
}

TEST(Telephone, TheMuteButtonShowsWhileTheMessagePlaysAndStopsIt) {
    OfficeNight night(1);
    night.holdOffThreats();
    night.runSeconds(0.5);
    auto& voice = night.get<engine::AudioSource>("Telephone");
    ASSERT_TRUE(voice.isPlaying());
    EXPECT_EQ(voice.clip, "voice/en/night1");
    EXPECT_TRUE(night.visible("MuteCallButton"));

    EXPECT_TRUE(night.click("MuteCallButton"));
    night.runSeconds(0.1);
    EXPECT_FALSE(voice.isPlaying());
    EXPECT_FALSE(night.visible("MuteCallButton"));
}

TEST(Telephone, TheMessageLastsItsRecordingAndTheButtonGoesWithIt) {
    const float lastWord =
        localization::CaptionTrack::loadFile(meta::assetPath("voice/en/night2.captions.json").string())
            .lines.back()
            .end;
    // Guards the waits below: with a missing or very short track, lastWord - 1 would prove
    // nothing.
    ASSERT_GT(lastWord, 10.f);
    OfficeNight night(2);
    night.holdOffThreats();
    EXPECT_EQ(night.get<engine::AudioSource>("Telephone").clip, "voice/en/night2");
    night.runSeconds(lastWord - 1.0);
    EXPECT_TRUE(night.visible("MuteCallButton"));
    // Ends 2 s past the last caption, so the recording may have only a short tail after its final
    // word.
    night.runSeconds(3.0);
    EXPECT_FALSE(night.get<engine::AudioSource>("Telephone").isPlaying());
    EXPECT_FALSE(night.visible("MuteCallButton"));
}

TEST(Telephone, ANightInRussianPlaysTheRussianRecordingWithItsCaptions) {
    // The override outlives the night, so it is cleared after the inner scope has destroyed the
    // night. Otherwise later tests would run in Russian.
    localization::Localization::setLanguageOverride(localization::Language::Russian);
    {
        OfficeNight night(3);
        meta::saved::setCaptionsOn(night.store(), true);
        night.holdOffThreats();
        night.runSeconds(3.0);
        EXPECT_EQ(night.get<engine::AudioSource>("Telephone").clip, "voice/ru/night3");
        const auto track =
            localization::CaptionTrack::loadFile(meta::assetPath("voice/ru/night3.captions.json").string());
        ASSERT_FALSE(track.lines.empty());
        // The expected line is looked up at the source's own playing time, which must fall inside
        // a caption.
        EXPECT_EQ(night.get<engine::Text>("CallCaptionText").text, track.at(night.get<engine::AudioSource>("Telephone").time())->text);
    }
    localization::Localization::setLanguageOverride(std::nullopt);
}

TEST(Telephone, CaptionsAreOffUntilTheyAreTurnedOn) {
    OfficeNight night(1);
    night.holdOffThreats();
    night.runSeconds(6.0);
    EXPECT_FALSE(night.visible("CallCaptionBox"));
}

TEST(Telephone, CaptionsShowEachLineAtItsTimeAndEndWithTheCall) {
    const localization::CaptionTrack track = night1Captions();
    ASSERT_GE(track.lines.size(), 3u);
    OfficeNight night(1);
    meta::saved::setCaptionsOn(night.store(), true);
    night.holdOffThreats();
    // Before the first word: the pick-up click and the line's hiss.
    night.runSeconds(track.lines[0].start * 0.5);
    EXPECT_FALSE(night.visible("CallCaptionBox"));
    for (int i : {0, 1, 2}) {
        const auto& line = track.lines[static_cast<std::size_t>(i)];
        // Waits on the recording's clock, 0.2 s into the line, to stay clear of the change between
        // captions.
        night.runUntil([&] { return night.get<engine::AudioSource>("Telephone").time() >= line.start + 0.2f; },
                       20.0);
        EXPECT_TRUE(night.visible("CallCaptionBox")) << i;
        EXPECT_EQ(night.get<engine::Text>("CallCaptionText").text, line.text) << i;
    }
    EXPECT_TRUE(night.click("MuteCallButton"));
    night.runSeconds(0.1);
    EXPECT_FALSE(night.visible("CallCaptionBox"));
}

}  // namespace

// Caption tracks: reading the voice script's files and finding the line spoken at a time.
#include "localization/voice_captions.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

using localization::CaptionTrack;

namespace {

// The tests lean on two stretches: the gap from 2 to 2.5 between the lines, and the tail from 4 to
// 6, still inside the track's length but after the last word.
constexpr const char* kTwoLines =
    R"({"seconds": 6, "lines": [{"start": 0.5, "end": 2, "text": "Hello?"},
                                 {"start": 2.5, "end": 4, "text": "Listen."}]})";

TEST(CaptionTrack, ALineStaysUpThroughThePauseAfterItAndNothingShowsOutsideTheWords) {
    const auto track = CaptionTrack::fromJson(kTwoLines, "test");
    ASSERT_TRUE(track);
    ASSERT_EQ(track->lines.size(), 2u);
    struct Case {
        float seconds;
        const char* text;  // nullptr: no line
    };
    // Both ends count as inside: 0.5 already shows the first line and 4 still shows the last. 2.2
    // is past the first line's end, yet keeps it until 2.5 brings the next; 4.01 has no next line
    // to wait for, so nothing shows.
    for (const Case c : {Case{0.f, nullptr}, Case{0.5f, "Hello?"}, Case{2.2f, "Hello?"}, Case{2.5f, "Listen."},
                         Case{4.f, "Listen."}, Case{4.01f, nullptr}, Case{60.f, nullptr}}) {
        const auto* line = track->at(c.seconds);
        if (!c.text) {
            EXPECT_EQ(line, nullptr) << c.seconds;
            continue;
        }
        // Fatal, because the next check dereferences the pointer.
        ASSERT_NE(line, nullptr) << c.seconds;
        EXPECT_EQ(line->text, c.text) << c.seconds;
    }
    EXPECT_EQ(CaptionTrack{}.at(1.f), nullptr);
}

TEST(CaptionTrack, AFileThatIsNotATrackIsRefusedInOneLine) {
    struct Case {
        const char* json;
        const char* says;
    };
    // A number in quotes is refused, not converted. In the last row each line is valid alone, but
    // the second starts at 1.5, before the first ends at 2.
    const Case cases[] = {
        {"[1, 2]", "\"lines\" list"},
        {"{\"lines\": 3}", "\"lines\" list"},
        {"not json", "\"lines\" list"},
        {R"({"lines": [{"start": 1, "end": 2}]})", "needs a start, an end and a text"},
        {R"({"lines": [{"start": "1", "end": 2, "text": "a"}]})", "needs a start, an end and a text"},
        {R"({"lines": [{"start": 3, "end": 2, "text": "a"}]})", "out of time order"},
        {R"({"lines": [{"start": 1, "end": 2, "text": "a"}, {"start": 1.5, "end": 3, "text": "b"}]})",
         "out of time order"},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so an earlier refusal's message cannot satisfy this one.
        engine::log::Capture capture;
        EXPECT_FALSE(CaptionTrack::fromJson(c.json, "bad.json")) << c.json;
        EXPECT_TRUE(capture.contains(c.says)) << c.json;
        EXPECT_TRUE(capture.contains("bad.json")) << c.json;
    }
}

}  // namespace

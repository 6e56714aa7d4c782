// The replay file: every kind of event reads back to the same bits, and a damaged,
// cut or foreign file is refused as a whole with one line that says why.
#include "engine/replay/replay_file.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

using engine::InputFeed;
using engine::ReplayEvent;

// Picks values that a careless text format would lose: a seed too large for a signed 64-bit
// integer, floats with no exact short decimal form, and a name with Cyrillic letters, spaces, a
// percent sign and the '|' that separates events. The refusal cases search the written text for
// scene 3 and for the key event, so changing those here changes what they edit.
engine::ReplayFile sample() {
    engine::ReplayFile r;
    r.seed = 18446744073709551557ull;
    r.scene = 3;
    r.lang = "ru";
    r.desktop = true;
    r.screen = {1280.f, 719.5f};
    r.storeAtStart = {
        {"level", 4}, {"volume", 0.1f}, {"name", std::string("Гена 100% | ok")}, {"empty", std::string()}};
    auto input = [](InputFeed f) {
        ReplayEvent e;
        e.input = std::move(f);
        return e;
    };
    auto just = [](ReplayEvent::Kind k) {
        ReplayEvent e;
        e.kind = k;
        return e;
    };
    InputFeed key;
    key.kind = InputFeed::Kind::KeyDown;
    key.key = engine::Key::PadStart;
    InputFeed up = key;
    up.kind = InputFeed::Kind::KeyUp;
    InputFeed touch;
    touch.kind = InputFeed::Kind::TouchMove;
    touch.fingerId = 2;
    touch.position = {0.1f, 1079.999f};
    InputFeed axis;
    axis.kind = InputFeed::Kind::Axis;
    axis.axis = "Horizontal";
    axis.value = -0.333333f;
    InputFeed cancel;
    cancel.kind = InputFeed::Kind::CancelTouches;
    ReplayEvent size = just(ReplayEvent::Kind::ScreenSize);
    size.size = {800.f, 600.f};
    // Frame lengths repeat and then change (three of 1/60, two of 0.0173, one of 0), and frames
    // hold from none to three events, so both kept and changed lengths are read back.
    r.frames = {{1.f / 60.f, {}},
                {1.f / 60.f, {input(key), input(touch)}},
                {1.f / 60.f, {}},
                {0.0173f, {input(up), input(axis), input(cancel)}},
                {0.0173f, {just(ReplayEvent::Kind::FocusLost), just(ReplayEvent::Kind::FocusGained)}},
                {0.f, {just(ReplayEvent::Kind::AdClosed), size}}};
    r.end = engine::ReplayEnd{1, 21613, "won at 6 AM"};
    r.storeAtEnd = {{"level", 5}};
    return r;
}

// Compares the fields whatever the event's kind, so those a kind does not use must come back with
// their defaults; floats are compared without a tolerance.
bool sameEvent(const ReplayEvent& a, const ReplayEvent& b) {
    return a.kind == b.kind && a.size == b.size && a.input.kind == b.input.kind &&
           a.input.key == b.input.key && a.input.fingerId == b.input.fingerId &&
           a.input.position == b.input.position && a.input.axis == b.input.axis &&
           a.input.value == b.input.value;
}

// The text with its checksum line made right again, so only the edit is wrong.
std::string resum(std::string text) {
    // The last match is taken so that the same word earlier in the text cannot cut it short; with
    // no match the whole text is kept.
    text = text.substr(0, text.rfind("checksum "));
    std::uint64_t h = 0xcbf29ce484222325ull;
    // 64-bit FNV-1a, with the multiplication wrapping at 2^64. The bytes are read unsigned, since
    // a signed char from the Cyrillic name would set the upper bits of h as well.
    for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016" PRIx64 "\n", h);
    return text + sum;
}

TEST(ReplayFile, ReadsBackEveryEventAndValueToTheSameBits) {
    const engine::ReplayFile r = sample();
    const std::string text = engine::writeReplay(r);
    std::string error;
    const auto back = engine::readReplay(text, "sample", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->lang, r.lang);
    EXPECT_EQ(back->desktop, r.desktop);
    EXPECT_EQ(back->screen, r.screen);
    EXPECT_EQ(back->storeAtStart, r.storeAtStart);
    EXPECT_EQ(back->storeAtEnd, r.storeAtEnd);
    EXPECT_EQ(back->end, r.end);
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back->frames[i].seconds, r.frames[i].seconds) << "frame " << i;
        ASSERT_EQ(back->frames[i].events.size(), r.frames[i].events.size()) << "frame " << i;
        for (std::size_t j = 0; j < r.frames[i].events.size(); ++j)
            EXPECT_TRUE(sameEvent(back->frames[i].events[j], r.frames[i].events[j]))
                << "frame " << i << " event " << j;
    }
    // Writing the result again must give the same text, which also covers what the comparisons
    // above leave out.
    EXPECT_EQ(engine::writeReplay(*back), text);
}

TEST(ReplayFile, QuietFramesTakeOneLine) {
    engine::ReplayFile r;
    // 21600 frames at 60 a second are 360 s; they fit in 200 bytes only when equal quiet frames
    // are joined into a run.
    r.frames.assign(21600, engine::ReplayFrame{1.f / 60.f, {}});
    EXPECT_LT(engine::writeReplay(r).size(), 200u) << "a six-minute night of no input is a few lines";
}

// edit is a plain function pointer, so the lambdas given below cannot capture; says is a part of
// the expected message, not the whole.
struct Refusal {
    const char* what;
    std::string (*edit)(std::string);
    const char* says;
};

class RefusedReplay : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedReplay, IsRefusedWithOneLineNamingTheFile) {
    const Refusal c = GetParam();
    std::string error;
    EXPECT_FALSE(engine::readReplay(c.edit(engine::writeReplay(sample())), "night.replay", error));
    // A search from the end limited to position 0 matches only a prefix.
    EXPECT_EQ(error.rfind("replay night.replay: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedReplay,
    ::testing::Values(
        Refusal{"a byte changed",
                [](std::string t) {
                    // "scene " is 6 characters long, so this hits the digit; the checksum is left
                    // as written and no longer fits.
                    t[t.find("scene 3") + 6] = '4';
                    return t;
                },
                "checksum does not match"},
        Refusal{"cut short", [](std::string t) { return t.substr(0, t.size() / 2); }, "cut short"},
        Refusal{"another format",
                [](std::string t) { return resum("night-shift replay 2" + t.substr(t.find('\n'))); },
                "another version of the game (replay format 2"},
        Refusal{"not a replay", [](std::string) { return std::string("PK\x03\x04 something else"); },
                "not a replay"},
        Refusal{"an event that does not parse",
                [](std::string t) {
                    // The bad event goes in right after the first event line's prefix; the
                    // corrected checksum leaves it to the parser to find.
                    const auto at = t.find("\ne ") + 3;
                    return resum(t.substr(0, at) + "zz 1|" + t.substr(at));
                },
                "damaged at line"},
        Refusal{"a key outside the table",
                [](std::string t) {
                    // Replaces what follows the key-down tag up to the next '|', again with a
                    // corrected checksum so that the parser has to refuse it.
                    const auto at = t.find("kd ") + 3;
                    return resum(t.substr(0, at) + "9999" + t.substr(t.find('|', at)));
                },
                "damaged at line"},
        Refusal{"frames without a length",
                [](std::string t) {
                    const auto at = t.find("\nframes\n") + 8;  // the first frame's length line goes
                    return resum(t.substr(0, at) + t.substr(t.find('\n', at) + 1));
                },
                "frames before their length"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ' || c == '\'') c = '_';
        return name;
    });

TEST(ReplayFile, AMissingFileIsRefusedToo) {
    std::string error;
    EXPECT_FALSE(engine::loadReplay("/nonexistent/night.replay", error));
    EXPECT_EQ(error, "replay /nonexistent/night.replay: cannot be read");
}

}  // namespace

// The replay file: every kind of event reads back to the same bits, and a damaged,
// cut or foreign file is refused as a whole with one line that says why.
#include "engine/replay/replay_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/run_limits.h"

namespace {

using engine::InputFeed;
using engine::ReplayEvent;

// The replay that the round trip and both refusal tables start from. The tables search its text
// for line starts and expect fixed line numbers, so adding a stored value or a frame here shifts
// the numbers in HostileReplay.
engine::ReplayFile sample() {
    engine::ReplayFile r;
    // This is 2^64 - 59: too large for a signed 64-bit number and not exact in a double, so a
    // detour through either would change it.
    r.seed = 18446744073709551557ull;
    r.scene = 3;
    r.lang = "ru";
    r.desktop = true;
    r.screen = {1280.f, 719.5f};
    // Covers an int, a float and strings. The name holds spaces, a percent sign, a bar and
    // Cyrillic letters; the bar also separates events in the file, so text has to survive the
    // characters the format uses itself.
    r.storeAtStart = {
        {"level", 4}, {"volume", 0.1f}, {"name", std::string("Гена 100% | ok")}, {"empty", std::string()}};
    auto input = [](InputFeed f) {
        ReplayEvent e;
        e.input = std::move(f);
        return e;
    };
    // An event of the given kind with nothing else set. The size and the insets are filled in
    // afterwards for the kinds that carry them.
    auto just = [](ReplayEvent::Kind k) {
        ReplayEvent e;
        e.kind = k;
        return e;
    };
    InputFeed key;
    key.kind = InputFeed::Kind::KeyDown;
    key.key = engine::Key::PadStart;
    // Copied from the press, so the same key goes down and comes up.
    InputFeed up = key;
    up.kind = InputFeed::Kind::KeyUp;
    InputFeed touch;
    touch.kind = InputFeed::Kind::TouchMove;
    touch.fingerId = 2;
    // Neither 0.1 nor 1079.999 is exact in binary, so rounding on the way to text and back would
    // show.
    touch.position = {0.1f, 1079.999f};
    InputFeed axis;
    axis.kind = InputFeed::Kind::Axis;
    axis.axis = "Horizontal";
    axis.value = -0.333333f;
    InputFeed cancel;
    cancel.kind = InputFeed::Kind::CancelTouches;
    ReplayEvent size = just(ReplayEvent::Kind::ScreenSize);
    size.size = {800.f, 600.f};
    ReplayEvent insets = just(ReplayEvent::Kind::SafeArea);
    insets.insets = {47.f, 0.f, 47.25f, 21.f};
    // The frame lengths repeat, change and end at zero, and quiet frames stand between frames with
    // one or several events, so both the shared lengths and the order of events within a frame are
    // exercised.
    r.frames = {{1.f / 60.f, {}},
                {1.f / 60.f, {input(key), input(touch)}},
                {1.f / 60.f, {}},
                {0.0173f, {input(up), input(axis), input(cancel)}},
                {0.0173f, {just(ReplayEvent::Kind::FocusLost), just(ReplayEvent::Kind::FocusGained)}},
                {0.f, {just(ReplayEvent::Kind::AdClosed), size, insets}}};
    // The scene, the frame and how the run ended. The frame number is kept as given and need not
    // match the six frames recorded above.
    r.end = engine::ReplayEnd{1, 21613, "won at 6 AM"};
    r.storeAtEnd = {{"level", 5}};
    return r;
}

// Compares field by field, floats exactly. A field added to the event or its input has to be added
// here too, or a loss in it would go unnoticed by this check.
bool sameEvent(const ReplayEvent& a, const ReplayEvent& b) {
    return a.kind == b.kind && a.size == b.size && a.insets == b.insets && a.input.kind == b.input.kind &&
           a.input.key == b.input.key && a.input.fingerId == b.input.fingerId &&
           a.input.position == b.input.position && a.input.axis == b.input.axis &&
           a.input.value == b.input.value;
}

// The text with its checksum line made right again, so only the edit is wrong.
std::string resum(std::string text) {
    // Cuts from the last checksum line on. Text without one is kept whole, as rfind then returns
    // npos.
    text = text.substr(0, text.rfind("checksum "));
    // 64-bit FNV-1a over every byte before the checksum line. It has to agree with the sum
    // readReplay expects, or the edited samples would be refused for their checksum and never
    // reach the check they aim at.
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Reading bytes as unsigned keeps those above 127, such as the Cyrillic ones, from being
    // sign-extended into the high bits of the hash.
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
    // The counts are asserted, not just expected, because the loops below index both sides.
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back->frames[i].seconds, r.frames[i].seconds) << "frame " << i;
        ASSERT_EQ(back->frames[i].events.size(), r.frames[i].events.size()) << "frame " << i;
        for (std::size_t j = 0; j < r.frames[i].events.size(); ++j)
            EXPECT_TRUE(sameEvent(back->frames[i].events[j], r.frames[i].events[j]))
                << "frame " << i << " event " << j;
    }
    // Writing the result again must give the identical text, which also covers whatever is written
    // but not compared above.
    EXPECT_EQ(engine::writeReplay(*back), text);
}

TEST(ReplayFile, QuietFramesTakeOneLine) {
    engine::ReplayFile r;
    // 21,600 frames at 60 a second are 360 seconds. They are given as separate entries, so the
    // writer has to fold the run itself.
    r.frames.assign(21600, engine::ReplayFrame{1.f / 60.f, {}});
    EXPECT_LT(engine::writeReplay(r).size(), 200u) << "a six-minute night of no input is a few lines";
}

// An edit of the sample's text and a part of the refusal it must cause. The edit is a plain
// function pointer, so its lambda cannot capture anything.
struct Refusal {
    const char* what;
    std::string (*edit)(std::string);
    const char* says;
};

// The refusal of text as one line naming the file (empty when the text is read).
std::string refusalOf(const std::string& text) {
    std::string error;
    // Text that is accepted gives an empty string, which matches no expected refusal, so the
    // calling test fails.
    if (engine::readReplay(text, "night.replay", error)) return "";
    // A search from the end limited to position 0 asks whether the error starts with the prefix.
    EXPECT_EQ(error.rfind("replay night.replay: ", 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    return error;
}

class RefusedReplay : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedReplay, IsRefusedWithOneLineNamingTheFile) {
    const Refusal c = GetParam();
    const std::string error = refusalOf(c.edit(engine::writeReplay(sample())));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedReplay,
    ::testing::Values(
        Refusal{"a byte changed",
                [](std::string t) {
                    // Six characters past the match is the digit itself. Scene 4 would be a valid
                    // scene and the sum is left stale on purpose, so the checksum alone can refuse
                    // it.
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
                    // Puts an unknown event in front of the first real one on its line. The sum is
                    // made right again, so the reader gets as far as parsing the event.
                    const auto at = t.find("\ne ") + 3;
                    return resum(t.substr(0, at) + "zz 1|" + t.substr(at));
                },
                "damaged at line"},
        Refusal{"a key outside the table",
                [](std::string t) {
                    // Replaces only the key's number, up to the bar before the next event, leaving
                    // the rest of the line valid.
                    const auto at = t.find("kd ") + 3;
                    return resum(t.substr(0, at) + "9999" + t.substr(t.find('|', at)));
                },
                "damaged at line"},
        Refusal{"frames without a length",
                [](std::string t) {
                    // The match is 8 characters long, so this is the start of the first line after
                    // the heading. With that line gone, the next one has no frame length to go by.
                    const auto at = t.find("\nframes\n") + 8;  // the first frame's length line goes
                    return resum(t.substr(0, at) + t.substr(t.find('\n', at) + 1));
                },
                "frames before their length"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores. Only spaces and apostrophes
        // are replaced here, so a description with other punctuation would need more.
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ' || c == '\'') c = '_';
        return name;
    });

// A whole file with a right checksum is still outside input: each of these has one
// line of the sample replaced (the checksum made right again) and is refused with the
// line that says which number is wrong, before anything it claims is kept.
struct Hostile {
    const char* what;
    const char* line;  // the start of the sample's line that is replaced
    // An owning string, since lines() builds some of the replacements at run time.
    std::string with;
    const char* says;  // the refusal after "replay night.replay: "
};

std::string replaced(const std::string& text, const std::string& start, const std::string& with) {
    // A line start is looked for at the very beginning or right after a newline, and the first
    // match wins. When there is none, npos + 1 wraps to 0, which the check below tells apart from
    // a real match at 0.
    const std::size_t at = text.rfind(start, 0) == 0 ? 0 : text.find("\n" + start) + 1;
    EXPECT_TRUE(at > 0 || text.rfind(start, 0) == 0) << "the sample has a line '" << start << "'";
    // Everything up to the line's newline is replaced, so the start only has to pick out the line:
    // "e kd" also takes away the touch that follows the key on it.
    return resum(text.substr(0, at) + with + text.substr(text.find('\n', at)));
}

// Joined without a newline at the end, because replaced() keeps the one of the original line: two
// of "w 1" give "w 1\nw 1".
std::string lines(int n, const std::string& line) {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "\n" : "") + line;
    return out;
}

// GoogleTest finds this by the argument's namespace and prints the description in failures, not
// the raw bytes of the struct.
void PrintTo(const Hostile& c, std::ostream* out) {
    *out << c.what;
}

class HostileReplay : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileReplay, IsRefusedWithTheLineThatSaysWhatIsWrong) {
    const Hostile c = GetParam();
    // The whole refusal is compared, so the line number, the quoted value and the wording are all
    // fixed by the table.
    EXPECT_EQ(refusalOf(replaced(engine::writeReplay(sample()), c.line, c.with)),
              std::string("replay night.replay: ") + c.says);
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileReplay,
    ::testing::Values(
        Hostile{"a scene that would wrap to 1", "scene", "scene 4294967297",
                "damaged at line 3 (the scene '4294967297' is not a build index from 0 to 99)"},
        Hostile{"a scene past the table", "scene", "scene 100",
                "damaged at line 3 (the scene '100' is not a build index from 0 to 99)"},
        Hostile{"a negative scene", "scene", "scene -1",
                "damaged at line 3 (the scene '-1' is not a build index from 0 to 99)"},
        Hostile{"a seed past 64 bits", "seed", "seed 18446744073709551616",
                "damaged at line 2 (the seed '18446744073709551616' is not a whole number from 0 to "
                "18446744073709551615)"},
        Hostile{"a negative seed", "seed", "seed -1",
                "damaged at line 2 (the seed '-1' is not a whole number from 0 to 18446744073709551615)"},
        Hostile{"a language with no texts", "lang", "lang de",
                "damaged at line 4 (the language 'de' is not en, ru or % (the stored one))"},
        Hostile{"a screen of no width", "screen", "screen 0x0p+0 0x1p+10",
                "damaged at line 6 (the screen size is not two sides of 1 to 32768 pixels)"},
        Hostile{"an infinite screen", "screen", "screen inf 0x1p+10",
                "damaged at line 6 (the screen size is not two sides of 1 to 32768 pixels)"},
        Hostile{"a stored int past 32 bits", "store i level", "store i level 2147483648",
                "damaged at line 8 (a stored value)"},
        Hostile{"a stored float of NaN", "store f volume", "store f volume nan",
                "damaged at line 10 (a stored value)"},
        Hostile{"a frame length of NaN", "f ", "f nan",
                "damaged at line 12 (the frame length 'nan' is not 0 to 0.5 seconds)"},
        Hostile{"an infinite frame length", "f ", "f inf",
                "damaged at line 12 (the frame length 'inf' is not 0 to 0.5 seconds)"},
        Hostile{"a frame of 1e30 seconds", "f ", "f 1e30",
                "damaged at line 12 (the frame length '1e30' is not 0 to 0.5 seconds)"},
        Hostile{"a frame length past what a float holds", "f ", "f 1e39",
                "damaged at line 12 (the frame length '1e39' is not 0 to 0.5 seconds)"},
        Hostile{"a negative frame length", "d ", "d -0x1p-6",
                "damaged at line 15 (the frame length '-0x1p-6' is not 0 to 0.5 seconds)"},
        Hostile{"a frame just longer than the longest step", "d ", "d 0x1.000002p-1",
                "damaged at line 15 (the frame length '0x1.000002p-1' is not 0 to 0.5 seconds)"},
        Hostile{"a frame count past the limit", "w ", "w 100000001",
                "damaged at line 14 (the frame count '100000001' is not 1 to 100000000)"},
        Hostile{"a frame count that would wrap", "w ", "w 18446744073709551617",
                "damaged at line 14 (the frame count '18446744073709551617' is not 1 to 100000000)"},
        Hostile{"forty lines of a hundred million frames", "w ", lines(40, "w 100000000"),
                "damaged at line 14 (more than 100000000 frames in all, the most one run may have)"},
        Hostile{"a key that would wrap into the table", "e kd", "e kd 4294967297",
                "damaged at line 13 (an event 'kd 4294967297')"},
        Hostile{"a finger that would wrap to the mouse", "e kd", "e td 4294967296 0x1p+4 0x1p+4",
                "damaged at line 13 (an event 'td 4294967296 0x1p+4 0x1p+4')"},
        Hostile{"a negative finger", "e kd", "e td -1 0x1p+4 0x1p+4",
                "damaged at line 13 (an event 'td -1 0x1p+4 0x1p+4')"},
        Hostile{"a touch at infinity", "e kd", "e td 1 inf 0x1p+4",
                "damaged at line 13 (an event 'td 1 inf 0x1p+4')"},
        Hostile{"a drag to 1e30 pixels", "e kd", "e tm 1 1e30 0",
                "damaged at line 13 (an event 'tm 1 1e30 0')"},
        Hostile{"an axis pushed past full", "e ku", "e ax Horizontal 0x1p+1",
                "damaged at line 16 (an event 'ax Horizontal 0x1p+1')"},
        Hostile{"an axis of NaN", "e ku", "e ku 3|ax Vertical nan",
                "damaged at line 16 (an event 'ax Vertical nan')"},
        Hostile{"a window of NaN pixels", "e ac", "e sz nan 0x1p+9",
                "damaged at line 19 (an event 'sz nan 0x1p+9')"},
        Hostile{"an inset under nothing", "e ac", "e sa -0x1p+4 0x0p+0 0x0p+0 0x0p+0",
                "damaged at line 19 (an event 'sa -0x1p+4 0x0p+0 0x0p+0 0x0p+0')"},
        Hostile{"an end in a scene that would wrap", "end", "end 4294967297 21613 killed",
                "damaged at line 20 (the end's scene '4294967297' is not a build index from 0 to 99)"},
        Hostile{"an end at a frame that would wrap", "end", "end 1 18446744073709551615 killed",
                "damaged at line 20 (the end's frame '18446744073709551615' is not 0 to 100000000)"},
        Hostile{"a format that would wrap to 1", "night-shift", "night-shift replay 4294967297",
                "damaged at line 1 (the format)"}),
    [](const auto& info) {
        // Each character other than a letter or digit becomes an underscore. The cast matters
        // because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Quiet frames cost one entry however many they are: a night of a hundred million
// frames (the most a run may have) reads back as two entries and writes back the same.
TEST(ReplayFile, AHundredMillionQuietFramesAreTwoEntries) {
    engine::ReplayFile r;
    // The third number counts the quiet frames that follow the entry's own: 1 + 99,999,999 makes
    // exactly the limit of 100,000,000.
    r.frames = {{1.f / 60.f, {}, engine::kMaxRunFrames - 1}};
    const std::string text = engine::writeReplay(r);
    EXPECT_NE(text.find("\nw 99999999\n"), std::string::npos) << text;
    std::string error;
    const auto back = engine::readReplay(text, "long.replay", error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->frameCount(), engine::kMaxRunFrames);
    EXPECT_LE(back->frames.size(), 2u);
    EXPECT_EQ(engine::writeReplay(*back), text);
    // One more quiet frame makes 100,000,001, although the count alone is still allowed. The line
    // is 9 here, not 14, because this replay has no stored values and no events.
    EXPECT_EQ(
        refusalOf(replaced(text, "w ", "w 100000000")),
        "replay night.replay: damaged at line 9 (more than 100000000 frames in all, the most one run may "
        "have)");
}

TEST(ReplayFile, AMissingFileIsRefusedToo) {
    std::string error;
    EXPECT_FALSE(engine::loadReplay("/nonexistent/night.replay", error));
    EXPECT_EQ(error, "replay /nonexistent/night.replay: cannot be read");
}

// A FIFO would hold the game before its first frame, waiting for a writer: only a
// regular file is opened; a good file on disk still reads.
TEST(ReplayFile, OnlyARegularFileIsRead) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("replay_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    // The good file goes through saveReplay and loadReplay, so the refusals below cannot come from
    // the directory or its path.
    ASSERT_TRUE(engine::saveReplay(dir / "night.replay", sample(), error)) << error;
    EXPECT_TRUE(engine::loadReplay(dir / "night.replay", error)) << error;
    // Nothing ever writes to this FIFO, so a loader that opened it for blocking reads would hang
    // the test instead of failing it.
    ASSERT_EQ(::mkfifo((dir / "fifo.replay").c_str(), 0600), 0);
    // The dot names the directory itself, a second kind of path that exists but is not a regular
    // file.
    for (const char* name : {"fifo.replay", "."}) {
        EXPECT_FALSE(engine::loadReplay(dir / name, error)) << name;
        EXPECT_EQ(error, "replay " + (dir / name).string() + ": not a regular file");
    }
    std::filesystem::remove_all(dir);
}

}  // namespace

/*
 * Stores a recorded run as lines of text and reads it back, refusing with a reason whatever does
 * not fit. Writing puts the settings and starting values first, then the frames with quiet
 * stretches folded into counts, then the optional end and final values, and last a checksum of it
 * all. Loading checks the file's kind and size, and readReplay then checks the opening words,
 * format and checksum before it takes the lines one by one. Two things carry over from line to
 * line there: whether the frames have begun and the current frame length. Each writing helper has
 * a parsing counterpart, so a change to one side needs the same change on the other.
 */
#include "engine/replay/replay_file.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

#include "engine/core/run_limits.h"

namespace engine {
namespace {

// The trailing space separates the format number, so a first line has exactly three words, as
// readReplay expects.
constexpr const char* kMagic = "night-shift replay ";
constexpr float kMaxScreenSide = 32768.f;  // pixels: no window's drawable is larger
constexpr float kMaxPointPixels = 1e6f;    // a drag may leave the window, not go to infinity

// 64-bit FNV-1a: each byte is mixed in by xor, then a multiplication that wraps. Taking the
// characters as unsigned keeps bytes above 127 from being sign-extended.
std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Hexadecimal notation holds the binary value exactly, so parseFloat gets back the same float with
// no decimal rounding.
std::string hexFloat(float v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// Printable ASCII stays, but for '%' and '|'; the rest (spaces too) becomes %XX.
std::string encode(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        // Blanks separate words, '|' separates events and '%' starts an escape, so none of them
        // may appear as they are: "a b|c" becomes "a%20b%7Cc".
        if (c > 0x20 && c < 0x7f && c != '%' && c != '|') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out.empty() ? "%" : out;  // a lone % is the empty string
}

// Reverses encode. The lone % must be tested first, since the loop would take it for an escape cut
// short. On failure out keeps what was decoded up to the bad escape.
bool decode(std::string_view s, std::string& out) {
    out.clear();
    if (s == "%") return true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        unsigned v = 0;
        const char* hex = s.data() + i + 1;
        // Both digits must be there and both must be hexadecimal: "a%4" fails the length test, and
        // in "%4G" the parser stops after one digit.
        if (i + 2 >= s.size() || std::from_chars(hex, hex + 2, v, 16).ptr != hex + 2) return false;
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

// Writes one line per value: tag, type letter, key, value. The letter lets parseValue restore the
// same type, and the map's sorted order makes equal stores give equal text.
void writeValues(std::ostringstream& out, const char* tag,
                 const std::map<std::string, Store::Value, std::less<>>& values) {
    for (const auto& [key, value] : values) {
        out << tag;
        if (const int* i = std::get_if<int>(&value))
            out << " i " << encode(key) << ' ' << *i << '\n';
        else if (const float* f = std::get_if<float>(&value))
            out << " f " << encode(key) << ' ' << hexFloat(*f) << '\n';
        else
            out << " s " << encode(key) << ' ' << encode(std::get<std::string>(value)) << '\n';
    }
}

// Gives one event as a short tag and its arguments, without the separator or line end that
// writeReplay adds. parseEvent reads the same tags with the same number of arguments.
std::string eventText(const ReplayEvent& e) {
    std::ostringstream out;
    switch (e.kind) {
        case ReplayEvent::Kind::FocusLost:
            return "fl";
        case ReplayEvent::Kind::FocusGained:
            return "fg";
        case ReplayEvent::Kind::AdClosed:
            return "ac";
        case ReplayEvent::Kind::ScreenSize:
            out << "sz " << hexFloat(e.size.x) << ' ' << hexFloat(e.size.y);
            return out.str();
        case ReplayEvent::Kind::SafeArea:
            out << "sa " << hexFloat(e.insets.x) << ' ' << hexFloat(e.insets.y) << ' ' << hexFloat(e.insets.z) << ' '
                << hexFloat(e.insets.w);
            return out.str();
        case ReplayEvent::Kind::Input:
            break;
    }
    const InputFeed& f = e.input;
    auto touch = [&](const char* tag) {
        out << tag << ' ' << f.fingerId << ' ' << hexFloat(f.position.x) << ' ' << hexFloat(f.position.y);
    };
    switch (f.kind) {
        case InputFeed::Kind::KeyDown:
            out << "kd " << static_cast<int>(f.key);
            break;
        case InputFeed::Kind::KeyUp:
            out << "ku " << static_cast<int>(f.key);
            break;
        case InputFeed::Kind::TouchDown:
            touch("td");
            break;
        case InputFeed::Kind::TouchMove:
            touch("tm");
            break;
        case InputFeed::Kind::TouchUp:
            touch("tu");
            break;
        case InputFeed::Kind::CancelTouches:
            out << "tc";
            break;
        case InputFeed::Kind::Axis:
            // The axis name is free text, so it is encoded; a blank or '|' in it would otherwise
            // split the event.
            out << "ax " << encode(f.axis) << ' ' << hexFloat(f.value);
            break;
    }
    return out.str();
}

// The newline is left out because readReplay has already cut the text at it.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    return s;
}

// Words of a line, split at blanks.
std::vector<std::string_view> wordsOf(std::string_view line) {
    // The words are views into the line, valid only as long as the text behind it.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        const std::size_t from = i;
        while (i < line.size() && !blank(line[i])) ++i;
        // Blanks at the end of a line leave i equal to from, and no empty word is added.
        if (i > from) words.push_back(line.substr(from, i - from));
    }
    return words;
}

// A word as a refusal quotes it: short, so that one line stays one short line.
std::string quoted(std::string_view word) {
    constexpr std::size_t kShown = 40;
    return "'" + std::string(word.substr(0, kShown)) + (word.size() > kShown ? "...'" : "'");
}

// A whole number in [lo, hi]: decimal digits (a '-' for a signed type), all of the word.
// Nothing wraps: "4294967297" is no scene and "18446744073709551616" no seed.
template <class T>
bool parseWhole(std::string_view word, T lo, T hi, T& out) {
    T v{};
    const char* end = word.data() + word.size();
    // from_chars reports overflow instead of wrapping and skips no leading blanks. Comparing at
    // with end refuses trailing characters such as "12x", and out is written only on success.
    const auto [at, ec] = std::from_chars(word.data(), end, v);
    if (ec != std::errc() || at != end || v < lo || v > hi) return false;
    out = v;
    return true;
}

// A finite number in [lo, hi], in the writer's %a form or in decimal. NaN, the
// infinities and what overflows to them (1e39) are refused.
bool parseFloat(std::string_view word, float lo, float hi, float& out) {
    const std::string text(word);
    char* end = nullptr;
    // strtof needs a terminated string, which a view does not promise, hence the copy. An empty
    // word needs its own test, because there end already points at the terminator.
    const float v = std::strtof(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool parsePoint(std::string_view x, std::string_view y, glm::vec2& p) {
    return parseFloat(x, -kMaxPointPixels, kMaxPointPixels, p.x) &&
           parseFloat(y, -kMaxPointPixels, kMaxPointPixels, p.y);
}

// Sides start at 1, so a replay cannot bring in a screen with no width or height.
bool parseScreen(std::string_view w, std::string_view h, glm::vec2& size) {
    return parseFloat(w, 1.f, kMaxScreenSide, size.x) && parseFloat(h, 1.f, kMaxScreenSide, size.y);
}

// Fills e from one piece between bars. On false e may be partly filled, so the caller must drop
// it.
bool parseEvent(std::string_view text, ReplayEvent& e) {
    const std::vector<std::string_view> w = wordsOf(text);
    if (w.empty()) return false;
    const std::string_view tag = w[0];
    // The count must match exactly, so both a missing and a surplus argument refuse the event. It
    // is tested before the words are indexed.
    auto args = [&](std::size_t n) { return w.size() == n + 1; };
    if (tag == "fl" || tag == "fg" || tag == "ac") {
        e.kind = tag == "fl"   ? ReplayEvent::Kind::FocusLost
                 : tag == "fg" ? ReplayEvent::Kind::FocusGained
                               : ReplayEvent::Kind::AdClosed;
        return args(0);
    }
    if (tag == "sz") {
        e.kind = ReplayEvent::Kind::ScreenSize;
        return args(2) && parseScreen(w[1], w[2], e.size);
    }
    if (tag == "sa") {
        e.kind = ReplayEvent::Kind::SafeArea;
        if (!args(4)) return false;
        // The insets are written and read in the order x, y, z, w, and none may be negative.
        for (int i = 0; i < 4; ++i)
            if (!parseFloat(w[1 + i], 0.f, kMaxScreenSide, e.insets[i])) return false;
        return true;
    }
    e.kind = ReplayEvent::Kind::Input;
    InputFeed& f = e.input;
    if (tag == "kd" || tag == "ku") {
        f.kind = tag == "kd" ? InputFeed::Kind::KeyDown : InputFeed::Kind::KeyUp;
        int key = 0;
        // Keys run from 1 to one below Key::Count; 0 and Count itself are refused before the cast
        // to the enum.
        if (!args(1) || !parseWhole(w[1], 1, static_cast<int>(Key::Count) - 1, key)) return false;
        f.key = static_cast<Key>(key);
        return true;
    }
    if (tag == "td" || tag == "tm" || tag == "tu") {
        f.kind = tag == "td"   ? InputFeed::Kind::TouchDown
                 : tag == "tm" ? InputFeed::Kind::TouchMove
                               : InputFeed::Kind::TouchUp;
        return args(3) && parseWhole(w[1], 0, std::numeric_limits<int>::max(), f.fingerId) &&
               parsePoint(w[2], w[3], f.position);
    }
    if (tag == "tc") {
        f.kind = InputFeed::Kind::CancelTouches;
        return args(0);
    }
    if (tag == "ax") {
        f.kind = InputFeed::Kind::Axis;
        // Axis values outside -1 to 1 are refused, not clamped.
        return args(2) && decode(w[1], f.axis) && parseFloat(w[2], -1.f, 1.f, f.value);
    }
    return false;
}

// Reads the four words that writeValues makes: tag, type letter, key, value. The caller has
// already matched the tag, and a key that comes twice keeps its last value.
bool parseValue(const std::vector<std::string_view>& w,
                std::map<std::string, Store::Value, std::less<>>& into) {
    if (w.size() != 4) return false;
    std::string key;
    if (!decode(w[2], key)) return false;
    if (w[1] == "i") {
        int v = 0;
        if (!parseWhole(w[3], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v))
            return false;
        into[key] = v;
    } else if (w[1] == "f") {
        float v = 0.f;
        // The limits are the largest finite floats of either sign, so only non-finite or malformed
        // values are refused.
        const float most = std::numeric_limits<float>::max();
        if (!parseFloat(w[3], -most, most, v)) return false;
        into[key] = v;
    } else if (w[1] == "s") {
        std::string v;
        if (!decode(w[3], v)) return false;
        into[key] = v;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Frames use four kinds of line: "d" sets the length, "f" sets it and is one quiet frame, "w" is a
// number of quiet frames of the current length, and "e" is one frame with its events. Four frames
// of equal length with events only on the last become an "f" line, "w 2" and an "e" line.
std::string writeReplay(const ReplayFile& r) {
    std::ostringstream out;
    out << kMagic << kReplayFormat << '\n';
    out << "seed " << r.seed << '\n' << "scene " << r.scene << '\n';
    out << "lang " << (r.lang.empty() ? "%" : encode(r.lang)) << '\n';
    out << "controls " << (r.desktop ? "desktop" : "none") << '\n';
    out << "screen " << hexFloat(r.screen.x) << ' ' << hexFloat(r.screen.y) << '\n';
    writeValues(out, "store", r.storeAtStart);
    out << "frames\n";
    // No real frame has a negative length, so the first one always writes its length, which the
    // reader demands before any frame.
    float seconds = -1.f;
    long long idle = 0;
    auto flushIdle = [&] {
        // A count of 0 writes nothing; the reader accepts counts from 1 up.
        if (idle) out << "w " << idle << '\n';
        idle = 0;
    };
    for (const ReplayFrame& f : r.frames) {
        if (f.seconds != seconds) {
            // The waiting quiet frames have the old length, so their line must come before the new
            // one.
            flushIdle();
            seconds = f.seconds;
            // A quiet frame of a new length (a window's frames each have their own) takes one line.
            if (f.events.empty())
                out << "f " << hexFloat(seconds) << '\n';
            else
                out << "d " << hexFloat(seconds) << '\n';
        } else if (f.events.empty()) {
            ++idle;
        }
        if (!f.events.empty()) {
            // The waiting quiet frames came before this one, and the file keeps the order of play.
            flushIdle();
            out << "e ";
            for (std::size_t i = 0; i < f.events.size(); ++i) out << (i ? "|" : "") << eventText(f.events[i]);
            out << '\n';
        }
        // The quiet frames that follow an entry join the running count only after its own line is
        // out, so they can merge with quiet entries after them.
        idle += f.quietAfter;
    }
    // Writes the quiet frames that end the run; nothing after the loop would count them.
    flushIdle();
    if (r.end) out << "end " << r.end->scene << ' ' << r.end->frame << ' ' << encode(r.end->reason) << '\n';
    writeValues(out, "endstore", r.storeAtEnd);
    std::string text = out.str();
    char sum[40];
    // The sum covers everything before its own line. It is padded to 16 digits because readReplay
    // compares a fixed width.
    std::snprintf(sum, sizeof sum, "checksum %016" PRIx64 "\n", fnv1a(text));
    return text + sum;
}

bool saveReplay(const std::filesystem::path& file, const ReplayFile& replay, std::string& error) {
    std::error_code ec;
    // A failure to create the folder is not reported here; the file then fails to open and the
    // test below catches it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Binary mode keeps each newline a single byte on every platform, so the bytes in the file are
    // those the checksum was made from.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << writeReplay(replay);
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state.
    out.close();
    if (!out) {
        error = "replay " + file.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::optional<ReplayFile> loadReplay(const std::filesystem::path& file, std::string& error) {
    const std::string prefix = "replay " + file.string() + ": ";
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = prefix + "cannot be read";
        return std::nullopt;
    }
    // A folder or a pipe has no size to rely on, and the size decides how much is read.
    if (!std::filesystem::is_regular_file(status)) {
        error = prefix + "not a regular file";
        return std::nullopt;
    }
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    // Checked before the buffer is allocated. When the size cannot be had, bytes holds a huge
    // value, so ec is tested first and the refusal below reports it.
    if (!ec && bytes > static_cast<std::uintmax_t>(kMaxReplayBytes)) {
        error = prefix + "too large (" + std::to_string(bytes >> 20) + " MiB; a replay has at most " +
                std::to_string(kMaxReplayBytes >> 20) + ")";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = prefix + "cannot be read";
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(bytes), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Keeps only the bytes that really arrived, in case the file became shorter since its size was
    // taken.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return readReplay(text, file.string(), error);
}

// An entry stands for its own frame and the quiet ones after it: a quietAfter of 9 counts as 10
// frames.
long long ReplayFile::frameCount() const {
    long long n = 0;
    for (const ReplayFrame& f : frames) n += 1 + f.quietAfter;
    return n;
}

std::optional<ReplayFile> readReplay(const std::string& text, const std::string& name, std::string& error) {
    const std::string prefix = "replay " + name + ": ";
    // Sets the error and gives the empty result in one expression, so each refusal is a single
    // return.
    auto refuse = [&](const std::string& why) {
        error = prefix + why;
        return std::nullopt;
    };
    if (text.rfind(kMagic, 0) != 0) return refuse("not a replay of this game");
    const std::string_view all(text);
    {
        // The format is judged before the checksum, so a replay in another format is named as such
        // and not as damaged.
        const std::vector<std::string_view> first = wordsOf(all.substr(0, all.find('\n')));
        int format = 0;
        if (first.size() != 3 || !parseWhole(first[2], 0, 999999, format))
            return refuse("damaged at line 1 (the format)");
        if (format != kReplayFormat)
            return refuse("made by another version of the game (replay format " + std::to_string(format) +
                          ", this one plays format " + std::to_string(kReplayFormat) + ")");
    }
    // The last match is taken because a stored key called "checksum" puts the same characters
    // earlier in the text. It must also begin a line.
    const std::size_t sumAt = all.rfind("checksum ");
    if (sumAt == std::string::npos || (sumAt > 0 && text[sumAt - 1] != '\n'))
        return refuse("damaged (no checksum line; the file was cut short)");
    {
        char expected[17];
        std::snprintf(expected, sizeof expected, "%016" PRIx64, fnv1a(all.substr(0, sumAt)));
        // 9 is the length of "checksum " and 16 that of the digits. At most one character may
        // follow them, the writer's newline, so text added after the sum is refused.
        if (text.compare(sumAt + 9, 16, expected) != 0 || text.size() > sumAt + 9 + 17)
            return refuse("damaged (its checksum does not match its contents)");
    }

    ReplayFile r;
    int number = 0;
    // Adds the number of the line being read, so number must be raised before a line is judged.
    auto fail = [&](const std::string& why) {
        return refuse("damaged at line " + std::to_string(number) + " (" + why + ")");
    };
    bool inFrames = false;
    // Negative means that no length has been read yet, which the frame lines below test.
    float seconds = -1.f;
    long long total = 0;  // frames so far: checked before any is kept
    char most[16];
    std::snprintf(most, sizeof most, "%g", static_cast<double>(kMaxFrameSeconds));
    const std::string length = std::string("is not 0 to ") + most + " seconds";
    const std::string_view body = all.substr(0, sumAt);
    // There is a newline to find: the text starts with kMagic, so the checksum line is not the
    // first, and it was checked to follow a newline.
    std::size_t at = body.find('\n') + 1;  // past the format's line, checked above
    number = 1;
    while (at < body.size()) {
        // A last line without a newline ends with the body.
        const std::size_t lineEnd = std::min(body.find('\n', at), body.size());
        const std::string_view line = body.substr(at, lineEnd - at);
        at = lineEnd + 1;
        ++number;
        const std::vector<std::string_view> w = wordsOf(line);
        if (w.empty()) return fail("an empty line");
        const std::string_view tag = w[0];
        if (inFrames && (tag == "d" || tag == "f" || tag == "w" || tag == "e")) {
            // An "f" or "e" line is one frame; only "w" replaces this with its own count.
            long long frames = 1;
            // The length goes straight into seconds, where it holds for the following "w" and "e"
            // lines too.
            if ((tag == "d" || tag == "f") &&
                (w.size() != 2 || !parseFloat(w[1], 0.f, kMaxFrameSeconds, seconds)))
                return fail(w.size() == 2 ? "the frame length " + quoted(w[1]) + " " + length
                                          : "a frame length");
            // A "d" line adds no frame; the "e" line after it does.
            if (tag == "d") continue;
            if (seconds < 0.f) return fail("frames before their length");
            if (tag == "w" && (w.size() != 2 || !parseWhole(w[1], 1LL, kMaxRunFrames, frames)))
                return fail("the frame count " + (w.size() == 2 ? quoted(w[1]) + " " : std::string()) +
                            "is not 1 to " + std::to_string(kMaxRunFrames));
            // Compared by subtraction, so the sum is never formed before it is known to fit. With
            // total at the limit, even one more frame is refused.
            if (frames > kMaxRunFrames - total)
                return fail("more than " + std::to_string(kMaxRunFrames) +
                            " frames in all, the most one run may have");
            total += frames;
            if (tag == "f") {
                r.frames.push_back(ReplayFrame{seconds, {}, 0});
            } else if (tag == "w") {
                // A stretch of quiet frames takes a single entry: "w 10" becomes one frame with a
                // quietAfter of 9.
                r.frames.push_back(ReplayFrame{seconds, {}, frames - 1});
            } else {
                ReplayFrame frame{seconds, {}, 0};
                // The first 'e' is the tag itself, and the pieces between bars follow it. An empty
                // piece, as in "e" alone or between two bars, has no words and parseEvent refuses
                // it.
                for (std::string_view events = line.substr(line.find('e') + 1);;) {
                    const std::size_t bar = std::min(events.find('|'), events.size());
                    const std::string_view e = events.substr(0, bar);
                    ReplayEvent event;
                    if (!parseEvent(e, event)) return fail("an event " + quoted(trimmed(e)));
                    frame.events.push_back(std::move(event));
                    if (bar == events.size()) break;
                    events.remove_prefix(bar + 1);
                }
                r.frames.push_back(std::move(frame));
            }
        } else if (tag == "seed" && w.size() == 2 && !inFrames) {
            // The setting lines may come in any order before "frames". One left out keeps the
            // default in ReplayFile, and a repeated one replaces the earlier value.
            if (!parseWhole(w[1], std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max(), r.seed))
                return fail("the seed " + quoted(w[1]) + " is not a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::uint64_t>::max()));
        } else if (tag == "scene" && w.size() == 2 && !inFrames) {
            if (!parseWhole(w[1], 0, kMaxSceneIndex, r.scene))
                return fail("the scene " + quoted(w[1]) + " is not a build index from 0 to " +
                            std::to_string(kMaxSceneIndex));
        } else if (tag == "lang" && w.size() == 2 && !inFrames) {
            if (!decode(w[1], r.lang) || (!r.lang.empty() && r.lang != "en" && r.lang != "ru"))
                return fail("the language " + quoted(w[1]) + " is not en, ru or % (the stored one)");
        } else if (tag == "controls" && w.size() == 2 && !inFrames) {
            if (w[1] != "desktop" && w[1] != "none") return fail("the controls");
            r.desktop = w[1] == "desktop";
        } else if (tag == "screen" && w.size() == 3 && !inFrames) {
            if (!parseScreen(w[1], w[2], r.screen))
                return fail("the screen size is not two sides of 1 to " +
                            std::to_string(static_cast<int>(kMaxScreenSide)) + " pixels");
        } else if (tag == "store" && !inFrames) {
            if (!parseValue(w, r.storeAtStart)) return fail("a stored value");
        } else if (tag == "frames" && w.size() == 1 && !inFrames) {
            // From here on the setting lines are refused, and the frame, "end" and "endstore"
            // lines are accepted.
            inFrames = true;
        } else if (tag == "end" && w.size() == 4 && inFrames) {
            ReplayEnd end;
            if (!parseWhole(w[1], 0, kMaxSceneIndex, end.scene))
                return fail("the end's scene " + quoted(w[1]) + " is not a build index from 0 to " +
                            std::to_string(kMaxSceneIndex));
            if (!parseWhole(w[2], 0LL, kMaxRunFrames, end.frame))
                return fail("the end's frame " + quoted(w[2]) + " is not 0 to " +
                            std::to_string(kMaxRunFrames));
            if (!decode(w[3], end.reason)) return fail("the end");
            r.end = end;
        } else if (tag == "endstore" && inFrames) {
            if (!parseValue(w, r.storeAtEnd)) return fail("a stored value at the end");
        } else {
            // Known words land here too when they stand in the wrong section or have the wrong
            // number of words, such as "seed" after "frames".
            return fail(quoted(tag) + " is not expected here");
        }
    }
    // Only the "frames" line itself is required; a replay whose list of frames is empty passes.
    if (!inFrames) return fail("no frames");
    return r;
}

}  // namespace engine

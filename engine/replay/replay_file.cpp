/*
 * Turns a recorded run into checksummed text and back. Writing goes from ReplayFile through
 * writeReplay(), which packs runs of quiet frames into single lines, and saveReplay() puts the
 * result on disk. Reading runs the other way: loadReplay() fetches the bytes, and readReplay()
 * checks the magic, the format and the checksum in that order before it parses line by line. The
 * small helpers come in pairs, encode() with decode() and eventText() with parseEvent(), so a
 * change to one side needs the same change on the other.
 */
#include "engine/replay/replay_file.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

// The trailing space is part of the match, and the format number is read from right behind it.
constexpr const char* kMagic = "night-shift replay ";

std::uint64_t fnv1a(std::string_view bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The unsigned product wraps at 64 bits, which the hash relies on. Reading bytes as unsigned
    // char keeps those above 0x7f from being sign-extended into the upper bits.
    for (unsigned char c : bytes) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

std::string hexFloat(float v) {
    char buf[48];
    // Widening a float to double is exact, so no bits are lost before %a prints them.
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
}

// Printable ASCII stays, but for '%' and '|'; the rest (spaces too) becomes %XX.
std::string encode(std::string_view s) {
    // Spaces separate the words of a line and '|' separates events, so neither may appear raw in a
    // name; '%' starts an escape. "a b" becomes "a%20b".
    std::string out;
    for (unsigned char c : s) {
        if (c > 0x20 && c < 0x7f && c != '%' && c != '|') {
            out += static_cast<char>(c);
        } else {
            // Room for '%', two digits and the terminator. The unsigned char keeps the value
            // within two digits.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    // Written as nothing, an empty string would vanish when the line is split into words, and the
    // word count would no longer fit. A real '%' becomes "%25", so the two cannot be confused.
    return out.empty() ? "%" : out;  // a lone % is the empty string
}

// Undoes encode(). On failure out may hold the part decoded so far, so callers have to go by the
// result.
bool decode(std::string_view s, std::string& out) {
    out.clear();
    if (s == "%") return true;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two characters must follow the '%'. In "%4" the index i + 2 is 2, equal to the size, and
        // the text is refused.
        if (i + 2 >= s.size()) return false;
        char* end = nullptr;
        const std::string hex(s.substr(i + 1, 2));
        const long v = std::strtol(hex.c_str(), &end, 16);
        // strtol stops at the first character that is not a hex digit, so "%4G" leaves end on the
        // G and is refused.
        if (hex.size() != 2 || *end) return false;
        out += static_cast<char>(v);
        i += 2;
    }
    return true;
}

void writeValues(std::ostringstream& out, const char* tag,
                 const std::map<std::string, Store::Value, std::less<>>& values) {
    // The map iterates in key order, so equal stores give the same lines and with them the same
    // checksum.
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

// Gives one event as a tag and its arguments with spaces between. The result must not contain a
// raw '|', since writeReplay() joins a frame's events with it; the axis name, the one free text
// here, goes through encode() for that reason.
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
        case ReplayEvent::Kind::Input:
            // Only input events get past this switch; the other kinds have returned by now, with
            // no use for e.input.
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
            out << "ax " << encode(f.axis) << ' ' << hexFloat(f.value);
            break;
    }
    return out.str();
}

// The whole word has to be a number: strtof stops at what it cannot use, and anything left over
// fails the test. It reads the %a form as well as plain decimals. v is overwritten even when the
// result is false.
bool parseFloat(const std::string& s, float& v) {
    char* end = nullptr;
    v = std::strtof(s.c_str(), &end);
    return !s.empty() && *end == '\0';
}

bool parseLong(const std::string& s, long long& v) {
    char* end = nullptr;
    // A number too large for long long is pinned to the type's limit and still counts as parsed,
    // so a caller that needs a range has to test it, as the key and frame count checks do.
    v = std::strtoll(s.c_str(), &end, 10);
    return !s.empty() && *end == '\0';
}

bool parseEvent(const std::string& text, ReplayEvent& e) {
    std::istringstream in(text);
    std::string tag;
    in >> tag;
    std::vector<std::string> a;
    for (std::string w; in >> w;) a.push_back(w);
    // The count is tested first in each condition below, because the && and || chains go on to
    // index a[0], a[1] or a[2] and must stop before that when words are missing.
    auto args = [&](std::size_t n) { return a.size() == n; };
    if (tag == "fl" || tag == "fg" || tag == "ac") {
        e.kind = tag == "fl"   ? ReplayEvent::Kind::FocusLost
                 : tag == "fg" ? ReplayEvent::Kind::FocusGained
                               : ReplayEvent::Kind::AdClosed;
        return args(0);
    }
    if (tag == "sz") {
        e.kind = ReplayEvent::Kind::ScreenSize;
        return args(2) && parseFloat(a[0], e.size.x) && parseFloat(a[1], e.size.y);
    }
    e.kind = ReplayEvent::Kind::Input;
    InputFeed& f = e.input;
    long long n = 0;
    if (tag == "kd" || tag == "ku") {
        f.kind = tag == "kd" ? InputFeed::Kind::KeyDown : InputFeed::Kind::KeyUp;
        // The range is checked before the cast, so f.key ends up strictly between 0 and
        // Key::Count.
        if (!args(1) || !parseLong(a[0], n) || n <= 0 || n >= static_cast<long long>(Key::Count))
            return false;
        f.key = static_cast<Key>(n);
        return true;
    }
    if (tag == "td" || tag == "tm" || tag == "tu") {
        f.kind = tag == "td"   ? InputFeed::Kind::TouchDown
                 : tag == "tm" ? InputFeed::Kind::TouchMove
                               : InputFeed::Kind::TouchUp;
        if (!args(3) || !parseLong(a[0], n)) return false;
        f.fingerId = static_cast<int>(n);
        return parseFloat(a[1], f.position.x) && parseFloat(a[2], f.position.y);
    }
    if (tag == "tc") {
        f.kind = InputFeed::Kind::CancelTouches;
        return args(0);
    }
    if (tag == "ax") {
        f.kind = InputFeed::Kind::Axis;
        return args(2) && decode(a[0], f.axis) && parseFloat(a[1], f.value);
    }
    return false;
}

// Takes a whole line split into words: the tag, the type letter, the encoded key and the value.
// The tag is left to the caller, which picks the map to fill. A key that comes twice keeps the
// later value.
bool parseValue(const std::vector<std::string>& w, std::map<std::string, Store::Value, std::less<>>& into) {
    if (w.size() != 4) return false;
    std::string key;
    if (!decode(w[2], key)) return false;
    if (w[1] == "i") {
        long long v = 0;
        if (!parseLong(w[3], v)) return false;
        into[key] = static_cast<int>(v);
    } else if (w[1] == "f") {
        float v = 0.f;
        if (!parseFloat(w[3], v)) return false;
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

std::string writeReplay(const ReplayFile& r) {
    std::ostringstream out;
    out << kMagic << kReplayFormat << '\n';
    out << "seed " << r.seed << '\n' << "scene " << r.scene << '\n';
    out << "lang " << (r.lang.empty() ? "%" : encode(r.lang)) << '\n';
    out << "controls " << (r.desktop ? "desktop" : "none") << '\n';
    out << "screen " << hexFloat(r.screen.x) << ' ' << hexFloat(r.screen.y) << '\n';
    writeValues(out, "store", r.storeAtStart);
    out << "frames\n";
    // No valid length is negative, so the first frame differs from this and writes its length
    // before anything else.
    float seconds = -1.f;
    long long idle = 0;
    // Quiet frames are only counted until something else must be written. The count has to go out
    // before a new length or an event line, or the reader would give those frames the wrong length
    // or the wrong place.
    auto flushIdle = [&] {
        if (idle) out << "w " << idle << '\n';
        idle = 0;
    };
    for (const ReplayFrame& f : r.frames) {
        // Three quiet frames of one length followed by a frame with a key press of the same length
        // give "f", "w 2" and "e". If the last one had a new length, a "d" line would stand before
        // its "e".
        if (f.seconds != seconds) {
            flushIdle();
            seconds = f.seconds;
            // A quiet frame of a new length (a window's frames each have their own) takes one line.
            if (f.events.empty()) {
                out << "f " << hexFloat(seconds) << '\n';
                continue;
            }
            out << "d " << hexFloat(seconds) << '\n';
        }
        if (f.events.empty()) {
            ++idle;
            continue;
        }
        flushIdle();
        out << "e ";
        for (std::size_t i = 0; i < f.events.size(); ++i) out << (i ? "|" : "") << eventText(f.events[i]);
        out << '\n';
    }
    flushIdle();
    if (r.end) out << "end " << r.end->scene << ' ' << r.end->frame << ' ' << encode(r.end->reason) << '\n';
    writeValues(out, "endstore", r.storeAtEnd);
    // The checksum covers the text up to this point, and its own line is added after hashing. The
    // reader has to cut the text at the same place to get the same sum.
    std::string text = out.str();
    char sum[40];
    std::snprintf(sum, sizeof sum, "checksum %016" PRIx64 "\n", fnv1a(text));
    return text + sum;
}

bool saveReplay(const std::filesystem::path& file, const ReplayFile& replay, std::string& error) {
    std::error_code ec;
    // The error code is not looked at here: if the folder is missing after this, opening the file
    // fails and the test below reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Binary mode keeps each '\n' a single byte on every platform, so the bytes on disk are the
    // ones that were hashed.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << writeReplay(replay);
    // Closing flushes what is still buffered, so a write that fails late, as on a full disk, shows
    // in the test that follows.
    out.close();
    if (!out) {
        error = "replay " + file.string() + ": cannot be written";
        return false;
    }
    return true;
}

std::optional<ReplayFile> loadReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "replay " + file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return readReplay(text.str(), file.string(), error);
}

std::optional<ReplayFile> readReplay(const std::string& text, const std::string& name, std::string& error) {
    const std::string prefix = "replay " + name + ": ";
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    if (text.rfind(kMagic, 0) != 0) {
        error = prefix + "not a replay of this game";
        return std::nullopt;
    }
    {
        // The format comes before the checksum, so a file in another format gets the message about
        // its version instead of being called damaged. atoi stops at the line's end.
        const int format = std::atoi(text.c_str() + std::char_traits<char>::length(kMagic));
        if (format != kReplayFormat) {
            error = prefix + "made by another version of the game (replay format " + std::to_string(format) +
                    ", this one plays format " + std::to_string(kReplayFormat) + ")";
            return std::nullopt;
        }
    }
    // The last match is taken, and it must begin a line, so the same word inside some other line
    // does not pass for the checksum.
    const std::size_t sumAt = text.rfind("checksum ");
    if (sumAt == std::string::npos || (sumAt > 0 && text[sumAt - 1] != '\n')) {
        error = prefix + "damaged (no checksum line; the file was cut short)";
        return std::nullopt;
    }
    {
        char expected[17];
        std::snprintf(expected, sizeof expected, "%016" PRIx64,
                      fnv1a(std::string_view(text).substr(0, sumAt)));
        // The digits start 9 characters on, after "checksum ". The 17 allows for 16 digits and one
        // newline, so text added after the checksum line is refused, while a missing final newline
        // is accepted.
        if (text.compare(sumAt + 9, 16, expected) != 0 || text.size() > sumAt + 9 + 17) {
            error = prefix + "damaged (its checksum does not match its contents)";
            return std::nullopt;
        }
    }
    ReplayFile r;
    // Only the hashed part is parsed, so the loop does not meet the checksum line.
    std::istringstream in(text.substr(0, sumAt));
    std::string line;
    int number = 0;
    bool inFrames = false;
    // Negative means no length has been read yet; "w" and "e" lines are refused until a "d" or "f"
    // line sets it.
    float seconds = -1.f;
    // Reads number at the time of the call, so the message names the line being parsed.
    auto fail = [&](const std::string& why) {
        error = prefix + "damaged at line " + std::to_string(number) + " (" + why + ")";
        return std::nullopt;
    };
    std::getline(in, line);  // the magic line, checked above
    number = 1;
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) return fail("an empty line");
        const std::string& tag = w[0];
        long long n = 0;
        // The order of the lines is enforced by inFrames: these tags count only after "frames",
        // and the settings only before it. Settings may come in any order, and one that is left
        // out keeps its default from ReplayFile.
        if (inFrames && (tag == "d" || tag == "f" || tag == "w" || tag == "e")) {
            if (tag == "d" || tag == "f") {
                if (w.size() != 2 || !parseFloat(w[1], seconds) || seconds < 0.f)
                    return fail("a frame length");
                // Both tags set the length for what follows, but "f" is also a frame itself, while
                // "d" adds none.
                if (tag == "f") r.frames.push_back(ReplayFrame{seconds, {}});
            } else if (seconds < 0.f) {
                return fail("frames before their length");
            } else if (tag == "w") {
                // The upper limit bounds how many frames a single short line can make the insert
                // below allocate.
                if (w.size() != 2 || !parseLong(w[1], n) || n <= 0 || n > 100000000)
                    return fail("a frame count");
                r.frames.insert(r.frames.end(), static_cast<std::size_t>(n), ReplayFrame{seconds, {}});
            } else {
                ReplayFrame frame{seconds, {}};
                // Events are cut from the raw line, not from the words in w, because they contain
                // spaces: "e kd 5|tc" drops its first two characters and splits into "kd 5" and
                // "tc".
                std::stringstream events(line.substr(2));
                for (std::string e; std::getline(events, e, '|');) {
                    ReplayEvent event;
                    if (!parseEvent(e, event)) return fail("an event '" + e + "'");
                    frame.events.push_back(std::move(event));
                }
                r.frames.push_back(std::move(frame));
            }
        } else if (tag == "seed" && w.size() == 2 && !inFrames) {
            char* end = nullptr;
            // The seed uses all 64 unsigned bits, so it cannot go through parseLong(), whose
            // signed range ends at half of that.
            r.seed = std::strtoull(w[1].c_str(), &end, 10);
            if (*end) return fail("the seed");
        } else if (tag == "scene" && w.size() == 2 && !inFrames) {
            if (!parseLong(w[1], n)) return fail("the scene");
            r.scene = static_cast<int>(n);
        } else if (tag == "lang" && w.size() == 2 && !inFrames) {
            if (!decode(w[1], r.lang)) return fail("the language");
        } else if (tag == "controls" && w.size() == 2 && !inFrames) {
            if (w[1] != "desktop" && w[1] != "none") return fail("the controls");
            r.desktop = w[1] == "desktop";
        } else if (tag == "screen" && w.size() == 3 && !inFrames) {
            if (!parseFloat(w[1], r.screen.x) || !parseFloat(w[2], r.screen.y))
                return fail("the screen size");
        } else if (tag == "store" && !inFrames) {
            if (!parseValue(w, r.storeAtStart)) return fail("a stored value");
        } else if (tag == "frames" && w.size() == 1 && !inFrames) {
            inFrames = true;
        } else if (tag == "end" && w.size() == 4 && inFrames) {
            ReplayEnd end;
            if (!parseLong(w[1], n)) return fail("the end's scene");
            end.scene = static_cast<int>(n);
            if (!parseLong(w[2], end.frame) || !decode(w[3], end.reason)) return fail("the end");
            // Set only once all three fields have parsed; without an "end" line r.end stays empty,
            // which means the run reached no end.
            r.end = end;
        } else if (tag == "endstore" && inFrames) {
            if (!parseValue(w, r.storeAtEnd)) return fail("a stored value at the end");
        } else {
            return fail("'" + tag + "' is not expected here");
        }
    }
    // The "frames" line itself is required, but a replay with no frames after it is accepted.
    if (!inFrames) return fail("no frames");
    return r;
}

}  // namespace engine

// A replay: what a run needs to be played again exactly, the settings it started
// with, the stored values at its start, and every frame's length and the input fed
// before it, with the end the run reached (to check a playback against).
//
// On disk it is a small text file (the README describes it line by line):
//
//   night-shift replay 1               the format; any other number is refused
//   seed 7 / scene 1 / lang en / controls none|desktop / screen <w> <h>
//   store i level 3                    a stored value at the start (i, f or s)
//   frames                             then one line per change:
//     d <seconds>                      the length of the frames that follow
//     f <seconds>                      one frame of a new length with no input (and the
//                                      length of those that follow)
//     w <n>                            n frames with no input
//     e <event>|<event>...             one frame, after these events
//   end <scene> <frame> <reason>       the night end the run reached, if any
//   endstore i level 4                 the stored values when the run stopped
//   checksum <16 hex digits>           FNV-1a of every byte above this line
//
// Floats are written in C's hexadecimal form (%a), so every value reads back to the
// same bits. A file that fails any check (format, checksum, a line that does not
// parse) is refused as a whole with one message naming the file and what is wrong.
//
// A checksum only says the file is whole; what it holds is still outside input. Every
// number is read in its range (engine/core/run_limits.h: those of the command line),
// with nothing wrapped, cut or rounded to infinity: a scene 0..99, a frame length of
// 0..0.5 s, a key of the key table, a finger 0 or more, a point within a million pixels,
// a screen side of 1..32768 pixels, an inset of 0..32768, an axis -1..1, a stored int that fits an int and a
// stored float that is finite. The frames of a file add up to at most kMaxRunFrames,
// counted before they are kept; a run of quiet frames is kept as one entry, so what a
// file costs in memory follows its length, not the frames it claims.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/store/store.h"

namespace engine {

inline constexpr int kReplayFormat = 1;

struct ReplayEvent {
    enum class Kind {
        Input,      // what Input was fed (keys, touches, axes)
        FocusLost,  // the window lost the focus (the game pauses)
        FocusGained,
        AdClosed,    // the player closed the advertisement's overlay
        ScreenSize,  // the window's drawable size changed to `size`
        SafeArea,    // the screen's safe-area insets changed to `insets` (none at the start)
    };
    Kind kind = Kind::Input;
    InputFeed input;
    glm::vec2 size{0.f};
    glm::vec4 insets{0.f};  // pixels: left, top, right, bottom
};

// One frame, and the frames with no input of the same length that follow it.
struct ReplayFrame {
    float seconds = 0.f;              // what Runtime::frame was given
    std::vector<ReplayEvent> events;  // fed before the frame, in order
    long long quietAfter = 0;         // frames after it of the same length, with no input
};

struct ReplayEnd {
    int scene = -1;
    long long frame = 0;
    std::string reason;
    bool operator==(const ReplayEnd&) const = default;
};

struct ReplayFile {
    std::uint64_t seed = 1;
    int scene = 0;
    std::string lang;      // "en", "ru" or empty (the stored choice)
    bool desktop = false;  // the desktop controls (key tables, door buttons) were on
    glm::vec2 screen{1920.f, 1080.f};
    std::map<std::string, Store::Value, std::less<>> storeAtStart;
    std::vector<ReplayFrame> frames;
    std::optional<ReplayEnd> end;
    std::map<std::string, Store::Value, std::less<>> storeAtEnd;

    // Every frame, the quiet ones after each entry of `frames` included.
    long long frameCount() const;
};

std::string writeReplay(const ReplayFile& replay);
bool saveReplay(const std::filesystem::path& file, const ReplayFile& replay, std::string& error);
// nullopt with error set to the one line to show ("replay FILE: ..."). Only a regular
// file of at most kMaxReplayBytes is read (a FIFO would wait for a writer for ever).
inline constexpr long long kMaxReplayBytes = 2LL << 30;  // a window's 1e8 frames take about 1.6 GB
std::optional<ReplayFile> loadReplay(const std::filesystem::path& file, std::string& error);
std::optional<ReplayFile> readReplay(const std::string& text, const std::string& name, std::string& error);

}  // namespace engine

// The catalog of clips: name, length and whether it loops seamlessly. Lengths are
// fixed by the catalog (not by synthesis), so the headless backend knows them
// without generating a single sample, and a generated clip has exactly
// seconds * clipSampleRate samples.
#pragma once

#include <span>
#include <string_view>

namespace engine {

inline constexpr int clipSampleRate = 44100;

struct ClipInfo {
    const char* name;
    float seconds;
    bool loops;  // written to loop without a click
};

std::span<const ClipInfo> clipCatalog();
// The catalog's entry, else a registered file clip's (clip_files.h), else nullptr.
const ClipInfo* findClipInfo(std::string_view name);

}  // namespace engine

// Clips that come from files rather than from synthesis: the telephone's recorded voice.
// A file clip is registered under a name (the name an AudioSource's clip field then holds)
// with the path of an Ogg Vorbis file. Registering reads only the file's header, so the
// clip's length is known at once (the headless backend needs no more); the samples are
// decoded on first use, mono at clipSampleRate, and kept until exit like the library's.
//
// Main thread for registration; lookups may come from any thread (a clip never changes or
// moves once decoded). A missing or damaged file is refused with one log line, and the
// caller keeps whatever clip it would have used without it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/audio/clip_catalog.h"

namespace engine {

struct Clip;

// Registers a file clip; false with a log line when the file cannot be opened or holds no
// Vorbis audio, or when the name is registered already from another file (registering the
// same name and file again is a no-op).
bool registerClipFile(const std::string& name, const std::filesystem::path& path);
// The length entry of a registered file clip, nullptr for any other name.
const ClipInfo* findFileClipInfo(std::string_view name);
// The decoded clip (decoding it now if it was not yet), nullptr for an unknown name or a
// file that fails to decode (logged once).
const Clip* decodeFileClip(std::string_view name);
// The clip if it is decoded already; never decodes.
const Clip* decodedFileClip(std::string_view name);

}  // namespace engine

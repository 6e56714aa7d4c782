#include "engine/audio/clip_files.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "engine/audio/clip_library.h"
#include "engine/core/log.h"

// The decoder is one C file kept as a header; its own code is not held to our warnings.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

struct FileClip {
    std::string name;
    std::filesystem::path path;
    ClipInfo info{};
    std::once_flag decoded;
    std::atomic<bool> done{false};
    bool failed = false;
    Clip clip;
};

// A deque: entries never move, so the info's name pointer and a returned clip stay valid.
std::deque<FileClip>& registry() {
    static std::deque<FileClip> entries;
    return entries;
}
std::mutex& registryMutex() {
    static std::mutex m;
    return m;
}

FileClip* lookUp(std::string_view name) {
    std::lock_guard lock(registryMutex());
    for (FileClip& e : registry())
        if (e.name == name) return &e;
    return nullptr;
}

// Interleaved samples of any channel count and rate, as mono clip samples at clipSampleRate:
// the channels averaged, then resampled by linear interpolation (the voice is band-limited
// far below either rate's Nyquist frequency, so nothing folds over).
std::vector<Clip::Sample> toClipRate(const short* data, int frames, int channels, int rate) {
    std::vector<float> mono(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float sum = 0.f;
        for (int c = 0; c < channels; ++c) sum += data[static_cast<std::size_t>(i) * channels + c];
        mono[static_cast<std::size_t>(i)] = sum / (32768.f * static_cast<float>(channels));
    }
    const double step = static_cast<double>(rate) / clipSampleRate;
    const auto count = static_cast<std::size_t>(std::floor((frames - 1) / step)) + 1;
    std::vector<Clip::Sample> out(frames > 0 ? count : 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const float t = static_cast<float>(at - static_cast<double>(k));
        const float a = mono[k];
        const float b = k + 1 < mono.size() ? mono[k + 1] : a;
        out[i] = toClipSample(a + (b - a) * t);
    }
    return out;
}

void decode(FileClip& e) {
    int channels = 0, rate = 0;
    short* data = nullptr;
    const int frames = stb_vorbis_decode_filename(e.path.string().c_str(), &channels, &rate, &data);
    if (frames <= 0 || !data || channels <= 0 || rate <= 0) {
        log::error("audio: cannot decode '", e.path.string(), "' (clip '", e.name, "'); it stays silent");
        e.failed = true;
    } else {
        e.clip.name = e.name;
        e.clip.samples = toClipRate(data, frames, channels, rate);
    }
    std::free(data);
}

}  // namespace

bool registerClipFile(const std::string& name, const std::filesystem::path& path) {
    // Known already (a scene built again): the file was read when it was first registered,
    // so it is not opened and scanned to its end once more.
    if (FileClip* known = lookUp(name)) {
        if (known->path == path) return true;
        log::warn("audio: clip '", name, "' is already registered from '", known->path.string(),
                  "'; keeping it");
        return false;
    }
    int error = 0;
    stb_vorbis* v = stb_vorbis_open_filename(path.string().c_str(), &error, nullptr);
    if (!v) {
        log::error("audio: cannot open the clip file '", path.string(), "' for '", name,
                   "' (missing or not Ogg Vorbis, stb_vorbis error ", error, ")");
        return false;
    }
    const stb_vorbis_info vi = stb_vorbis_get_info(v);
    const unsigned frames = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    if (frames == 0 || vi.sample_rate == 0) {
        log::error("audio: the clip file '", path.string(), "' for '", name, "' holds no audio");
        return false;
    }
    const float seconds = static_cast<float>(frames) / static_cast<float>(vi.sample_rate);
    std::lock_guard lock(registryMutex());
    FileClip& e = registry().emplace_back();
    e.name = name;
    e.path = path;
    e.info = ClipInfo{e.name.c_str(), seconds, false};
    return true;
}

const ClipInfo* findFileClipInfo(std::string_view name) {
    FileClip* e = lookUp(name);
    return e ? &e->info : nullptr;
}

const Clip* decodeFileClip(std::string_view name) {
    FileClip* e = lookUp(name);
    if (!e) return nullptr;
    std::call_once(e->decoded, [e] {
        decode(*e);
        e->done.store(true, std::memory_order_release);
    });
    return e->failed ? nullptr : &e->clip;
}

const Clip* decodedFileClip(std::string_view name) {
    FileClip* e = lookUp(name);
    if (!e || !e->done.load(std::memory_order_acquire) || e->failed) return nullptr;
    return &e->clip;
}

}  // namespace engine

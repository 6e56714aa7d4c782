#include "engine/audio/clip_library.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "engine/audio/clip_files.h"
#include "engine/audio/clip_generators.h"
#include "engine/audio/clip_names.h"
#include "engine/core/background_work.h"
#include "engine/core/log.h"

namespace engine {
namespace clipgen {
Generator generatorFor(std::string_view clip) {
    struct Entry {
        const char* name;
        Generator generator;
    };
    static constexpr Entry table[] = {
        {clips::ambientDrone, ambientDrone},
        {clips::rain, rain},
        {clips::wind, wind},
        {clips::lightBuzz, lightBuzz},
        {clips::tvStatic, tvStatic},
        {clips::stoveCrackle, stoveCrackle},
        {clips::breathing, breathing},
        {clips::heartbeat, heartbeat},
        {clips::musicBox, musicBox},
        {clips::phoneRing, phoneRing},
        {clips::doorSlam, doorSlam},
        {clips::doorCreak, doorCreak},
        {clips::lightSwitch, lightSwitch},
        {clips::cameraSwitch, cameraSwitch},
        {clips::phoneMessage, phoneMessage},
        {clips::powerDown, powerDown},
        {clips::chime, chime},
        {clips::stepWood, stepWood},
        {clips::stepGrass, stepGrass},
        {clips::stepStone, stepStone},
        {clips::growl, growl},
        {clips::scream, scream},
        {clips::jumpscare, jumpscare},
        {clips::menuMusic, menuMusic},
        {clips::gameOverSting, gameOverSting},
        {clips::eat, eat},
        {clips::drink, drink},
        {clips::vomit, vomit},
        {clips::chopWood, chopWood},
        {clips::waterPour, waterPour},
        {clips::refusal, refusal},
        {clips::coin, coin},
        {clips::uiClick, uiClick},
        {clips::pieSplat, pieSplat},
        {clips::teaSplash, teaSplash},
        {clips::cucumberThud, cucumberThud},
        {clips::fartShort, fartShort},
        {clips::fartLong, fartLong},
        {clips::heroGrumble, heroGrumble},
        {clips::heroGroan, heroGroan},
        {clips::heroMutter, heroMutter},
        {clips::turretBeep, turretBeep},
        {clips::turretThrow, turretThrow},
        {clips::menuMusicLine, menuMusicLine},
        {clips::crickets, crickets},
        {clips::roomTone, roomTone},
        {clips::knock, knock},
        {clips::heavySteps, heavySteps},
        {clips::glassTap, glassTap},
        {clips::musicBoxWarning, musicBoxWarning},
        {clips::dogBark, dogBark},
        {clips::woodCreak, woodCreak},
    };
    for (const Entry& e : table)
        if (clip == e.name) return e.generator;
    return nullptr;
}
}  // namespace clipgen

namespace {
// Overhang rendered past the end of a looping clip and crossfaded into its head.
constexpr float kLoopCrossfadeSeconds = 0.25f;
// Peak after normalization: -1 dBFS leaves room for resampling overshoot.
constexpr float kPeak = 0.89f;
// Dense clips (a square beep, a bell) would sound far louder than sparse ones at the
// same peak; their level is capped by RMS instead.
constexpr float kMaxRms = 0.3f;

// Cores this process may run on (taskset, cgroups), not the machine's total:
// more threads than cores only adds switching.
unsigned usableCores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

std::uint32_t seedOf(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a: a stable seed per clip name
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}
}  // namespace

std::vector<float> synthesizeClip(const ClipInfo& info) {
    const auto length = static_cast<std::size_t>(std::lround(info.seconds * clipSampleRate));
    const auto overhang = info.loops ? static_cast<std::size_t>(kLoopCrossfadeSeconds * clipSampleRate) : 0;
    std::vector<float> buffer(length + overhang, 0.f);
    synth::Noise noise(seedOf(info.name));
    if (auto generator = clipgen::generatorFor(info.name))
        generator(buffer, noise);
    else
        log::error("audio: clip '", info.name, "' has no generator; it stays silent");
    // Asymmetric saturation and brown noise leave an offset; a 20 Hz high-pass removes
    // it (before the loop crossfade, so the filter's start-up never reaches a loop's head).
    synth::OnePole dcBlock(20.f);
    for (float& s : buffer) s = std::isfinite(s) ? dcBlock.highpass(s) : 0.f;
    if (info.loops) {
        synth::crossfadeLoop(buffer, length, overhang);
        buffer.resize(length);
    } else {
        synth::fadeEdges(buffer, 0.0005f, std::min(0.02f, info.seconds * 0.2f));
    }
    synth::normalize(buffer, kPeak);
    double energy = 0.0;
    for (float s : buffer) energy += double(s) * s;
    const float rms = buffer.empty() ? 0.f : static_cast<float>(std::sqrt(energy / buffer.size()));
    if (rms > kMaxRms)
        for (float& s : buffer) s *= kMaxRms / rms;
    return buffer;
}

Clip generateClip(const ClipInfo& info) {
    const std::vector<float> buffer = synthesizeClip(info);
    Clip clip{.name = info.name, .loops = info.loops, .samples = std::vector<Clip::Sample>(buffer.size())};
    std::transform(buffer.begin(), buffer.end(), clip.samples.begin(), toClipSample);
    return clip;
}

ClipLibrary::ClipLibrary()
    : clips_(clipCatalog().size()),
      made_(new std::once_flag[clipCatalog().size()]),
      done_(new std::atomic<bool>[clipCatalog().size()]) {
    for (std::size_t i = 0; i < clipCatalog().size(); ++i) done_[i] = false;
}

ClipLibrary::~ClipLibrary() {
    background_.reset();  // before the clips it makes
}

const Clip& ClipLibrary::make(std::size_t i) const {
    std::call_once(made_[i], [&] {
        clips_[i] = generateClip(clipCatalog()[i]);
        done_[i].store(true, std::memory_order_release);
    });
    return clips_[i];
}

ClipLibrary ClipLibrary::generate(unsigned threads) {
    const auto start = std::chrono::steady_clock::now();
    const auto catalog = clipCatalog();
    ClipLibrary library;
    if (threads == 0) threads = std::clamp(usableCores(), 1u, 8u);
    threads = std::min<unsigned>(threads, static_cast<unsigned>(catalog.size()));

    // Longest first, so the long ambiences do not end up last on one thread.
    std::vector<std::size_t> order(catalog.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return catalog[a].seconds > catalog[b].seconds; });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k; (k = next.fetch_add(1)) < order.size();) library.make(order[k]);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    library.milliseconds_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return library;
}

const ClipLibrary& ClipLibrary::shared() {
    static ClipLibrary library = [] {
        ClipLibrary lazy;
        const auto catalog = clipCatalog();
        // The looping clips first, the menu's pad (the first scene's music) before them, the
        // shortest loops before the long ones: a scene starts with its loops, and a source asks
        // for them without waiting (see SdlAudioBackend::play), so the more of them are ready
        // early the fewer start late. The menu's long line may come in a moment after its pad.
        std::vector<std::size_t> order(catalog.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        auto rank = [&](std::size_t i) {
            return std::string_view(catalog[i].name) == clips::menuMusic ? 0 : catalog[i].loops ? 1 : 2;
        };
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            if (rank(a) != rank(b)) return rank(a) < rank(b);
            return rank(a) == 1 && catalog[a].seconds < catalog[b].seconds;
        });
        // The buffers stay where they are when the library moves into place.
        std::vector<BackgroundWork::Job> jobs;
        const auto start = std::make_shared<std::chrono::steady_clock::time_point>();
        jobs.push_back([start] { *start = std::chrono::steady_clock::now(); });
        for (const std::size_t i : order)
            jobs.push_back([i, made = lazy.made_.get(), done = lazy.done_.get(), clips = lazy.clips_.data()] {
                std::call_once(made[i], [&] {
                    clips[i] = generateClip(clipCatalog()[i]);
                    done[i].store(true, std::memory_order_release);
                });
            });
        jobs.push_back([start] {
            log::info(
                "audio: synthesized ", clipCatalog().size(), " clips in the background in ",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *start).count(),
                " ms");
        });
        lazy.background_ = std::make_unique<BackgroundWork>(std::move(jobs));
        return lazy;
    }();
    return library;
}

const Clip* ClipLibrary::find(std::string_view name) const {
    const auto catalog = clipCatalog();
    for (std::size_t i = 0; i < catalog.size(); ++i)
        if (catalog[i].name == name) return &make(i);
    return decodeFileClip(name);
}

const Clip* ClipLibrary::ready(std::string_view name) const {
    const auto catalog = clipCatalog();
    for (std::size_t i = 0; i < catalog.size(); ++i)
        if (catalog[i].name == name) return done_[i].load(std::memory_order_acquire) ? &clips_[i] : nullptr;
    return decodedFileClip(name);
}

const std::vector<Clip>& ClipLibrary::clips() const {
    for (std::size_t i = 0; i < clips_.size(); ++i) make(i);
    return clips_;
}

}  // namespace engine

// Costs of the audio module: synthesizing the whole clip library at start-up, and
// mixing many playing sources (the audio thread's share of a core).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

#include "engine/audio/clip_library.h"
#include "engine/audio/mixer.h"

namespace {

// The whole library, as the SDL backend generates it at start-up. The counter
// "library_MB" is what its samples keep in memory for the process's life.
void BM_GenerateClipLibrary(benchmark::State& state) {
    const auto threads = static_cast<unsigned>(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) {
        engine::ClipLibrary library = engine::ClipLibrary::generate(threads);
        benchmark::DoNotOptimize(library.clips().data());
        bytes = 0;
        for (const engine::Clip& clip : library.clips())
            bytes += clip.samples.size() * sizeof(clip.samples[0]);
    }
    state.counters["library_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_GenerateClipLibrary)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// One clip at a time, to see which generators cost most.
void BM_GenerateClip(benchmark::State& state) {
    const engine::ClipInfo& info = engine::clipCatalog()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(info.name);
    for (auto _ : state) benchmark::DoNotOptimize(engine::generateClip(info).samples.data());
}
BENCHMARK(BM_GenerateClip)
    ->DenseRange(0, static_cast<int>(engine::clipCatalog().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// Mixing N playing sources (looping, varied pitch and pan) in 1024-frame buffers,
// the device's block size. The counter "core_percent" is the share of one core that
// real-time playback costs.
void BM_Mix(benchmark::State& state) {
    const int sources = static_cast<int>(state.range(0));
    const engine::ClipLibrary& library = engine::ClipLibrary::shared();
    engine::Mixer mixer;
    for (int i = 0; i < sources; ++i) {
        const engine::Clip& clip = library.clips()[static_cast<std::size_t>(i) % library.clips().size()];
        mixer.start(clip, static_cast<std::uint64_t>(i + 1), 1.f, true,
                    {.left = 0.3f, .right = 0.2f, .pitch = 0.8f + 0.02f * i});
    }
    constexpr int kFrames = 1024;
    std::vector<float> out(2 * kFrames);
    for (auto _ : state) {
        mixer.mix(out.data(), kFrames);
        benchmark::DoNotOptimize(out.data());
    }
    const double audioSeconds = static_cast<double>(state.iterations()) * kFrames / engine::clipSampleRate;
    state.counters["audio_s"] = audioSeconds;
    // Mixing seconds per 100 seconds of audio: the percentage of one core.
    state.counters["core_percent"] =
        benchmark::Counter(audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Mix)->Arg(1)->Arg(32)->Arg(64);

}  // namespace

BENCHMARK_MAIN();

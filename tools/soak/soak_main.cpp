// tools/soak: every scene played by a random player for a long time, headless, with
// the game's invariants checked every frame (tools/soak/lab/soak_run.h). Exit code 0
// when every check held, 1 when one failed (the first ones are printed).
//
//   soak --minutes 3 --rounds 2    three minutes of game time per scene, twice round
//   soak --hours 10                ten hours of game time, in rounds of every scene
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "scenes/scene_table.h"
#include "tools/soak/lab/soak_run.h"

int main(int argc, char** argv) {
    CLI::App cli{"The soak: every scene under random input, the game's invariants checked every frame."};
    double minutes = 3.0, hours = 0.0;
    soak::SoakSettings settings;
    cli.add_option("--minutes", minutes, "Game minutes per scene and round")
        ->check(CLI::Range(0.01, 100000.0));
    cli.add_option("--rounds", settings.rounds, "Rounds through every scene")->check(CLI::Range(1, 1000000));
    cli.add_option("--hours", hours, "Total game hours (rounds of --minutes per scene until then)")
        ->check(CLI::Range(0.0, 10000.0));
    cli.add_option("--seed", settings.seed, "Seed of the game and of the random player");
    cli.add_option("--scene", settings.scenes, "Only these scenes (build indices); default every scene");
    CLI11_PARSE(cli, argc, argv);

    settings.secondsPerScene = minutes * 60.0;
    if (hours > 0.0) {
        const std::size_t scenes =
            settings.scenes.empty() ? scenes::sceneTable().size() : settings.scenes.size();
        const double perRound = settings.secondsPerScene * static_cast<double>(scenes);
        settings.rounds = std::max(2, static_cast<int>(hours * 3600.0 / perRound + 0.5));
    }
    // The scenes' own warnings under random input (a refused button, ...) would flood the output.
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const auto start = std::chrono::steady_clock::now();
    const soak::SoakReport report = soak::runSoak(settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %.1f game hours in %.0f s: %s\n", report.frames * settings.dt / 3600.0, seconds,
                report.summary().c_str());
    for (const std::string& f : report.failures) std::printf("  %s\n", f.c_str());
    std::printf("%s\n", report.ok() ? "soak: every check held" : "soak: FAILED");
    return report.ok() ? 0 : 1;
}

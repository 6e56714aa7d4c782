// The balance lab: plays many nights of each row (scene, night number, player model)
// headless, on every core at once, and gathers one result per night.
//
// Each night runs on one thread in a Runtime of its own (the engine's singletons,
// handles and current runtime are per thread), so nothing is shared but the index of
// the next night to play and the result slot each night writes once. Night k of every
// row plays seed k + 1, so rows face the same draws of the game's generator where
// their nights agree, and a run is the same whatever the number of threads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/players/night_run.h"

namespace balance {

struct LabSettings {
    int scene = 1;
    int nightFrom = 1;
    int nightTo = 5;
    std::vector<players::PlayerModel> players{players::PlayerModel::Idle, players::PlayerModel::Rules,
                                              players::PlayerModel::Sloppy};
    int nights = 100;      // per row
    unsigned threads = 0;  // 0: every core this process may run on
    std::uint64_t seedBase = 1;
};

struct NightRecord {
    std::uint64_t seed = 0;
    int scene = 0;
    int night = 0;
    players::PlayerModel player = players::PlayerModel::Idle;
    players::NightResult result;
};

// The cores this process may run on (its CPU affinity), at least 1.
unsigned availableCores();

// Every night of every row, in row order (scene, night, player as listed), seeds in order.
std::vector<NightRecord> runLab(const LabSettings& settings);

// The CSV header and one line per night:
// seed,scene,night,player,outcome,cause,end_seconds,power_or_energy_left,deaths
// (power_or_energy_left: 0..1 of the office's power or the village's or rooms' energy)
bool writeCsv(const std::filesystem::path& file, const std::vector<NightRecord>& records);

// Win rate per row with a 95% interval, and each night against the one before it for
// the same player: how much harder, in points of win rate. Plain text for a terminal.
std::string summary(const std::vector<NightRecord>& records);

}  // namespace balance

// tools/balance: plays nights headless on every core and writes DIR/results.csv and
// its plots (win rate per night, causes of death, time of death; PNG and SVG, drawn
// by plot_balance.py with Python's matplotlib).
//
//   balance --scene 1 --night 2-3 --players rules,sloppy --nights 1000 --out lab
//
// Every part is optional: scene 1 (the office night), nights 1-5, every player model,
// 100 nights per row, out "balance-out". The village (5) and rooms (6) nights have no
// night number: they play one row per player, as night 1. The summary on standard output says, for each
// player, how much each night's win rate falls from the night before.
#include <spawn.h>
#include <sys/wait.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "tools/balance/lab/balance_lab.h"

extern char** environ;

namespace {

bool parseNights(const std::string& text, int& from, int& to) {
    const auto dash = text.find('-');
    try {
        from = std::stoi(text.substr(0, dash));
        to = dash == std::string::npos ? from : std::stoi(text.substr(dash + 1));
    } catch (const std::exception&) {
        return false;
    }
    return from >= 1 && to >= from && to <= 99;
}

std::filesystem::path plotScript() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::exists(exe.parent_path() / "plot_balance.py"))
        return exe.parent_path() / "plot_balance.py";
    return BALANCE_PLOT_SCRIPT;
}

// python3 plot_balance.py CSV DIR, as an argument vector (no shell); its exit status.
// Debian's own python3 first: matplotlib comes from its packages, and a python3 of a
// version manager earlier on the PATH would not see them.
int runPlots(const std::filesystem::path& csv, const std::filesystem::path& dir) {
    const char* python = std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    std::vector<std::string> args{python, plotScript().string(), csv.string(), dir.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, python, nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The balance lab: many headless nights per scene, night and player model."};
    balance::LabSettings settings;
    std::string nights = "1-5", playerList = "idle,rules,sloppy", out = "balance-out";
    bool plots = true;
    cli.add_option("--scene", settings.scene,
                   "Build index of the night (1 office, 2 custom night, 3 first night, 5 village, 6 rooms)");
    auto* nightOption = cli.add_option("--night", nights, "Night number or range A-B (office nights)");
    cli.add_option("--players", playerList, "Player models, comma-separated: idle, rules, sloppy");
    cli.add_option("--nights", settings.nights, "Nights per row")->check(CLI::Range(1, 1000000));
    cli.add_option("--out", out, "Folder for results.csv and the plots");
    cli.add_option("--threads", settings.threads, "Threads (default: every core)");
    cli.add_option("--seed", settings.seedBase, "Seed of each row's first night; the next nights count up");
    cli.add_flag("!--no-plots", plots, "Write only the CSV");
    CLI11_PARSE(cli, argc, argv);

    if (!parseNights(nights, settings.nightFrom, settings.nightTo)) {
        std::fprintf(stderr, "balance: --night wants a number or a range A-B from 1 to 99, not '%s'\n",
                     nights.c_str());
        return 2;
    }
    settings.players.clear();
    std::stringstream list(playerList);
    for (std::string name; std::getline(list, name, ',');) {
        const auto model = players::parsePlayerModel(name);
        if (!model) {
            std::fprintf(stderr, "balance: no player model '%s' (idle, rules, sloppy)\n", name.c_str());
            return 2;
        }
        settings.players.push_back(*model);
    }
    if (!players::isPlayableNight(settings.scene)) {
        std::fprintf(stderr, "balance: scene %d is not a night the lab can play (1, 2, 3, 5, 6)\n",
                     settings.scene);
        return 2;
    }
    if (!players::hasNightNumbers(settings.scene)) {
        if (nightOption->count() && (settings.nightFrom != 1 || settings.nightTo != 1))
            std::fprintf(stderr, "balance: scene %d has no night number; playing it as night 1\n",
                         settings.scene);
        settings.nightFrom = settings.nightTo = 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    const std::filesystem::path csv = std::filesystem::path(out) / "results.csv";

    // The nights' own warnings (a missing set-up, a refused button) would flood the terminal.
    engine::log::setMinimumLevel(engine::log::Level::Error);
    const unsigned threads = settings.threads ? settings.threads : balance::availableCores();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<balance::NightRecord> records = balance::runLab(settings);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!balance::writeCsv(csv, records)) {
        std::fprintf(stderr, "balance: cannot write %s\n", csv.string().c_str());
        return 1;
    }
    std::printf("%zu nights in %.1f s on %u threads (%.1f nights/s per thread); %s\n", records.size(),
                seconds, threads, records.size() / seconds / threads, csv.string().c_str());
    std::fputs(balance::summary(records).c_str(), stdout);
    if (plots) {
        const int status = runPlots(csv, out);
        if (status != 0)
            std::fprintf(
                stderr,
                "balance: no plots (python3 with matplotlib is needed: bash scripts/setup); the CSV is "
                "written\n");
    }
    return 0;
}

/*
 * Turns a range of nights and a list of players into records, plays them on a pool of threads, and
 * reports the results as a CSV file and as a text summary. The vector of records is both the work
 * list and the place for results: it is filled completely before the first thread starts and keeps
 * its size until the last has finished, so a thread can hold a reference into it. The two reports
 * only read the finished records and don't depend on each other.
 */
#include "tools/balance/lab/balance_lab.h"

#include <sched.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <tuple>

namespace balance {

unsigned availableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0)
        return static_cast<unsigned>(CPU_COUNT(&set));
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

std::vector<NightRecord> runLab(const LabSettings& s) {
    std::vector<NightRecord> records;
    for (int night = s.nightFrom; night <= s.nightTo; ++night)
        for (players::PlayerModel p : s.players)
            for (int k = 0; k < s.nights; ++k)
                records.push_back({.seed = s.seedBase + static_cast<std::uint64_t>(k),
                                   .scene = s.scene,
                                   .night = night,
                                   .player = p,
                                   .result = {}});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, so the records need no lock, and a
        // thread that draws short nights simply takes more of them.
        for (std::size_t i = next++; i < records.size(); i = next++) {
            NightRecord& r = records[i];
            r.result =
                players::playNight({.scene = r.scene, .night = r.night, .player = r.player, .seed = r.seed});
        }
    };
    // No more threads than nights. The calling thread is one of them, so the pool starts at 1;
    // with no records it finds nothing to do and returns.
    const unsigned threads = std::min<std::size_t>(s.threads ? s.threads : availableCores(), records.size());
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The workers refer to locals of this function, so they must finish before it returns.
    for (std::thread& t : pool) t.join();
    return records;
}

bool writeCsv(const std::filesystem::path& file, const std::vector<NightRecord>& records) {
    std::ofstream out(file);
    if (!out) return false;
    out << "seed,scene,night,player,outcome,cause,end_seconds,power_or_energy_left,deaths\n";
    char line[256];
    for (const NightRecord& r : records) {
        std::snprintf(line, sizeof line, "%llu,%d,%d,%s,%s,%s,%.2f,%.2f,%d\n",
                      static_cast<unsigned long long>(r.seed), r.scene, r.night, players::toString(r.player),
                      r.result.outcome.c_str(), r.result.cause.c_str(), r.result.endSeconds,
                      r.result.powerLeft, r.result.deaths);
        out << line;
    }
    return static_cast<bool>(out);
}

namespace {
struct Tally {
    int nights = 0, won = 0;
    std::map<std::string, int> causes;
    double rate() const { return nights ? static_cast<double>(won) / nights : 0.0; }
    // Half the width of the normal 95% interval of the win rate.
    double margin() const { return nights ? 1.96 * std::sqrt(rate() * (1.0 - rate()) / nights) : 0.0; }
};
}  // namespace

std::string summary(const std::vector<NightRecord>& records) {
    // (scene, player, night) -> tally, so each player's nights come out in order.
    std::map<std::tuple<int, std::string, int>, Tally> rows;
    for (const NightRecord& r : records) {
        Tally& t = rows[{r.scene, players::toString(r.player), r.night}];
        ++t.nights;
        t.won += r.result.outcome == "won";
        if (!r.result.cause.empty()) ++t.causes[r.result.cause];
    }
    std::ostringstream out;
    char line[256];
    const Tally* before = nullptr;
    std::tuple<int, std::string, int> beforeKey;
    // The map sorts by scene, player and night, which puts a player's nights next to each other.
    // It doesn't change during the loop, so the pointer to the previous tally stays valid.
    for (const auto& [key, t] : rows) {
        const auto& [scene, player, night] = key;
        std::string top;
        int most = 0;
        // Causes come in alphabetical order and only a larger count replaces the top, so a tie
        // goes to the first name.
        for (const auto& [cause, n] : t.causes)
            if (n > most) most = n, top = cause;
        std::snprintf(line, sizeof line, "scene %d night %d %-6s: won %5.1f%% +- %.1f of %d nights%s%s",
                      scene, night, player.c_str(), 100.0 * t.rate(), 100.0 * t.margin(), t.nights,
                      top.empty() ? "" : ", most lost to ", top.c_str());
        out << line;
        // The first night of each scene and player has nothing to be compared with. The text names
        // night - 1, which holds for the consecutive nights runLab() plays.
        const bool sameRow = before && std::get<0>(beforeKey) == scene && std::get<1>(beforeKey) == player;
        if (sameRow) {
            // Independent intervals: the difference's margin is the root of the sum of squares.
            const double diff = 100.0 * (before->rate() - t.rate());
            const double margin = 100.0 * std::hypot(before->margin(), t.margin());
            // For 100 nights each, 60% then 45% won gives a difference of 15 with margins of 9.6
            // and 9.8, together 13.7, so the later night counts as harder.
            const char* verdict = std::fabs(diff) <= margin ? "no clear difference from"
                                  : diff > 0                ? "harder than"
                                                            : "easier than";
            std::snprintf(line, sizeof line, "  -> %s night %d by %.1f +- %.1f points", verdict, night - 1,
                          diff, margin);
            out << line;
        }
        out << '\n';
        before = &t;
        beforeKey = key;
    }
    return out.str();
}

}  // namespace balance

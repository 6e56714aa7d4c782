// A start of the game killed at any moment of opening its save: another process opens the
// store and is killed at times spread over the whole opening (a first start in an empty folder,
// a start that sets a damaged save aside, a start on a save still in rollback mode), and every
// start after it keeps what it stores and has lost nothing that was saved. The folder is on the
// disk, whose syncs give an opening the length in which a player's kill lands.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "save_folder.h"

namespace {

using engine::Store;
using namespace store_test;
using Clock = std::chrono::steady_clock;

struct StartCase {
    const char* name;
    std::function<void(const fs::path&)> prepare;  // what the folder holds before the start
    bool keepsTheSave;                             // the prepared save's keys must survive
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.name;
}

void writeSave(const fs::path& file) {
    auto store = Store::openFile(file);
    store->setInt("save", 4);
    store->setString("Language", "Russian");
}

// The folder's files by name, to lay the same start out again and again without the syncs of
// writing it through SQLite.
using Snapshot = std::map<std::string, std::string>;
Snapshot snapshot(const fs::path& folder) {
    Snapshot files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = readAll(entry.path());
    return files;
}
void restore(const fs::path& folder, const Snapshot& files) {
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : files) writeAll(folder / name, bytes);
}

// Opens the store in a child process and kills it `after` the opening began (never, when
// negative); returns how long the child lived.
Clock::duration startAndKill(const fs::path& file, Clock::duration after) {
    int go[2];
    if (::pipe(go) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(go[0]);
        const char byte = 1;
        if (::write(go[1], &byte, 1) != 1) ::_exit(2);
        auto store = Store::openFile(file);
        store->setInt("deathCount", 1);
        ::_exit(store->keepsProgress() ? 0 : 3);
    }
    ::close(go[1]);
    char byte = 0;
    const bool started = ::read(go[0], &byte, 1) == 1;
    ::close(go[0]);
    const auto begun = Clock::now();
    // Waited for by spinning: a sleep cannot hit a moment inside an opening that lasts well
    // under a millisecond on a folder in memory.
    if (started && after >= Clock::duration::zero()) {
        while (Clock::now() - begun < after) {
        }
        ::kill(child, SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return Clock::now() - begun;
}

class KilledStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(KilledStart, EveryStartAfterItKeepsWhatItStores) {
    const StartCase& c = GetParam();
    SaveFolder folder(SaveFolder::OnDisk);
    const fs::path file = folder.file();
    c.prepare(file);
    const Snapshot start = snapshot(folder.path());
    // The kills spread over the opening and past its end, whose length is measured here.
    std::vector<Clock::duration> openings;
    for (int i = 0; i < 5; ++i) {
        restore(folder.path(), start);
        openings.push_back(startAndKill(file, Clock::duration(-1)));
    }
    std::sort(openings.begin(), openings.end());
    const Clock::duration opening = openings[openings.size() / 2];
    constexpr int kKills = 100;
    for (int kill = 0; kill < kKills; ++kill) {
        restore(folder.path(), start);
        const auto at = opening * 3 / 2 * kill / kKills;
        startAndKill(file, at);
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(at).count();

        engine::log::Capture log;
        auto next = Store::openFile(file);
        ASSERT_TRUE(next->keepsProgress()) << "killed " << us << " us in: " << log.text();
        EXPECT_FALSE(log.contains("cannot")) << "killed " << us << " us in: " << log.text();
        if (c.keepsTheSave) {
            EXPECT_EQ(next->getInt("save", 1), 4) << "killed " << us << " us in";
            EXPECT_EQ(next->getString("Language"), "Russian") << "killed " << us << " us in";
        }
        next->setInt("money", 100 + kill);
        next.reset();
        EXPECT_EQ(Store::openFile(file)->getInt("money", 0), 100 + kill) << "killed " << us << " us in";
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find("-journal.damaged-"), std::string::npos)
                << "the journal of a killed write was taken for garbage, killed " << us << " us in";
    }
}

const StartCase kStarts[] = {
    {"firstStart", [](const fs::path&) {}, false},
    {"setAside",
     [](const fs::path& file) {
         writeSave(file);
         RawDb(file).exec(
             "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema VALUES"
             "('table', 'evil', 'evil', 0, 'CREATE TABLE evil(this is not sql');");
     },
     true},
    {"saveInRollbackMode",
     [](const fs::path& file) {
         writeSave(file);
         RawDb(file).exec("PRAGMA journal_mode=DELETE");
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Store, KilledStart, ::testing::ValuesIn(kStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

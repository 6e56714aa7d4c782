// The game finds its data files wherever it is started: the built executable from a
// folder outside the repository, an install from its prefix, a lone copy given --assets.
// Without them it does not start, and says in one line where it looked.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string output;  // standard output and error
};

// Runs `program` in `folder` with no hint of the repository in its environment (the test
// runner's GAME_SOURCE_DIR is taken away), its saves in the folder too.
GameRun runIn(const fs::path& folder, const fs::path& program, const std::vector<std::string>& args) {
    const fs::path output = folder / "output.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::unsetenv("GAME_SOURCE_DIR");
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    GameRun run;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    std::ifstream in(output);
    run.output.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

const std::vector<std::string> kShortNight{"--headless", "--scene", "1", "--frames", "30"};

// A run that found its texts and its ad settings.
void expectAFullGame(const GameRun& r, const char* how) {
    EXPECT_EQ(r.status, 0) << how << "\n" << r.output;
    EXPECT_EQ(r.output.find("could not be opened"), std::string::npos) << how << "\n" << r.output;
    EXPECT_EQ(r.output.find("Table or key not found"), std::string::npos) << how << "\n" << r.output;
    EXPECT_NE(r.output.find("Video loaded"), std::string::npos) << how << ": no ads\n" << r.output;
}

class AssetFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The temporary folder, never the repository or the build tree.
        root_ = fs::temp_directory_path() / ("asset_folder_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "run");
        ASSERT_NE(fs::weakly_canonical(root_).string().rfind(GAME_REPOSITORY, 0), 0u)
            << "the temporary folder lies inside the repository: nothing would be shown";
    }
    void TearDown() override { fs::remove_all(root_); }
    // The executable alone in a folder of its own: nothing beside it, no install around it.
    fs::path loneCopy() {
        fs::create_directories(root_ / "lone" / "bin");
        const fs::path exe = root_ / "lone" / "bin" / "night_shift";
        fs::copy_file(GAME_EXECUTABLE, exe, fs::copy_options::overwrite_existing);
        return exe;
    }
    fs::path run() const { return root_ / "run"; }
    fs::path root_;
};

TEST_F(AssetFolder, TheBuiltGameRunsFromAFolderOutsideTheRepository) {
    expectAFullGame(runIn(run(), GAME_EXECUTABLE, kShortNight), "from a temporary folder");
}

TEST_F(AssetFolder, AnInstallRunsFromItsPrefix) {
    const fs::path prefix = root_ / "prefix";
    const GameRun install =
        runIn(run(), GAME_CMAKE, {"--install", GAME_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.status, 0) << install.output;
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "night-shift" / "text" / "ru.json"));
    expectAFullGame(runIn(run(), prefix / "bin" / "night_shift", kShortNight), "installed");
}

TEST_F(AssetFolder, ALoneCopyRunsWithTheAssetsFlag) {
    std::vector<std::string> args = kShortNight;
    args.insert(args.end(), {"--assets", GAME_ASSETS});
    expectAFullGame(runIn(run(), loneCopy(), args), "with --assets");
}

struct Stop {
    const char* name;
    std::vector<std::string> args;   // after the short night's
    std::vector<std::string> named;  // in the message; "@" stands for the test's folder
    void (*prepare)(const fs::path& root) = nullptr;
};

class AssetFolderStop : public AssetFolder, public ::testing::WithParamInterface<Stop> {};

TEST_P(AssetFolderStop, StopsAtStartWithOneLineNamingWhereItLooked) {
    const Stop& c = GetParam();
    if (c.prepare) c.prepare(root_);
    std::vector<std::string> args = kShortNight;
    for (std::string a : c.args) args.push_back(a.front() == '@' ? root_.string() + a.substr(1) : a);
    const GameRun r = runIn(run(), loneCopy(), args);
    EXPECT_EQ(r.status, 4) << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    for (std::string n : c.named) {
        if (n.front() == '@') n = root_.string() + n.substr(1);
        EXPECT_NE(r.output.find(n), std::string::npos) << "does not name " << n << ":\n" << r.output;
    }
    EXPECT_NE(r.output.find("--assets"), std::string::npos) << "says how to mend it:\n" << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetFolderStop,
    ::testing::Values(Stop{"NothingBesideTheExecutable",
                           {},
                           {"@/lone/bin/assets", "@/lone/share/night-shift", "@/run/assets"}},
                      Stop{"AFlagNamingNoFolder", {"--assets", "@/nothing"}, {"@/nothing"}},
                      Stop{"AFolderWithAnUnreadableTable",
                           {"--assets", "@/bad"},
                           {"@/bad", "text/en.json"},
                           [](const fs::path& root) {
                               // A folder where the English table should be: there, but no file to read.
                               fs::create_directories(root / "bad" / "text" / "en.json");
                               fs::copy_file(fs::path(GAME_ASSETS) / "text" / "ru.json",
                                             root / "bad" / "text" / "ru.json");
                               fs::create_directories(root / "bad" / "settings");
                               fs::copy_file(fs::path(GAME_ASSETS) / "settings" / "game.json",
                                             root / "bad" / "settings" / "game.json");
                           }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

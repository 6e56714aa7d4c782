// The game executable's flags, as a script passes them: what is not a value of the flag is
// refused before the game starts, and a headless run whose progress could not be kept says
// so at the end and exits with 3.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/store/store.h"

namespace {

namespace fs = std::filesystem;

struct GameRun {
    int status = -1;
    std::string output;  // standard output and error
};

// Runs the game with `args`; the default save folder is a fresh one of the test's own.
GameRun runGame(const fs::path& folder, const std::vector<std::string>& args,
                const std::vector<std::pair<std::string, std::string>>& env = {}) {
    const fs::path output = folder / "output.txt";
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(GAME_EXECUTABLE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(GAME_EXECUTABLE, argv.data());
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

class CommandLine : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("command_line_" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    GameRun run(std::vector<std::string> args, std::vector<std::pair<std::string, std::string>> env = {}) {
        return runGame(folder_, args, env);
    }
    fs::path folder_;
};

struct Refused {
    std::vector<std::string> args;
    const char* said;
};

TEST_F(CommandLine, RefusesWhatIsNotAValueOfTheFlag) {
    const Refused cases[] = {
        {{"--headless", "--fixed-step", "nan"}, "not a number"},
        {{"--headless", "--fixed-step", "inf"}, "not in range"},
        {{"--headless", "--seed", "-1"}, "is not a seed"},
        {{"--headless", "--seed", "18446744073709551616"}, "is not a seed"},
        {{"--headless", "--seed", "12abc"}, "is not a seed"},
        {{"--headless", "--seed", "0x10"}, "is not a seed"},
        {{"--headless", "--save-dir", ""}, "an empty name is not a folder"},
        {{"--headless", "--frames", "2", "--screenshot", "shot.png"}, "excludes --screenshot"},
        {{"--screenshot", "shot.png"}, "--screenshot requires --frames"},
        {{"--window-size", "740"}, "expected WIDTHxHEIGHT"},
        {{"--window-size", "740x100"}, "expected WIDTHxHEIGHT"},
        {{"--window-size", "740x360x2"}, "expected WIDTHxHEIGHT"},
        {{"--headless", "--window-size", "740x360"}, "excludes --window-size"},
    };
    for (const Refused& c : cases) {
        const GameRun r = run(c.args);
        EXPECT_NE(r.status, 0) << c.args.back();
        EXPECT_NE(r.output.find(c.said), std::string::npos) << c.args.back() << ": " << r.output;
        EXPECT_FALSE(fs::exists(folder_ / "data")) << "the game started on " << c.args.back();
    }
}

TEST_F(CommandLine, AHeadlessRunKeepsItsProgressAndExitsWithZero) {
    const GameRun r = run({"--headless", "--frames", "2", "--seed", "18446744073709551615", "--save-dir",
                           (folder_ / "save").string()});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::is_regular_file(folder_ / "save" / "progress.db"));
    EXPECT_EQ(r.output.find("not kept"), std::string::npos) << r.output;
}

TEST_F(CommandLine, AHeadlessRunThatKeptNothingSaysSoAndExitsWith3) {
    { std::ofstream(folder_ / "blocker") << "a file where the save folder should be"; }
    const GameRun unusable =
        run({"--headless", "--frames", "2", "--save-dir", (folder_ / "blocker" / "save").string()});
    EXPECT_EQ(unusable.status, 3) << unusable.output;
    EXPECT_NE(unusable.output.find("progress of this run was not kept"), std::string::npos)
        << unusable.output;

    // A second copy of the game on a save folder that a running copy holds.
    auto running = engine::Store::openFile(folder_ / "save" / "progress.db");
    ASSERT_TRUE(running->keepsProgress());
    const GameRun second = run({"--headless", "--frames", "2", "--save-dir", (folder_ / "save").string()});
    EXPECT_EQ(second.status, 3) << second.output;
    EXPECT_NE(second.output.find("in use by another copy of the game"), std::string::npos) << second.output;
}

// A headless night tells how it ended as it ends: the village and rooms nights on their
// end screen (they stay in their scene), each night's stored changes counted from its own
// start, so a save that already holds values shows only what this night changed.
struct HowItEnded {
    const char* scene;
    const char* said;
};
class HeadlessEnd : public CommandLine, public ::testing::WithParamInterface<HowItEnded> {};

TEST_P(HeadlessEnd, TheNightSaysHowItEndedOnce) {
    const std::string save = (folder_ / "save").string();
    ASSERT_EQ(run({"--headless", "--scene", "1", "--save-dir", save}).status, 0);  // a death stored
    const GameRun r =
        run({"--headless", "--scene", GetParam().scene, "--save-dir", save, "--report", "json"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(GetParam().said), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("still running"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("\"quality\""), std::string::npos) << "a value of an earlier run\n" << r.output;
}
INSTANTIATE_TEST_SUITE_P(
    Nights, HeadlessEnd,
    ::testing::Values(HowItEnded{"1", "{\"scene\":1,\"outcome\":\"died\""},
                      HowItEnded{"5",
                                 "{\"scene\":5,\"outcome\":\"lost\",\"cause\":\"six_am\",\"frame\":21600"},
                      HowItEnded{"6", "{\"scene\":6,\"outcome\":\"lost\",\"cause\":\"six_am\""}),
    [](const auto& info) { return "scene" + std::string(info.param.scene); });

// A save that holds a NaN float (as a NULL in the file reads): the night neither takes it for a
// change of its own nor writes "nan", which is no JSON.
TEST_F(CommandLine, AStoredNanIsNoChangeOfTheNightAndNoNumberInItsReport) {
    const fs::path save = folder_ / "save";
    engine::Store::openFile(save / "progress.db")->setFloat("sens", std::numeric_limits<float>::quiet_NaN());
    const GameRun r = run({"--headless", "--scene", "1", "--save-dir", save.string(), "--report", "json"});
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("{\"scene\":1,"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("\"sens\""), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("nan"), std::string::npos) << r.output;
}

// Lines of the run's output that start with one of the prefixes.
std::vector<std::string> linesStarting(const std::string& output,
                                       std::initializer_list<const char*> prefixes) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < output.size()) {
        const std::size_t end = std::min(output.find('\n', at), output.size());
        const std::string line = output.substr(at, end - at);
        for (const char* p : prefixes)
            if (line.rfind(p, 0) == 0) found.push_back(line);
        at = end + 1;
    }
    return found;
}

// No OpenGL to be had: one line that says so and how to play without a window, and exit
// status 1; with a frame count the frames run headless, again under one line.
TEST_F(CommandLine, WithoutAnOpenGlContextOneLineSaysWhy) {
    const std::vector<std::pair<std::string, std::string>> noGl{{"SDL_VIDEODRIVER", "dummy"},
                                                                {"SDL_AUDIODRIVER", "dummy"}};
    const GameRun shown = run({"--save-dir", (folder_ / "a").string()}, noGl);
    EXPECT_EQ(shown.status, 1) << shown.output;
    const auto complaints = linesStarting(shown.output, {"[error]", "[warning]"});
    ASSERT_EQ(complaints.size(), 1u) << shown.output;
    EXPECT_NE(complaints[0].find("OpenGL"), std::string::npos) << complaints[0];
    EXPECT_NE(complaints[0].find("--headless"), std::string::npos) << complaints[0];

    const GameRun frames = run({"--frames", "5", "--save-dir", (folder_ / "b").string()}, noGl);
    EXPECT_EQ(frames.status, 0) << frames.output;
    const auto said = linesStarting(frames.output, {"[error]", "[warning]"});
    ASSERT_EQ(said.size(), 1u) << frames.output;
    EXPECT_NE(said[0].find("OpenGL"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("5 frames without a window"), std::string::npos) << said[0];
}

}  // namespace

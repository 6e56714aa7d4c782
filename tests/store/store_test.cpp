/*
 * Exercises Store through its public calls: values read back in memory and from disk, deletion,
 * reads of the wrong type, paths that cannot hold a save, and the death of the process, followed
 * by the rules for game names and the default save folder. File tests mostly write through one
 * Store, let it go out of scope and open a second on the same path, so the values checked have
 * come from disk. Tests of log output create the Capture just before the calls whose lines they
 * judge. Each fixture test works in a folder of its own, and the fork and environment tests undo
 * their own side effects.
 */
#include "engine/store/store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fs = std::filesystem;
using engine::Store;

namespace {

// A fresh folder per test, removed afterwards.
class StoreTest : public ::testing::Test {
  protected:
    // The process id keeps test programs that run at the same time apart, and the suite and test
    // name separates the tests within one program.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised names contain slashes, which would make nested folders: "Store/KillTest"
        // and "ValuesSurviveSigkill/childRaisesAfterSave" become one flat name joined by
        // underscores.
        for (char& c : name)
            if (c == '/') c = '_';
        dir_ = fs::temp_directory_path() / ("store_tests_" + std::to_string(::getpid())) / name;
        // A repeated test, or an old run that had the same process id, may have left a save here,
        // and tests such as DeleteAll count what they find.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The error_code overloads report failure through ec instead of throwing, so a failed
        // cleanup does not fail the test.
        std::error_code ec;
        // Gives the owner back full access to dir_ itself, not to what lies below it; a test that
        // locks a subfolder has to unlock it.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        // The parent is the folder of the whole process. Removing it is fine because tests in one
        // process run one after another and each SetUp creates its path again.
        fs::remove_all(dir_.parent_path(), ec);
    }
    // SetUp does not create "nested", so opening a store here also relies on openFile making the
    // parent folder. A test that puts something at this path first must create the folder itself.
    fs::path dbPath() const { return dir_ / "nested" / "save.db"; }
    std::vector<fs::path> filesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
            // rfind with start position 0 can match only at the beginning, which makes this a
            // prefix test.
            if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
        }
        return found;
    }

    fs::path dir_;
};

// Plain == is wrong for two cases stored here: NaN differs from itself, and 0.0 equals -0.0. Two
// NaNs count as the same whatever their payload bits, and otherwise the signs must agree too.
bool sameFloat(float a, float b) {
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

// ---- Round trips, in memory and through the file ----

struct IntCase {
    const char* key;
    int value;
};
struct FloatCase {
    const char* key;
    float value;
};
// The key is a std::string, not a const char* as in the other tables, so that it can carry a NUL
// byte.
struct StringCase {
    std::string key;
    std::string value;
};

// Keys must be unique across all three tables: a shared key would be overwritten by the later
// table, and the size check in expectAll would fail.
const IntCase kInts[] = {{"zero", 0},
                         {"one", 1},
                         {"minus", -1},
                         {"min", std::numeric_limits<int>::min()},
                         {"max", std::numeric_limits<int>::max()}};
// One third has no exact binary form, so a trip through text with too few digits would change it;
// the smallest denormal would show a flush to zero.
const FloatCase kFloats[] = {{"f0", 0.0f},
                             {"fneg0", -0.0f},
                             {"fhalf", 1.5f},
                             {"fthird", 1.0f / 3.0f},
                             {"fmax", std::numeric_limits<float>::max()},
                             {"fdenorm", std::numeric_limits<float>::denorm_min()},
                             {"finf", std::numeric_limits<float>::infinity()},
                             {"fninf", -std::numeric_limits<float>::infinity()},
                             {"fnan", std::numeric_limits<float>::quiet_NaN()}};
// Strings with a NUL are built with an explicit length, since the plain constructor would stop at
// the NUL and turn "a\0b" into "a". The quoted key would break SQL that was put together by
// pasting keys into it.
const StringCase kStrings[] = {{"empty", ""},
                               {"word", "English"},
                               {"cyrillic", "\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9"},
                               {"nul", std::string("a\0b", 3)},
                               {"quote'); DROP TABLE kv; --", "x'y\"z"},
                               {"long", std::string(100000, 'q')},
                               {"", "empty key"},
                               {std::string("k\0ey", 4), "nul in key"}};

// Does not call save(), so each caller decides when, or whether, the values are saved explicitly.
void writeAll(Store& store) {
    for (const auto& c : kInts) store.setInt(c.key, c.value);
    for (const auto& c : kFloats) store.setFloat(c.key, c.value);
    for (const auto& c : kStrings) store.setString(c.key, c.value);
}

void expectAll(const Store& store) {
    // The defaults 42, 42.0f and "default" occur in none of the tables, so a missing key cannot
    // pass for a stored value.
    for (const auto& c : kInts) EXPECT_EQ(store.getInt(c.key, 42), c.value) << c.key;
    for (const auto& c : kFloats) EXPECT_PRED2(sameFloat, store.getFloat(c.key, 42.0f), c.value) << c.key;
    for (const auto& c : kStrings) EXPECT_EQ(store.getString(c.key, "default"), c.value) << c.key;
    // Catches surplus entries that the reads above would not notice: 5 ints, 9 floats and 8
    // strings make 22.
    EXPECT_EQ(store.size(), std::size(kInts) + std::size(kFloats) + std::size(kStrings));
}

TEST_F(StoreTest, RoundTripInMemory) {
    auto store = Store::openInMemory();
    EXPECT_FALSE(store->isPersistent());
    writeAll(*store);
    expectAll(*store);
}

TEST_F(StoreTest, RoundTripThroughFile) {
    {
        // The braces end this store's life before the file is opened again, so the second store
        // cannot share its state.
        auto store = Store::openFile(dbPath());
        ASSERT_TRUE(store->isPersistent());
        EXPECT_EQ(store->file(), dbPath());
        writeAll(*store);
        // Read once before save() as well: a store must return its own writes without waiting for
        // them to be saved.
        expectAll(*store);
        store->save();
    }
    auto reopened = Store::openFile(dbPath());
    ASSERT_TRUE(reopened->isPersistent());
    expectAll(*reopened);
}

TEST_F(StoreTest, DestructorSaves) {
    { Store::openFile(dbPath())->setInt("save", 3); }
    // The store above was a temporary, destroyed at the end of its statement with no save() call.
    // The default 1 differs from 3, so a lost write shows.
    EXPECT_EQ(Store::openFile(dbPath())->getInt("save", 1), 3);
}

TEST_F(StoreTest, OverwriteKeepsLastValue) {
    {
        auto store = Store::openFile(dbPath());
        store->setInt("money", 5);
        store->setInt("money", 7);
        store->setInt("money", 7);
        store->setFloat("sens", 0.0f);
        // -0.0f == 0.0f is true, so a store that skipped writes of an equal value by == would keep
        // the positive zero. The sign bit checked after reopening tells the two apart, and the
        // default of 1.0f has none.
        store->setFloat("sens", -0.0f);
    }
    auto store = Store::openFile(dbPath());
    EXPECT_EQ(store->getInt("money", 0), 7);
    EXPECT_TRUE(std::signbit(store->getFloat("sens", 1.0f)));
}

TEST_F(StoreTest, MissingKeysGiveTheDefault) {
    auto store = Store::openFile(dbPath());
    EXPECT_EQ(store->getInt("none", 17), 17);
    EXPECT_EQ(store->getFloat("none", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("none", "dflt"), "dflt");
    EXPECT_EQ(store->getString("none"), "");
    EXPECT_FALSE(store->has("none"));
}

TEST_F(StoreTest, KeysAreExact) {
    // The four misses differ from the stored key by one added letter, by case, by a trailing space
    // and by a missing last letter, which rules out prefix, case-folding and trimming lookups.
    auto store = Store::openInMemory();
    store->setInt("fonk", 1);
    EXPECT_FALSE(store->has("fonk1"));
    EXPECT_FALSE(store->has("Fonk"));
    EXPECT_FALSE(store->has("fonk "));
    EXPECT_FALSE(store->has("fon"));
}

// ---- has, deleteKey, deleteAll ----

TEST_F(StoreTest, HasAndDeleteKey) {
    {
        auto store = Store::openFile(dbPath());
        store->setInt("fonk", 2);
        store->setInt("fonk1", 4);
        store->setString("Language", "Russian");
        EXPECT_TRUE(store->has("fonk"));
        store->deleteKey("fonk");
        // Deleting a key that does not exist must do nothing. "fonk1" begins with the deleted key
        // and has to survive, here and after reopening.
        store->deleteKey("never-there");
        EXPECT_FALSE(store->has("fonk"));
        EXPECT_EQ(store->getInt("fonk", 0), 0);
        EXPECT_TRUE(store->has("fonk1"));
        store->save();
    }
    auto store = Store::openFile(dbPath());
    EXPECT_FALSE(store->has("fonk"));
    EXPECT_EQ(store->getInt("fonk1", 0), 4);
    EXPECT_EQ(store->getString("Language"), "Russian");
}

TEST_F(StoreTest, DeleteAll) {
    {
        auto store = Store::openFile(dbPath());
        writeAll(*store);
        store->deleteAll();
        EXPECT_EQ(store->size(), 0u);
        for (const auto& c : kInts) EXPECT_FALSE(store->has(c.key));
        // A write after deleteAll() must outlast it: on reopening exactly this one key is left,
        // and none of the 22 from before.
        store->setInt("after", 1);
        store->save();
    }
    auto store = Store::openFile(dbPath());
    EXPECT_EQ(store->size(), 1u);
    EXPECT_EQ(store->getInt("after", 0), 1);
}

// ---- Type mismatch ----

TEST_F(StoreTest, TypeMismatchGivesDefaultAndWarnsOncePerKey) {
    auto store = Store::openInMemory();
    store->setInt("i", 5);
    store->setFloat("f", 1.5f);
    store->setString("s", "text");

    // Created after the three writes, so the line count below covers only the reads.
    engine::log::Capture capture;
    EXPECT_EQ(store->getFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store->getString("i", "d"), "d");
    EXPECT_EQ(store->getInt("f", 9), 9);
    EXPECT_EQ(store->getString("f", "d"), "d");
    EXPECT_EQ(store->getInt("s", 9), 9);
    EXPECT_EQ(store->getFloat("s", 9.0f), 9.0f);
    // Each of the three keys was read with both wrong types: six mismatches, but three lines.
    EXPECT_EQ(capture.lineCount(), 3) << capture.text();  // once per key
    EXPECT_TRUE(capture.contains("\"i\"")) << capture.text();
    EXPECT_TRUE(capture.contains("warning")) << capture.text();

    // The values themselves are untouched.
    EXPECT_EQ(store->getInt("i", 0), 5);
    EXPECT_EQ(store->getFloat("f", 0.0f), 1.5f);
    EXPECT_EQ(store->getString("s"), "text");
    EXPECT_TRUE(store->has("i"));
}

TEST_F(StoreTest, SetWithAnotherTypeReplacesTheValue) {
    {
        auto store = Store::openFile(dbPath());
        store->setInt("k", 5);
        // The new type takes the place of the old value rather than standing beside it, so after
        // reopening getInt finds no 5 and gives its default, -1.
        store->setString("k", "now a string");
    }
    auto store = Store::openFile(dbPath());
    EXPECT_EQ(store->getString("k"), "now a string");
    EXPECT_EQ(store->getInt("k", -1), -1);
}

// ---- Unusable paths (the faults of a save file itself: save_fault_test.cpp) ----

TEST_F(StoreTest, TwoDamagesGetTwoNames) {
    // The raw stream below does not create folders, so the parent must exist before the first
    // pass.
    fs::create_directories(dbPath().parent_path());
    for (int i = 0; i < 2; ++i) {
        { std::ofstream(dbPath(), std::ios::binary) << "garbage garbage garbage " << i; }
        // Opening moves the garbage aside under a "damaged-" name and starts a usable file in its
        // place. The next pass overwrites that file with new garbage, so a name that repeated
        // within this short time would leave one copy instead of two.
        auto store = Store::openFile(dbPath());
        EXPECT_TRUE(store->isPersistent());
    }
    EXPECT_EQ(filesStartingWith("save.db.damaged-").size(), 2u);
}

TEST_F(StoreTest, ParentThatIsAFileFallsBackToMemory) {
    { std::ofstream(dir_ / "blocker") << "a file where a folder should be"; }
    engine::log::Capture capture;
    // A regular file cannot have children, so this path cannot be created by any user, root
    // included.
    auto store = Store::openFile(dir_ / "blocker" / "save.db");
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(capture.contains("error")) << capture.text();
    EXPECT_TRUE(capture.contains("not kept")) << capture.text();
    EXPECT_FALSE(store->keepsProgress());
    // The fallback store must still work for the session: writes are readable and save() is
    // harmless, though nothing reaches a disk.
    store->setInt("save", 2);
    store->save();
    EXPECT_EQ(store->getInt("save", 1), 2);
}

TEST_F(StoreTest, PathThatIsAFolderFallsBackToMemoryAndKeepsTheFolder) {
    // Makes the save path itself a folder, not just its parent.
    fs::create_directories(dbPath());
    engine::log::Capture capture;
    auto store = Store::openFile(dbPath());
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(capture.contains("error")) << capture.text();
    // Unlike a damaged file, a folder in the way is left where it is.
    EXPECT_TRUE(fs::is_directory(dbPath()));
    store->setString("Language", "English");
    EXPECT_EQ(store->getString("Language"), "English");
}

TEST_F(StoreTest, UnwritableDirectoryFallsBackToMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions (covered by ParentThatIsAFile)";
    const fs::path locked = dir_ / "locked";
    fs::create_directories(locked);
    // Read and execute without write: the folder can be listed and entered, but no file can be
    // created in it.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    engine::log::Capture capture;
    auto store = Store::openFile(locked / "save.db");
    // Unlocked before the checks, because TearDown restores access only to dir_ and not to this
    // subfolder.
    fs::permissions(locked, fs::perms::owner_all);
    EXPECT_FALSE(store->isPersistent());
    EXPECT_TRUE(capture.contains("error")) << capture.text();
    store->setInt("money", 3);
    EXPECT_EQ(store->getInt("money", 0), 3);
}

TEST_F(StoreTest, CreatesParentFolders) {
    const fs::path deep = dir_ / "a" / "b" / "c" / "save.db";
    auto store = Store::openFile(deep);
    EXPECT_TRUE(store->isPersistent());
    store->setInt("x", 1);
    // The store is still open when the file is looked for, so the check does not lean on the
    // destructor.
    store->save();
    EXPECT_TRUE(fs::is_regular_file(deep));
}

// ---- Durability: SIGKILL right after the write ----

enum class KillMode { ChildRaisesAfterSave, ParentKillsAfterSave, ChildRaisesWithoutSave };

struct KillCase {
    // Becomes the last part of the test's name, so it must be unique and made of characters
    // GoogleTest accepts there.
    const char* name;
    KillMode mode;
};

// StoreTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class KillTest : public StoreTest, public ::testing::WithParamInterface<KillCase> {};

// A child process writes and dies by SIGKILL, which cannot be caught, so no destructor or exit
// handler gets to save anything; the parent then reopens the file. This covers the death of the
// process, not a power cut, since data already handed to the kernel outlives the process.
TEST_P(KillTest, ValuesSurviveSigkill) {
    const fs::path file = dbPath();
    // Carries one byte from child to parent, meaning that the child's save() has returned.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        ::close(ready[0]);
        // Opened after the fork, so the parent holds no handle on the file until it reopens it.
        auto store = Store::openFile(file);
        // The child leaves by _exit with a code of its own for each failure. A failed ASSERT would
        // only return from the test body, and the child would go on as a second test runner.
        if (!store->isPersistent()) ::_exit(3);
        store->setInt("save", 5);
        store->setFloat("sens", 0.75f);
        store->setString("Language", "Russian");
        store->setInt("deathCount", 13);
        // A deletion has to survive the kill just as the writes do.
        store->deleteKey("deathCount");
        // Without save(), each set and delete must by itself have put its change where the death
        // of the process cannot undo it.
        if (GetParam().mode != KillMode::ChildRaisesWithoutSave) store->save();
        if (GetParam().mode == KillMode::ParentKillsAfterSave) {
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
            // pause() returns after any handled signal, so it is repeated until the parent's
            // SIGKILL arrives.
            for (;;) ::pause();
        }
        ::raise(SIGKILL);
        ::_exit(5);  // never reached
    }
    ::close(ready[1]);
    if (GetParam().mode == KillMode::ParentKillsAfterSave) {
        char byte = 0;
        // The parent has closed its own write end, so if the child dies early this read returns 0
        // and fails the test instead of blocking forever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::kill(child, SIGKILL);
    }
    ::close(ready[0]);
    int status = 0;
    // Waiting for the child also makes sure its file handles and locks are gone before the file is
    // reopened.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    engine::log::Capture capture;
    auto store = Store::openFile(file);
    ASSERT_TRUE(store->isPersistent());
    // The file must open as it is, without being taken for a damaged one.
    EXPECT_FALSE(capture.contains("damaged")) << capture.text();
    EXPECT_EQ(store->getInt("save", 1), 5);
    EXPECT_EQ(store->getFloat("sens", 2.0f), 0.75f);
    EXPECT_EQ(store->getString("Language"), "Russian");
    EXPECT_FALSE(store->has("deathCount"));
}

INSTANTIATE_TEST_SUITE_P(Store, KillTest,
                         ::testing::Values(KillCase{"childRaisesAfterSave", KillMode::ChildRaisesAfterSave},
                                           KillCase{"parentKillsAfterSave", KillMode::ParentKillsAfterSave},
                                           KillCase{"childRaisesWithoutSave",
                                                    KillMode::ChildRaisesWithoutSave}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- defaultSaveDirectory ----

class ScopedEnv {
  public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied before the change, because setenv or unsetenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    // Puts back the old value, or removes the variable if there was none, so later tests see the
    // environment they started with.
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

  private:
    // Kept as a pointer, not copied, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

struct DirCase {
    const char* name;
    // No value means the variable is unset, which is a different case from one that is set but
    // empty.
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    std::optional<std::string> expected;  // empty: "<cwd>/save"
};

class SaveDirectoryTest : public ::testing::TestWithParam<DirCase> {};

TEST_P(SaveDirectoryTest, FollowsXdgThenHomeThenCurrentFolder) {
    // Both guards live to the end of the test, so the function under test sees the two variables
    // together.
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg);
    ScopedEnv home("HOME", GetParam().home);
    const fs::path expected =
        GetParam().expected ? fs::path(*GetParam().expected) : fs::current_path() / "save";
    EXPECT_EQ(engine::defaultSaveDirectory("night_shift"), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Store, SaveDirectoryTest,
    ::testing::Values(DirCase{"xdg", "/data/xdg", "/home/u", "/data/xdg/night_shift"},
                      DirCase{"relativeXdgIgnored", "rel/xdg", "/home/u", "/home/u/.local/share/night_shift"},
                      DirCase{"emptyXdgIgnored", "", "/home/u", "/home/u/.local/share/night_shift"},
                      DirCase{"home", std::nullopt, "/home/u", "/home/u/.local/share/night_shift"},
                      DirCase{"nothing", std::nullopt, std::nullopt, std::nullopt},
                      DirCase{"emptyHome", std::nullopt, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StoreGameName, PlainNamesOnly) {
    struct Case {
        std::string name;
        bool valid;
    };
    // A leading dot is allowed, but ".." is refused even inside a name, as in "x..y". The
    // backslash is refused as well, although POSIX does not treat it as a separator.
    const Case cases[] = {{"night_shift", true},
                          {"Night Shift 2", true},
                          {".hidden", true},
                          {"", false},
                          {".", false},
                          {"..", false},
                          {"a/b", false},
                          {"a\\b", false},
                          {"x..y", false},
                          {"/abs", false},
                          {std::string("a\0b", 3), false}};
    for (const auto& c : cases) EXPECT_EQ(engine::isValidGameName(c.name), c.valid) << c.name;
}

#ifndef NDEBUG
// Built only without NDEBUG, as assert() is compiled out otherwise. The empty pattern accepts any
// message, so only the death itself is checked.
TEST(StoreGameNameDeathTest, SeparatorAsserts) {
    EXPECT_DEATH(engine::defaultSaveDirectory("../escape"), "");
}
#endif

}  // namespace

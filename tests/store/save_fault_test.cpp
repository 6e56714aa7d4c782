// What the store does with a save it cannot simply use, one row per kind of fault: the values
// the game plays on, what becomes of the file, whether this run's progress is kept, and the
// one line said about it. A good save is never lost and never replaced by an empty file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/store.h"
#include "save_folder.h"

namespace {

using engine::Store;
using namespace store_test;

// The player's progress that every case starts from, written by the store itself.
void writeGoodSave(const fs::path& file) {
    // The store closes when this returns, so a case that then alters the file works on a finished
    // save that nothing holds open.
    auto store = Store::openFile(file);
    ASSERT_TRUE(store->isPersistent());
    store->setInt("save", 4);
    store->setInt("money", 250);
    store->setString("Language", "Russian");
    store->setFloat("sens", 0.5f);
}

// Everything of the good save but the coins (which each case changes), and but `lost`, a key
// whose bytes the fault destroyed: it is absent, never read as another value.
bool hasGoodProgress(const Store& s, const char* lost = nullptr) {
    const auto kept = [&](std::string_view key, bool good) {
        return key == (lost ? lost : "") ? !s.has(key) : good;
    };
    return kept("save", s.getInt("save", 1) == 4) && kept("Language", s.getString("Language") == "Russian") &&
           kept("sens", s.getFloat("sens", 2.f) == 0.5f);
}

// Counts lines, not messages, so a message that broke over two lines would count twice; an empty
// log gives 0.
int linesAboveInfo(const engine::log::Capture& log) {
    std::istringstream lines(log.text());
    int count = 0;
    for (std::string line; std::getline(lines, line);) count += line.rfind("info:", 0) == 0 ? 0 : 1;
    return count;
}

// The files set aside under a name starting with `prefix`, without their journals.
std::vector<fs::path> filesNamed(const fs::path& folder, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (name.rfind(prefix, 0) == 0 && !journal) found.push_back(entry.path());
    }
    return found;
}

enum class Values { Good, Defaults };
// The file is left byte for byte as it was, kept in place (and written), or moved aside as
// damaged or foreign with a fresh file in its place; or its journal is moved aside as damaged,
// the file left as it was.
enum class File { Unchanged, InPlace, Damaged, Foreign, JournalDamaged };
// This run's changes reach the file at once, at the first save point after the fault ends, or never.
enum class Keeps { Now, Later, Never };

// What a case's start hands on to its stop. The test declares it after the SaveFolder it refers
// to, so a lock still held is closed before the folder is removed.
struct Context {
    SaveFolder& folder;
    std::unique_ptr<RawDb> other;  // another program's connection, for the locks
    std::string skip;              // why this machine cannot show the case
};

struct FaultCase {
    const char* name;
    std::function<void(Context&)> start;  // turns the good save into the faulty one
    std::function<void(Context&)> stop;   // ends the fault; empty when it is in the file itself
    Values values;
    File file;
    Keeps keeps;
    const char* logged;          // in the one line said; nullptr: no line at all
    const char* lost = nullptr;  // Values::Good but this key, which the fault destroyed
};

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFault, KeepsTheValuesItCanAndSaysSoInOneLine) {
    const FaultCase& c = GetParam();
    SaveFolder folder;
    const fs::path file = folder.file();
    writeGoodSave(file);
    Context context{folder, nullptr, {}};
    c.start(context);
    if (!context.skip.empty()) GTEST_SKIP() << context.skip;
    const std::string before = readAll(file);
    const fs::path journal = fs::path(file) += "-journal";
    const std::string journalBefore = readAll(journal);

    engine::log::Capture log;
    {
        auto store = Store::openFile(file);
        if (c.values == Values::Good) {
            EXPECT_TRUE(hasGoodProgress(*store, c.lost));
            EXPECT_EQ(store->getInt("money", 0), 250);
        } else {
            EXPECT_EQ(store->size(), 0u);
        }
        EXPECT_EQ(store->keepsProgress(), c.keeps != Keeps::Never);

        switch (c.file) {
            case File::JournalDamaged: {
                const auto aside = filesNamed(folder.path(), "progress.db-journal.damaged-");
                ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(aside);
                EXPECT_EQ(readAll(aside[0]), journalBefore) << "the journal's bytes are kept for inspection";
                EXPECT_FALSE(fs::exists(journal));
                EXPECT_EQ(readAll(file), before) << "the save was changed";
                break;
            }
            case File::Unchanged:
                EXPECT_EQ(readAll(file), before) << "the save was changed";
                [[fallthrough]];
            case File::InPlace:
                EXPECT_TRUE(filesNamed(folder.path(), "progress.db.damaged-").empty());
                EXPECT_TRUE(filesNamed(folder.path(), "progress.db.foreign-").empty());
                break;
            case File::Damaged:
            case File::Foreign: {
                const auto aside = filesNamed(
                    folder.path(), c.file == File::Damaged ? "progress.db.damaged-" : "progress.db.foreign-");
                ASSERT_EQ(aside.size(), 1u) << ::testing::PrintToString(aside);
                EXPECT_EQ(readAll(aside[0]), before) << "the old bytes are kept for inspection";
                RawDb fresh(file);
                EXPECT_EQ(fresh.text("SELECT group_concat(type || ' ' || name) FROM sqlite_schema"),
                          "table kv")
                    << "nothing of the old file's own came along";
                break;
            }
        }

        store->setInt("money", 999);
        store->setInt("skin", 3);
        store->save();  // a save point while the fault lasts
        if (c.keeps == Keeps::Later) {
            EXPECT_EQ(store->unwrittenChanges(), 2u);
            EXPECT_FALSE(store->problem().empty());
        }
        if (c.stop) c.stop(context);
        store->save();  // the first save point after it
        EXPECT_EQ(store->unwrittenChanges(), 0u);
        EXPECT_EQ(store->getInt("money", 0), 999);
    }
    EXPECT_EQ(linesAboveInfo(log), c.logged ? 1 : 0) << log.text();
    if (c.logged) {
        EXPECT_TRUE(log.contains(c.logged)) << log.text();
    }

    ASSERT_GT(fs::file_size(file), 0u) << "an empty file in place of the save";
    auto after = Store::openFile(file);
    EXPECT_TRUE(after->isPersistent());
    if (c.keeps == Keeps::Never) {
        EXPECT_EQ(after->getInt("money", 0), c.values == Values::Good || c.file == File::Unchanged ? 250 : 0);
        EXPECT_FALSE(after->has("skin"));
    } else {
        EXPECT_EQ(after->getInt("money", 0), 999);
        EXPECT_EQ(after->getInt("skin", 0), 3);
    }
    if (c.values == Values::Good || c.file == File::Unchanged) {
        EXPECT_TRUE(hasGoodProgress(*after, c.lost)) << "no other key was lost";
    }
}

void overwrite(Context& c, const std::string& bytes) {
    writeAll(c.folder.file(), bytes);
}
void sql(Context& c, const std::string& statements) {
    RawDb(c.folder.file()).exec(statements);
}
void writeJournal(Context& c, const std::string& bytes) {
    writeAll(fs::path(c.folder.file()) += "-journal", bytes);
}
const std::string kJournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
std::string bigEndian(std::uint32_t value) {
    return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}
// Another program stopped in the middle of a write to the save in rollback mode: pages of the
// write already in the file, the old ones in the journal.
void stoppedWrite(Context& c) {
    sql(c, "PRAGMA journal_mode=DELETE");
    const pid_t tool = ::fork();
    if (tool == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(c.folder.file().c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size=1; BEGIN; UPDATE kv SET value = 1 WHERE key = 'money';"
                     " WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)"
                     " INSERT INTO kv SELECT printf('pad%03d', i), 2, hex(randomblob(1000)) FROM n;",
                     nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    ::waitpid(tool, nullptr, 0);
    if (!fs::exists(fs::path(c.folder.file()) += "-journal")) c.skip = "the stopped write left no journal";
}
void lock(Context& c, const std::string& statements) {
    c.other = std::make_unique<RawDb>(c.folder.file());
    c.other->exec(statements);
}
void unlock(Context& c) {
    c.other->exec("ROLLBACK");
    c.other.reset();
}

const FaultCase kCases[] = {
    {"garbage",
     [](Context& c) { overwrite(c, garbage(8192)); },
     {},
     Values::Defaults,
     File::Damaged,
     Keeps::Now,
     "is damaged"},
    {"text",
     [](Context& c) { overwrite(c, "this is not a database, it is a note\n"); },
     {},
     Values::Defaults,
     File::Damaged,
     Keeps::Now,
     "is damaged"},
    {"headerThenGarbage",
     [](Context& c) { overwrite(c, std::string("SQLite format 3\0", 16) + garbage(4080)); },
     {},
     Values::Defaults,
     File::Damaged,
     Keeps::Now,
     "is damaged"},
    {"damageOutsideTheKeyTable",
     [](Context& c) {
         // 50 rows of 3000 random bytes, 150,000 in all, take up many pages, and dropping the
         // table puts them on the free list. Damage there leaves kv's own pages whole, hence Good.
         sql(c,
             "CREATE TABLE pad(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
             "50)"
             " INSERT INTO pad SELECT randomblob(3000) FROM n; DROP TABLE pad;");
         if (!damageFreeList(c.folder.file())) c.skip = "no free list to damage";
     },
     {},
     Values::Good,
     File::Damaged,
     Keeps::Now,
     "is damaged"},
    {"damageInsideTheKeyTable",
     [](Context& c) {
         // Keys sort "Language", "money", "pad...", "save", "sens": the player's keys lie on both
         // sides of the damaged page.
         sql(c,
             "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)"
             " INSERT INTO kv SELECT printf('pad%03d', i), 2, printf('%0100d', i) FROM n;");
         // 300 rows with 100-digit values pass 30,000 bytes, so at SQLite's default page size of
         // 4096 kv spreads over several leaves. The middle key pad150 sits well away from the
         // player's keys, and losing its leaf costs only pad keys.
         if (!damageLeafHolding(c.folder.file(), "pad150")) c.skip = "no leaf page holds the key";
     },
     {},
     Values::Good,
     File::Damaged,
     Keeps::Now,
     "is damaged"},
    {"malformedSchemaEntry",
     [](Context& c) {
         // writable_schema lets a broken entry into the schema table. SQLite parses the whole
         // schema before it runs a query on a table, so this one entry bars the ordinary way to kv
         // although its data is intact.
         sql(c,
             "PRAGMA writable_schema=ON; INSERT INTO sqlite_schema VALUES"
             "('table', 'evil', 'evil', 0, 'CREATE TABLE evil(this is not sql');");
     },
     {},
     Values::Good,
     File::Damaged,
     Keeps::Now,
     "is damaged"},
    {"triggerThatWipesTheOtherKeys",
     [](Context& c) {
         // Inserting one key would delete the others: money would take save, Language and sens
         // with it. The file set aside must match its old bytes, so the trigger has to be noticed
         // before anything is written.
         sql(c, "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv WHERE key <> new.key; END;");
     },
     {},
     Values::Good,
     File::Foreign,
     Keeps::Now,
     "trigger \"wipe\""},
    {"triggerThatNeverEnds",
     [](Context& c) {
         // The recursive query has no end, so one insert into this kv would hang the test instead
         // of failing it.
         sql(c,
             "CREATE TRIGGER hang BEFORE INSERT ON kv BEGIN SELECT count(*) FROM (WITH RECURSIVE"
             " r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT i FROM r); END;");
     },
     {},
     Values::Good,
     File::Foreign,
     Keeps::Now,
     "trigger \"hang\""},
    {"viewInPlaceOfTheTable",
     [](Context& c) {
         sql(c,
             "DROP TABLE kv; CREATE VIEW kv(key, type, value) AS WITH RECURSIVE r(i) AS"
             " (SELECT 1 UNION ALL SELECT i + 1 FROM r) SELECT 'k' || i, 0, i FROM r;");
     },
     {},
     Values::Defaults,
     File::Foreign,
     Keeps::Now,
     "view \"kv\""},
    {"computedValueColumn",
     [](Context& c) {
         // The computed value is 125 * 2 = 250, just what the good save holds, yet the row expects
         // an empty store: a kv of another shape is not read, however plausible its contents.
         sql(c,
             "DROP TABLE kv; CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, v, value AS (v * 2));"
             " INSERT INTO kv(key, type, v) VALUES('money', 0, 125);");
     },
     {},
     Values::Defaults,
     File::Foreign,
     Keeps::Now,
     "holds more than the store's own table (a kv table of another shape"},
    {"extraTableViewAndIndex",
     [](Context& c) {
         sql(c, "CREATE TABLE notes(x); CREATE VIEW v AS SELECT 1; CREATE INDEX byValue ON kv(value);");
     },
     {},
     Values::Good,
     File::Foreign,
     Keeps::Now,
     "table \"notes\""},
    {"emptyFile",
     [](Context& c) { overwrite(c, ""); },
     {},
     Values::Defaults,
     File::InPlace,
     Keeps::Now,
     nullptr},
    {"cutShortByOneByte",
     [](Context& c) {
         std::string bytes = readAll(c.folder.file());
         bytes.pop_back();  // the last byte of the key table's page: the first key stored ends there
         overwrite(c, bytes);
     },
     {},
     Values::Good,
     File::Damaged,
     Keeps::Now,
     "the file ends after",
     "save"},
    {"hotJournalOfAStoppedWrite", stoppedWrite, {}, Values::Good, File::InPlace, Keeps::Now, nullptr},
    {"garbageBehindAJournalHeader",
     [](Context& c) { writeJournal(c, kJournalMagic + garbage(4088)); },
     {},
     Values::Good,
     File::JournalDamaged,
     Keeps::Now,
     "cannot be rolled back"},
    {"journalThatWouldCutTheSaveToOnePage",
     [](Context& c) {
         // A header SQLite would act on (one page before the write, sectors of 512, pages of
         // 4096) and a garbage record: applied, it would cut away the key table.
         std::string header =
             kJournalMagic + bigEndian(1) + bigEndian(7) + bigEndian(1) + bigEndian(512) + bigEndian(4096);
         writeJournal(c, header + std::string(512 - header.size(), '\0') + garbage(4104));
     },
     {},
     Values::Good,
     File::JournalDamaged,
     Keeps::Now,
     "first page record does not check out"},
    {"fullDisk", [](Context& c) { c.folder.fill(); }, [](Context& c) { c.folder.unfill(); }, Values::Good,
     File::Unchanged, Keeps::Later, "cannot be written now"},
    {"readOnlyFolder",
     [](Context& c) {
         // Once the folder is writable again the same store still writes nothing: Never here means
         // that what was found on opening stands until the next opening.
         if (!c.folder.makeReadOnly()) c.skip = "root writes through permissions and cannot mount here";
     },
     [](Context& c) { c.folder.makeWritable(); }, Values::Good, File::Unchanged, Keeps::Never,
     "is read-only"},
    {"writeLockedByAnotherProgram", [](Context& c) { lock(c, "BEGIN IMMEDIATE"); }, unlock, Values::Good,
     File::Unchanged, Keeps::Later, "could not write"},
    {"rollbackJournalSaveWriteLocked",
     [](Context& c) {
         // The switch to a rollback journal outlasts this connection, so the store finds the save
         // in that mode. The IMMEDIATE transaction then bars other writers but not readers, and
         // its row is never committed: hence Good, Unchanged and Later.
         sql(c, "PRAGMA journal_mode=DELETE");
         lock(c, "BEGIN IMMEDIATE; INSERT INTO kv VALUES('other', 0, 1)");
     },
     unlock, Values::Good, File::Unchanged, Keeps::Later, "could not write"},
    {"exclusivelyLockedByAnotherProgram",
     [](Context& c) {
         // This lock bars readers too, so the store starts from nothing. It must not write even
         // when the lock is gone, or its 999 coins would replace the 250 it could not read.
         lock(c, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; INSERT INTO kv VALUES('o', 0, 1)");
     },
     unlock, Values::Defaults, File::Unchanged, Keeps::Never, "cannot read"},
    {"unreadableFile",
     [](Context& c) {
         if (::geteuid() == 0) c.skip = "root reads any file";
         fs::permissions(c.folder.file(), fs::perms::none);
     },
     [](Context& c) { fs::permissions(c.folder.file(), fs::perms::owner_read | fs::perms::owner_write); },
     Values::Defaults, File::Unchanged, Keeps::Never, "cannot read"},
};

INSTANTIATE_TEST_SUITE_P(Store, SaveFault, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A save path that names no regular file (a FIFO would block the first read for good) is never
// opened: the game plays from defaults, keeps nothing and says so; the name is left as it is.
TEST(SaveNotARegularFile, IsNeverOpened) {
    const struct {
        const char* side;  // the name made a FIFO: the save itself or one of its journals
        const char* said;
    } cases[] = {{"", "progress.db is a FIFO"},
                 {"-wal", "progress.db-wal is a FIFO"},
                 {"-journal", "progress.db-journal is a FIFO"}};
    // A regression would block here: the test then ends on the alarm instead of hanging.
    std::signal(SIGALRM, [](int) {
        const char said[] = "the store blocked on a FIFO\n";
        (void)!::write(2, said, sizeof said - 1);
        ::_exit(1);
    });
    ::alarm(20);
    for (const auto& c : cases) {
        SaveFolder folder;
        const fs::path file = folder.file();
        if (*c.side != '\0') writeGoodSave(file);
        const fs::path fifo = fs::path(file) += c.side;
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << fifo;
        engine::log::Capture log;
        {
            auto store = Store::openFile(file);
            EXPECT_EQ(store->size(), 0u) << c.said;
            EXPECT_FALSE(store->keepsProgress()) << c.said;
            store->setInt("money", 999);
            store->save();
        }
        EXPECT_EQ(linesAboveInfo(log), 1) << log.text();
        EXPECT_TRUE(log.contains(c.said)) << log.text();
        EXPECT_TRUE(fs::is_fifo(fifo)) << c.said;
    }
    ::alarm(0);
}

TEST(SaveLock, WritesOnALockedSaveNeverWaitAndCatchUpInOrderAtTheNextSavePoint) {
    SaveFolder folder;
    writeGoodSave(folder.file());
    auto store = Store::openFile(folder.file());
    RawDb other(folder.file());
    other.exec("BEGIN IMMEDIATE");

    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) store->setInt("money", 300 + i);  // the shop saving, again and again
    store->setInt("skin", 3);
    store->save();
    const auto waited = std::chrono::steady_clock::now() - start;
    // 22 calls share this half second, so even a wait of 25 ms in each would fail it: 22 * 25 =
    // 550.
    EXPECT_LT(waited, std::chrono::milliseconds(500)) << "a lock stalls the game";
    EXPECT_EQ(store->getInt("money", 0), 319);
    // Counted by key, not by call: the 20 money writes are one change, of which only the last
    // value, 300 + 19 = 319, is left, and skin is the other.
    EXPECT_EQ(store->unwrittenChanges(), 2u);

    other.exec("ROLLBACK");
    EXPECT_EQ(other.text("SELECT value FROM kv WHERE key = 'money'"), "250");
    EXPECT_EQ(other.text("SELECT count(*) FROM kv WHERE key = 'skin'"), "0")
        << "a later change reached the file before an earlier one that failed";
    store->save();
    EXPECT_EQ(store->unwrittenChanges(), 0u);
    EXPECT_EQ(other.text("SELECT value FROM kv WHERE key = 'money'"), "319");
    EXPECT_EQ(other.text("SELECT value FROM kv WHERE key = 'skin'"), "3");
}

TEST(SaveBatch, ReachesTheFileWholeOrWaitsWholeForTheNextSavePoint) {
    SaveFolder folder;
    writeGoodSave(folder.file());
    auto store = Store::openFile(folder.file());
    RawDb reader(folder.file());
    {
        // The changes are held together until purchase goes out of scope, and the commit happens
        // there. fill() therefore has to stay the last call in the block, just ahead of the
        // commit.
        Store::Batch purchase(*store);
        store->setInt("skin", 2);
        store->setInt("skinBuy2", 1);
        store->setInt("money", 150);
        EXPECT_EQ(reader.text("SELECT value FROM kv WHERE key = 'money'"), "250")
            << "half a purchase on the file";
        folder.fill();  // the disk fills before the purchase is committed
    }
    EXPECT_EQ(store->unwrittenChanges(), 3u);
    // With no matching rows group_concat gives NULL, which RawDb::text returns as an empty string:
    // neither key is there.
    EXPECT_EQ(reader.text("SELECT group_concat(key) FROM kv WHERE key IN ('skin', 'skinBuy2')"), "");
    EXPECT_EQ(reader.text("SELECT value FROM kv WHERE key = 'money'"), "250");

    folder.unfill();
    store->save();
    EXPECT_EQ(store->unwrittenChanges(), 0u);
    EXPECT_EQ(
        reader.text(
            "SELECT group_concat(key || '=' || value) FROM kv WHERE key IN ('skin', 'skinBuy2', 'money')"),
        "money=150,skin=2,skinBuy2=1");
}

// Uses a real second process, since one copy must hold the save while the other opens it. The pipe
// ready tells the parent that deathCount is stored, and go tells the child that it may close, so
// the order does not rest on timing.
TEST(SaveFolderLock, ASecondCopyOfTheGamePlaysOnTheSaveAndKeepsNothing) {
    SaveFolder folder;
    const fs::path file = folder.file();
    writeGoodSave(file);
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    // The fork comes while no store is open: an SQLite connection must not be carried over into a
    // child.
    const pid_t first = ::fork();
    ASSERT_NE(first, -1);
    if (first == 0) {  // the first copy: plays a night that ends in a death, and is still running
        auto store = Store::openFile(file);
        // The child reports through its exit code, 3 for a store that is not persistent and 4 for
        // a failed pipe, and leaves by _exit: a normal return would run SaveFolder's destructor
        // and delete the folder the parent is using.
        if (!store->isPersistent()) ::_exit(3);
        store->setInt("deathCount", 1);
        char byte = 1;
        if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 1) ::_exit(4);
        // _exit runs no destructors, so the store is closed by hand.
        store.reset();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    {
        engine::log::Capture log;
        auto second = Store::openFile(file);
        EXPECT_FALSE(second->keepsProgress());
        EXPECT_TRUE(hasGoodProgress(*second));
        EXPECT_EQ(second->getInt("deathCount", 0), 1) << "it plays on what the first copy has stored";
        second->setInt("deathCount", 2);
        second->save();
        EXPECT_EQ(linesAboveInfo(log), 1) << log.text();
        EXPECT_TRUE(log.contains("in use by another copy of the game")) << log.text();
        EXPECT_FALSE(second->problem().empty());
    }
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);

    auto next = Store::openFile(file);
    EXPECT_TRUE(next->keepsProgress()) << "the lock ends with the copy that held it";
    EXPECT_EQ(next->getInt("deathCount", 0), 1);
}

}  // namespace

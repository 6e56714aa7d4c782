// The engine's persistent key-value store: 32-bit ints, 32-bit floats and strings under exact
// string keys, kept across runs in one SQLite file (meta/saved_keys.h holds the typed table of the
// game's keys that it reads and writes through).
//
// Design
// - Every value lives in an in-memory map that mirrors the file; reads never touch the disk
//   and never fail (a missing key, or a key stored with another type, yields the default).
// - Every write (set, deleteKey, deleteAll) goes to the file at once in its own transaction,
//   committed with synchronous=FULL: once the setter has returned, the value survives the
//   process being killed and a power loss alike. A set that stores the value already held is
//   not written again.
// - Store::Batch groups the writes of one moment (a purchase: skin, ownership, coins) into one
//   transaction, synced once, and all of them reach the file or none does.
// - A write never waits long: a lock held by another program is waited for a few milliseconds
//   at most. A write that fails (full disk, lock, I/O error) keeps its value in memory, and so
//   does every later change, without touching the disk; each save() writes them all in one
//   transaction until one succeeds. Progress is never lost while the game runs.
// - Opening never throws, never crashes and never loses a save (engine/store/save_file.h):
//   a file SQLite reports as not a database or corrupt, a file shorter than its header says, and
//   a file holding anything besides the store's own table (no SQL of a save file ever runs), has
//   its readable keys copied into a fresh file and is kept beside it as "<file>.damaged-<UTC
//   time>" or "<file>.foreign-<UTC time>". A file that cannot be used for another reason stays
//   exactly where it is: read-only, or in use by another copy of the game, its values are used
//   and nothing is kept; full disk, I/O error or lock, its values are used and the changes wait
//   for a save() that can write them; unreadable, or not a regular file (a FIFO), the game plays
//   from defaults and keeps nothing. Each case logs one line.
// - A start killed at any moment never costs a later start its save: a fresh file takes its name
//   whole (engine/store/fresh_save.h), and the journal of a write a killed run left unfinished is
//   rolled back, or set aside when it cannot be one of this file's, before the file is read
//   (engine/store/hot_journal.h).
// - The save folder is locked for the store's life (engine/store/folder_lock.h): a second copy
//   of the game on the same folder plays on the values it reads and keeps nothing. The folder is
//   the save's own: two stores on two files of one folder conflict too (keep tests' saves out
//   of a shared temporary folder itself).
// - Not thread-safe: all calls come from the engine's main thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/fwd.h"
#include "engine/store/folder_lock.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
  public:
    // Opens (or creates, with its parent directories) the store kept in `file`.
    static std::unique_ptr<Store> openFile(const std::filesystem::path& file);
    // A store that keeps its values for the life of the object only.
    static std::unique_ptr<Store> openInMemory();

    // The store the running game saves into: the runtime's Store service. A runtime without
    // one (a tool, a test that set none up) gets an in-memory store with one log line, so
    // progress code never has to check for null. get() is of(Runtime::active()).
    static Store& of(Runtime& runtime);
    static Store& get();

    // While one lives, the store's writes go into one transaction, committed (and synced once)
    // when the outermost batch ends. If the commit fails, every write of the batch is held
    // back like any failed write, so the file never holds half of a batch. Must not outlive
    // the store.
    class Batch {
      public:
        explicit Batch(Store& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        Store& store_;
    };

    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    int getInt(std::string_view key, int defaultValue) const;
    float getFloat(std::string_view key, float defaultValue) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    // True when the key holds a value of any type.
    bool has(std::string_view key) const;

    void setInt(std::string_view key, int value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    void deleteKey(std::string_view key);
    void deleteAll();
    // A save point: writes out every change a failed write held back (reopening the file first
    // when it could not be opened for writing at start). Without such changes it does nothing:
    // every other change is already durable.
    void save();

    // True while the store is connected to its file for writing.
    bool isPersistent() const { return db_ != nullptr; }
    // True when this run's changes reach the file: at once, or at a later save point (see
    // unwrittenChanges). False for an in-memory store and for a save that could only be read.
    bool keepsProgress() const { return keeps_; }
    // Changes that have not reached the file yet (each save() tries again).
    std::size_t unwrittenChanges() const { return dirty_.size() + (clearPending_ ? 1 : 0); }
    // Why changes are not kept or are behind, in a few words; empty when all is kept.
    const std::string& problem() const { return problem_; }
    // The file this store keeps its values in; empty for an in-memory store.
    const std::filesystem::path& file() const { return file_; }
    // Number of keys held.
    std::size_t size() const { return values_.size(); }

    // Every key and its value, in key order (a replay keeps them; a report compares them).
    using Value = std::variant<int, float, std::string>;
    const std::map<std::string, Value, std::less<>>& values() const { return values_; }

  private:
    Store() = default;

    void open(const std::filesystem::path& file);
    void beginBatch();
    void endBatch();
    bool writingNow() const { return db_ != nullptr && unwrittenChanges() == 0; }
    void wrote(std::string_view key);
    void batchFailed();
    int attach(std::string& error);
    void detach();
    bool flush();
    void put(std::string_view key, Value value);
    bool write(sqlite3_stmt* statement, std::string_view key);
    void fellBehind(std::string_view what);
    const Value* find(std::string_view key) const;
    void warnTypeMismatch(std::string_view key, const char* wanted) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    FolderLock folderLock_;
    bool keeps_ = false;
    // Keys whose value (or absence) in values_ has not reached the file; while any change is
    // behind, every change waits for save() so that the file never holds a newer change
    // than one that failed before it.
    std::set<std::string, std::less<>> dirty_;
    bool clearPending_ = false;  // a deleteAll that has not reached the file
    // The open batch's transaction and what it holds, held back if it does not commit.
    int batchDepth_ = 0;
    bool batchOpen_ = false;
    std::set<std::string, std::less<>> batchKeys_;
    bool batchClear_ = false;
    std::string problem_;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    mutable std::set<std::string, std::less<>> mismatchWarned_;
};

// Where the game keeps its save file: "$XDG_DATA_HOME/<game>" when XDG_DATA_HOME is set and
// absolute, else "$HOME/.local/share/<game>" when HOME is set and absolute, else "<cwd>/save".
// The game name is a constant of the game: it must be a single plain path component (not empty,
// no '/', '\\', "..", NUL, not "."); anything else asserts (and, with asserts off, is replaced by
// "game" with a log error).
std::filesystem::path defaultSaveDirectory(std::string_view gameName);
bool isValidGameName(std::string_view gameName);

}  // namespace engine

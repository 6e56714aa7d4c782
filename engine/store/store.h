// The engine's persistent key-value store: 32-bit ints, 32-bit floats and strings under exact
// string keys, kept across runs in one SQLite file (meta/saved_keys.h holds the typed table of the
// game's keys that it reads and writes through).
//
// Design
// - Every value lives in an in-memory map that mirrors the file; reads never touch the disk
//   and never fail (a missing key, or a key stored with another type, yields the default).
// - Every write (set, deleteKey, deleteAll) goes to the file at once through a cached prepared
//   statement in its own transaction (autocommit), so a value survives the process being killed
//   with SIGKILL as soon as the setter has returned. save() makes everything written so far
//   durable against a power loss as well (it checkpoints the write-ahead log, which syncs the
//   file); the destructor saves. A set that stores the value already held is not written again.
// - The file uses WAL with synchronous=NORMAL; where WAL is unavailable it falls back to the
//   rollback journal with synchronous=FULL, which syncs on every commit.
// - Opening never throws and never crashes: a damaged or unreadable file is moved aside to
//   "<file>.damaged-<UTC timestamp>" (log warning) and a fresh file is opened; if even that fails
//   (unwritable directory, locked file, ...) the store keeps its values in memory only for this
//   run (log error). A write that fails later (disk full, ...) is logged and the value is kept
//   in memory, so the game goes on.
// - Not thread-safe: all calls come from the engine's main thread.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Store {
  public:
    // Opens (or creates, with its parent directories) the store kept in `file`.
    static std::unique_ptr<Store> openFile(const std::filesystem::path& file);
    // A store that keeps its values for the life of the object only.
    static std::unique_ptr<Store> openInMemory();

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
    // Writes everything out to storage now (durable against power loss once it returns).
    void save();

    // False when the values are kept in memory only (openInMemory, or a file that could not be used).
    bool isPersistent() const { return db_ != nullptr; }
    // The file this store keeps its values in; empty when it is not persistent.
    const std::filesystem::path& file() const { return file_; }
    // Number of keys held.
    std::size_t size() const { return values_.size(); }

  private:
    using Value = std::variant<int, float, std::string>;
    Store() = default;

    bool openDatabase(const std::filesystem::path& file, std::string& error, int& errorCode);
    void closeDatabase();
    bool loadValues(std::string& error);
    void put(std::string_view key, Value value);
    bool step(sqlite3_stmt* statement, std::string_view what);
    const Value* find(std::string_view key) const;
    void warnTypeMismatch(std::string_view key, const char* wanted) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* removeAll_ = nullptr;
    bool wal_ = false;
    bool writeFailing_ = false;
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

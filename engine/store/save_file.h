// The store's file on disk, below engine::Store (engine/store/store.h): reading a save file
// without changing it. Internal to engine/store; the game uses Store. A fresh file is put in
// place by engine/store/fresh_save.h, a journal left by a stopped write is settled by
// engine/store/hot_journal.h before anything reads the file.
//
// A save file is one SQLite database that holds the store's one table, kv(key, type, value),
// and nothing else. Reading always happens on a read-only connection that runs no SQL of the
// file's own (no view, trigger or generated column is ever evaluated: only kv is read, and only
// when it is a plain table whose columns are stored). What the read finds decides the file's fate:
//   Ours        the store's table alone, intact: the store opens it for writing.
//   Foreign     other tables, views, triggers or indexes, or a kv of another shape: the key rows
//               are copied into a fresh file and the old one is kept beside it.
//   Damaged     SQLite reports the file as not a database or as corrupt, or the file is shorter
//               than its header says (SQLite would read the missing bytes as zeros): every key
//               row that can still be read is copied into a fresh file and the damaged one is
//               kept beside it.
//   Unreadable  it cannot be read now (an I/O error, a full disk, another program's lock, no
//               permission): it is left exactly as it is.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine::save_file {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// The statements of the file format, shared with the store's writes.
inline constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
inline constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
inline constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
inline constexpr const char* kDeleteAll = "DELETE FROM kv";

enum class Kind { Ours, Foreign, Damaged, Unreadable };

struct Contents {
    Kind kind = Kind::Unreadable;
    Values values;       // every key row read (for Unreadable: those read before the failure)
    std::string detail;  // what is wrong with the file, in a few words, for the log line
    int skipped = 0;     // rows whose stored value does not match their type tag (not in values)
    int code = 0;        // Unreadable: SQLite's (extended) result code of the failure
};

// Reads the existing `file` and says what it is. Waits at most `busyMs` for another program's lock.
Contents read(const std::filesystem::path& file, int busyMs);

// Binds key (1), type tag (2) and value (3) of kUpsert.
void bindRow(sqlite3_stmt* upsert, std::string_view key, const Value& value);

// Sets what every connection to a save file runs with: extended result codes, a bounded wait
// for locks, no trust in the file's schema (defensive mode, untrusted schema).
void configure(sqlite3* db, int busyMs);

// Syncs a folder, so that a file created or renamed in it survives a power loss.
void syncFolder(const std::filesystem::path& folder);

// True for the result codes with which SQLite reports a file as not a database or corrupt.
bool isDamage(int resultCode);

// `file` with `suffix` appended to its name ("progress.db" + "-wal").
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
// A name beside `file` that no file has yet, for setting one aside: "<file><tag><UTC time>[-n]".
std::filesystem::path asideName(const std::filesystem::path& file, std::string_view tag);
// The first `limit` bytes of a file (fewer when it is shorter; none when it cannot be read).
std::string readHead(const std::filesystem::path& file, std::size_t limit);

// What the store may open: the save file and its journals are each absent or a regular file
// (a FIFO would block the first read for good, a device is no save). Empty when all is well,
// else which one is not, and what it is, for the log line.
std::string notRegular(const std::filesystem::path& file);

}  // namespace engine::save_file

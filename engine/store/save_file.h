// The store's file on disk, below engine::Store (engine/store/store.h): reading a save file
// without changing it, and putting a fresh file in place of one the store cannot write to
// safely. Internal to engine/store; the game uses Store.
//
// A save file is one SQLite database that holds the store's one table, kv(key, type, value),
// and nothing else. Reading always happens on a read-only connection that runs no SQL of the
// file's own (no view, trigger or generated column is ever evaluated: only kv is read, and only
// when it is a plain table whose columns are stored). What the read finds decides the file's fate:
//   Ours        the store's table alone, intact: the store opens it for writing.
//   Foreign     other tables, views, triggers or indexes, or a kv of another shape: the key rows
//               are copied into a fresh file and the old one is kept beside it.
//   Damaged     SQLite reports the file as not a database or as corrupt: every key row that can
//               still be read is copied into a fresh file and the damaged one is kept beside it.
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

// Writes `values` into a fresh save file that takes the place of `file`; the old file, with its
// journal files, is kept as "<file><tag><UTC timestamp>[-n]" (returned in `aside`). The fresh
// file is complete and synced before it takes the name, so `file` is never missing, empty or
// half-written: on any failure the old file stays where it was and `error` says why.
bool replace(const std::filesystem::path& file, const Values& values, std::string_view tag,
             std::filesystem::path& aside, std::string& error);

// Binds key (1), type tag (2) and value (3) of kUpsert.
void bindRow(sqlite3_stmt* upsert, std::string_view key, const Value& value);

// Sets what every connection to a save file runs with: extended result codes, a bounded wait
// for locks, no trust in the file's schema (defensive mode, untrusted schema).
void configure(sqlite3* db, int busyMs);

// Syncs a folder, so that a file created or renamed in it survives a power loss.
void syncFolder(const std::filesystem::path& folder);

// True for the result codes with which SQLite reports a file as not a database or corrupt.
bool isDamage(int resultCode);

}  // namespace engine::save_file

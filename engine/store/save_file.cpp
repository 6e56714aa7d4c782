#include "engine/store/save_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <vector>

namespace engine::save_file {
namespace {

namespace fs = std::filesystem;

// The type tags of the "type" column.
enum TypeTag : int { kInt = 0, kFloat = 1, kString = 2 };

// kSchema as SQLite records it in the file's schema table.
constexpr const char* kStoredSchema =
    "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

// Closes the connection on every path out.
struct Connection {
    sqlite3* db = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { close(); }
    void close() {
        if (db != nullptr) sqlite3_close_v2(db);
        db = nullptr;
    }
};

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &handle, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

const char* text(sqlite3_stmt* statement, int column) {
    const char* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return value != nullptr ? value : "";
}

bool equalsIgnoringCase(const char* a, const char* b) {
    return sqlite3_stricmp(a, b) == 0;
}

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

// A side file holding something SQLite would still apply to the database: reading without it
// (immutable) would show an older state.
bool hasJournalContent(const fs::path& file) {
    std::error_code ec;
    for (const char* side : {"-wal", "-journal"}) {
        const auto size = fs::file_size(withSuffix(file, side), ec);
        if (!ec && size > 0) return true;
    }
    return false;
}

// "file:" URI of a path, for opening with URI parameters.
std::string uriOf(const fs::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    std::error_code ec;
    const fs::path absolute = fs::absolute(file, ec);
    for (unsigned char c : (ec ? file : absolute).string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::optional<Value> rowValue(sqlite3_stmt* statement) {
    const int tag = sqlite3_column_int(statement, 1);
    const int storage = sqlite3_column_type(statement, 2);
    if (tag == kInt && storage == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
            return static_cast<int>(value);
    } else if (tag == kFloat &&
               (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
        // SQLite stores a NaN as NULL.
        return storage == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                      : static_cast<float>(sqlite3_column_double(statement, 2));
    } else if (tag == kString && storage == SQLITE_TEXT) {
        return std::string(text(statement, 2), static_cast<std::size_t>(sqlite3_column_bytes(statement, 2)));
    }
    return std::nullopt;
}

struct SchemaEntry {
    std::string type, name, sql;
};

// One read-only look at the file.
class Reader {
  public:
    Reader(const fs::path& file, int busyMs, bool immutable, bool tolerateBadSchema) {
        const std::string name = immutable ? uriOf(file) : file.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        std::string path = name;
        if (immutable) path += "?immutable=1";
        rc_ = sqlite3_open_v2(path.c_str(), &connection_.db, flags, nullptr);
        if (rc_ != SQLITE_OK) {
            if (connection_.db != nullptr) rc_ = sqlite3_extended_errcode(connection_.db);
            error_ = sqlite3_errstr(rc_);
            return;
        }
        configure(connection_.db, busyMs);
        // Lets a schema with an entry SQLite cannot parse still be read for the entries it can.
        if (tolerateBadSchema) sqlite3_db_config(connection_.db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
    }

    int rc() const { return rc_; }
    const std::string& error() const { return error_; }

    bool readSchema(std::vector<SchemaEntry>& entries) {
        Statement s(connection_.db, "SELECT type, name, sql FROM sqlite_schema");
        if (!check(s)) return false;
        int step;
        while ((step = sqlite3_step(s.handle)) == SQLITE_ROW)
            entries.push_back({text(s.handle, 0), text(s.handle, 1), text(s.handle, 2)});
        return finish(step);
    }

    // "ok", or the first problem PRAGMA quick_check reports; empty when the check itself failed.
    std::string quickCheck() {
        Statement s(connection_.db, "PRAGMA quick_check(1)");
        if (!check(s)) return {};
        const int step = sqlite3_step(s.handle);
        if (step == SQLITE_ROW) return text(s.handle, 0);
        finish(step);
        return {};
    }

    // Whether the file's kv can be read without evaluating anything of the file's own: a plain
    // table with stored key, type and value columns.
    bool kvIsReadable(const std::vector<SchemaEntry>& entries) {
        bool plainTable = false;
        for (const SchemaEntry& e : entries) {
            if (!equalsIgnoringCase(e.name.c_str(), "kv")) continue;
            if (e.type != "table" || sqlite3_strnicmp(e.sql.c_str(), "CREATE TABLE", 12) != 0) return false;
            plainTable = true;
        }
        if (!plainTable) return false;
        Statement s(connection_.db, "PRAGMA table_xinfo(kv)");
        if (!check(s)) return false;
        int found = 0;
        int step;
        while ((step = sqlite3_step(s.handle)) == SQLITE_ROW) {
            const char* column = text(s.handle, 1);
            const bool stored = sqlite3_column_int(s.handle, 6) == 0;  // not hidden, not generated
            for (const char* wanted : {"key", "type", "value"})
                if (equalsIgnoringCase(column, wanted)) found += stored ? 1 : 100;
        }
        return finish(step) && found == 3;
    }

    // Adds every row of kv that can be read, in key order or backwards (which reaches the rows
    // past a damaged page of the store's own table). False when the read stopped at an error.
    bool readRows(Values& values, int& skipped, bool backwards) {
        Statement s(connection_.db, backwards ? "SELECT key, type, value FROM kv ORDER BY key DESC"
                                              : "SELECT key, type, value FROM kv");
        if (!check(s)) return false;
        int step;
        while ((step = sqlite3_step(s.handle)) == SQLITE_ROW) {
            std::string key(text(s.handle, 0), static_cast<std::size_t>(sqlite3_column_bytes(s.handle, 0)));
            if (std::optional<Value> value = rowValue(s.handle)) {
                values.insert_or_assign(std::move(key), std::move(*value));
            } else if (!backwards) {
                ++skipped;
            }
        }
        return finish(step);
    }

  private:
    bool check(const Statement& s) {
        if (s.handle != nullptr) return true;
        record();
        return false;
    }
    bool finish(int step) {
        if (step == SQLITE_DONE) return true;
        record();
        return false;
    }
    void record() {
        rc_ = sqlite3_extended_errcode(connection_.db);
        error_ = sqlite3_errmsg(connection_.db);
    }

    Connection connection_;
    int rc_ = SQLITE_OK;
    std::string error_;
};

// The first line of a quick_check verdict that names a problem, short enough for a log line.
std::string firstProblem(const std::string& verdict) {
    std::size_t start = 0;
    std::string line;
    while (start < verdict.size()) {
        const std::size_t end = std::min(verdict.find('\n', start), verdict.size());
        line = verdict.substr(start, end - start);
        if (line.rfind("***", 0) != 0) break;  // "*** in database main ***" names no problem
        start = end + 1;
    }
    return line.size() > 160 ? line.substr(0, 160) + "..." : line;
}

std::string describeForeign(const std::vector<SchemaEntry>& entries) {
    std::string found;
    int listed = 0;
    for (const SchemaEntry& e : entries) {
        if (e.type == "table" && e.name == "kv" && e.sql == kStoredSchema) continue;
        if (listed++ == 3) {
            found += ", ...";
            break;
        }
        if (!found.empty()) found += ", ";
        found += e.type == "table" && e.name == "kv" ? "a kv table of another shape"
                                                     : e.type + " \"" + e.name + "\"";
    }
    return found;
}

// The damaged file again, tolerating a schema it cannot fully parse: every row still readable.
void salvage(const fs::path& file, int busyMs, bool immutable, Contents& contents) {
    Reader reader(file, busyMs, immutable, true);
    std::vector<SchemaEntry> entries;
    if (reader.rc() != SQLITE_OK || !reader.readSchema(entries) || !reader.kvIsReadable(entries)) return;
    if (!reader.readRows(contents.values, contents.skipped, false)) {
        int ignored = 0;
        reader.readRows(contents.values, ignored, true);
    }
}

Contents readOnce(const fs::path& file, int busyMs, bool immutable) {
    Contents contents;
    Reader reader(file, busyMs, immutable, false);
    std::vector<SchemaEntry> entries;
    auto damaged = [&](const std::string& detail) {
        contents.kind = Kind::Damaged;
        contents.detail = detail;
        contents.values.clear();
        contents.skipped = 0;
        salvage(file, busyMs, immutable, contents);
        return contents;
    };
    auto failed = [&] {
        if (isDamage(reader.rc())) return damaged(reader.error());
        contents.kind = Kind::Unreadable;
        contents.detail = reader.error();
        contents.code = reader.rc();
        return contents;
    };
    if (reader.rc() != SQLITE_OK || !reader.readSchema(entries)) return failed();

    const bool ours = entries.empty() || (entries.size() == 1 && entries[0].type == "table" &&
                                          entries[0].name == "kv" && entries[0].sql == kStoredSchema);
    if (ours) {
        const std::string verdict = reader.quickCheck();
        if (verdict.empty()) return failed();
        if (verdict != "ok") return damaged("integrity check: " + firstProblem(verdict));
        if (!entries.empty() && !reader.readRows(contents.values, contents.skipped, false)) return failed();
        contents.kind = Kind::Ours;
        return contents;
    }
    contents.kind = Kind::Foreign;
    contents.detail = describeForeign(entries);
    if (reader.kvIsReadable(entries) && !reader.readRows(contents.values, contents.skipped, false))
        return failed();
    return contents;
}

std::string utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    return stamp;
}

void removeWithJournals(const fs::path& file) {
    std::error_code ec;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(withSuffix(file, side), ec);
}

// The fresh file, complete and synced, under a temporary name.
bool writeFresh(const fs::path& file, const Values& values, std::string& error) {
    removeWithJournals(file);
    Connection c;
    int rc = sqlite3_open_v2(file.c_str(), &c.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        configure(c.db, 0);
        rc = sqlite3_exec(c.db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN", nullptr,
                          nullptr, nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        Statement upsert(c.db, kUpsert);
        rc = upsert.handle != nullptr ? SQLITE_OK : SQLITE_ERROR;
        for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
            bindRow(upsert.handle, it->first, it->second);
            rc = sqlite3_step(upsert.handle) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
            sqlite3_reset(upsert.handle);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(c.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = c.db != nullptr ? sqlite3_errmsg(c.db) : sqlite3_errstr(rc);
        c.close();
        removeWithJournals(file);
        return false;
    }
    c.close();
    return true;
}

}  // namespace

bool isDamage(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void configure(sqlite3* db, int busyMs) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

Contents read(const fs::path& file, int busyMs) {
    Contents contents = readOnce(file, busyMs, false);
    // A read-only connection still needs the shared-memory file of the write-ahead log, which a
    // full disk or a read-only folder cannot provide. When no journal holds anything for the
    // file, the file alone is the whole truth: read it as immutable. Never past a lock: another
    // program may be writing the file at this moment.
    const int primary = contents.code & 0xff;
    const bool noShm = primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY;
    if (contents.kind == Kind::Unreadable && noShm && !hasJournalContent(file)) {
        Contents again = readOnce(file, busyMs, true);
        if (again.kind != Kind::Unreadable) return again;
    }
    return contents;
}

bool replace(const fs::path& file, const Values& values, std::string_view tag, fs::path& aside,
             std::string& error) {
    std::error_code ec;
    const fs::path fresh = withSuffix(file, ".new");
    if (!writeFresh(fresh, values, error)) return false;

    const std::string stamp = std::string(tag) + utcTimestamp();
    aside = withSuffix(file, stamp);
    for (int n = 1; fs::exists(aside, ec) && n < 1000; ++n)
        aside = withSuffix(file, stamp + "-" + std::to_string(n));
    // A second name for the old file, so that `file` names a whole file at every moment; where
    // the file system has no hard links, a rename leaves a short gap instead.
    const bool linked = ::link(file.c_str(), aside.c_str()) == 0;
    if (!linked) {
        fs::rename(file, aside, ec);
        if (ec) {
            error = "cannot set the old file aside: " + ec.message();
            removeWithJournals(fresh);
            aside.clear();
            return false;
        }
    }
    auto undo = [&](const std::string& why) {
        for (const char* side : {"-wal", "-journal"})
            if (fs::exists(withSuffix(aside, side), ec))
                fs::rename(withSuffix(aside, side), withSuffix(file, side), ec);
        if (linked) {
            fs::remove(aside, ec);
        } else {
            fs::rename(aside, file, ec);
        }
        removeWithJournals(fresh);
        aside.clear();
        error = why;
        return false;
    };
    // The old journals go with the old file: left here, SQLite would apply them to the fresh one.
    for (const char* side : {"-wal", "-journal"}) {
        const fs::path from = withSuffix(file, side);
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, withSuffix(aside, side), ec);
        if (ec) return undo("cannot set the old journal aside: " + ec.message());
    }
    fs::remove(withSuffix(file, "-shm"), ec);
    fs::rename(fresh, file, ec);
    if (ec) return undo("cannot put the fresh file in place: " + ec.message());
    syncFolder(file.parent_path());
    return true;
}

void bindRow(sqlite3_stmt* upsert, std::string_view key, const Value& value) {
    sqlite3_bind_text64(upsert, 1, key.data() != nullptr ? key.data() : "", key.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(upsert, 2, kInt);
        sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 2, kFloat);
        sqlite3_bind_double(upsert, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, kString);
        sqlite3_bind_text64(upsert, 3, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine::save_file

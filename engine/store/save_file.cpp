#include "engine/store/save_file.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>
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

    // A look at an image of the file held in memory, never written anywhere; tolerates a bad schema.
    explicit Reader(const std::string& image) {
        rc_ =
            sqlite3_open_v2(":memory:", &connection_.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc_ == SQLITE_OK) {
            auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
            if (bytes == nullptr) {
                rc_ = SQLITE_NOMEM;
            } else {
                std::memcpy(bytes, image.data(), image.size());
                // The buffer is SQLite's from here, freed with the connection (or at once on failure).
                rc_ = sqlite3_deserialize(connection_.db, "main", bytes,
                                          static_cast<sqlite3_int64>(image.size()),
                                          static_cast<sqlite3_int64>(image.size()),
                                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
            }
        }
        if (rc_ != SQLITE_OK) {
            error_ = sqlite3_errstr(rc_);
            return;
        }
        configure(connection_.db, 0);
        sqlite3_db_config(connection_.db, SQLITE_DBCONFIG_WRITABLE_SCHEMA, 1, nullptr);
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

// Every row still readable through a reader that tolerates a schema it cannot fully parse.
void salvageRows(Reader& reader, Values& values, int& skipped) {
    std::vector<SchemaEntry> entries;
    if (reader.rc() != SQLITE_OK || !reader.readSchema(entries) || !reader.kvIsReadable(entries)) return;
    if (!reader.readRows(values, skipped, false)) {
        int ignored = 0;
        reader.readRows(values, ignored, true);
    }
}

// The damaged file again: every row still readable.
void salvage(const fs::path& file, int busyMs, bool immutable, Contents& contents) {
    Reader reader(file, busyMs, immutable, true);
    salvageRows(reader, contents.values, contents.skipped);
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The database's size as its header gives it (page size times page count), or 0 when the header
// holds no count SQLite would trust: it trusts one only when the change counter equals the
// version-valid-for number.
std::uint64_t sizeByHeader(const std::string& head) {
    if (head.size() < 100 || head.compare(0, 16, std::string("SQLite format 3\0", 16)) != 0) return 0;
    const std::uint32_t pageField = bigEndian(head, 16, 2);
    const std::uint64_t pageSize = pageField == 1 ? 65536 : pageField;
    const std::uint32_t pages = bigEndian(head, 28, 4);
    if (pages == 0 || bigEndian(head, 24, 4) != bigEndian(head, 92, 4)) return 0;
    return pageSize * pages;
}

bool sameValue(const Value& a, const Value& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) return std::memcmp(f, &std::get<float>(b), sizeof *f) == 0;
    return a == b;
}

// A padded image of a cut file is read in memory, and memory images are read in rollback mode.
void salvageImage(std::string image, Values& values, int& skipped) {
    if (image.size() >= 100 && image[18] == 2 && image[19] == 2) image[18] = image[19] = 1;
    Reader reader(image);
    salvageRows(reader, values, skipped);
}

// The rows of a file cut short. SQLite reads the bytes past its end as zeros, so a row that lay
// there would read as a wrong value (a level of 0). The file is read twice in memory, the
// missing bytes filled once with 0x00 and once with 0xFF: a row that reads the same both times
// lies wholly in the file. An image never grows past kMaxImage: a header may claim any size.
Contents readCut(const fs::path& file, std::uint64_t size, std::uint64_t fullSize) {
    constexpr std::uint64_t kMaxImage = 16ull << 20;
    Contents contents;
    contents.kind = Kind::Damaged;
    contents.detail = "the file ends after " + std::to_string(size) + " of the " + std::to_string(fullSize) +
                      " bytes its header gives";
    const std::string bytes = readHead(file, static_cast<std::size_t>(std::min(size, kMaxImage)));
    const std::size_t padded =
        static_cast<std::size_t>(std::min(fullSize, std::max<std::uint64_t>(kMaxImage, bytes.size())));
    Values zeros, ones;
    int ignored = 0;
    salvageImage(bytes + std::string(padded - bytes.size(), '\0'), zeros, contents.skipped);
    salvageImage(bytes + std::string(padded - bytes.size(), '\xff'), ones, ignored);
    for (auto& [key, value] : zeros)
        if (auto it = ones.find(key); it != ones.end() && sameValue(it->second, value))
            contents.values.emplace(key, std::move(value));
    return contents;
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
    // With no journal content the file alone is the database, and must be as long as its header
    // says. (Pages in a write-ahead log may legitimately lie past the file's end.)
    if (!hasJournalContent(file)) {
        std::error_code ec;
        const std::uint64_t size = fs::file_size(file, ec);
        const std::uint64_t fullSize = sizeByHeader(readHead(file, 100));
        if (!ec && fullSize > size) return readCut(file, size, fullSize);
    }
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

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

fs::path asideName(const fs::path& file, std::string_view tag) {
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    const std::string base = std::string(tag) + stamp;
    fs::path aside = withSuffix(file, base);
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(aside, ec)) && n < 1000; ++n)
        aside = withSuffix(file, base + "-" + std::to_string(n));
    return aside;
}

std::string readHead(const fs::path& file, std::size_t limit) {
    // Non-blocking: whatever the name turns out to be, the read never waits for a writer.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    std::string bytes(limit, '\0');
    std::size_t got = 0;
    while (got < limit) {
        const ssize_t n = ::read(fd, bytes.data() + got, limit - got);
        if (n > 0) {
            got += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            break;
        }
    }
    ::close(fd);
    bytes.resize(got);
    return bytes;
}

std::string notRegular(const fs::path& file) {
    // Absent, regular, or a name that cannot be looked at (SQLite's open then says why): usable.
    static constexpr std::pair<fs::file_type, const char*> kKinds[] = {
        {fs::file_type::directory, "a folder"},
        {fs::file_type::fifo, "a FIFO"},
        {fs::file_type::socket, "a socket"},
        {fs::file_type::block, "a block device"},
        {fs::file_type::character, "a character device"},
        {fs::file_type::unknown, "not a regular file"}};
    for (const char* side : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = withSuffix(file, side);
        std::error_code ec;
        const fs::file_type type = fs::status(path, ec).type();
        for (const auto& [kind, what] : kKinds)
            if (type == kind) return path.filename().string() + " is " + what;
    }
    return {};
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace engine::save_file

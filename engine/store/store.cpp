#include "engine/store/store.h"

#include <sqlite3.h>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// The type tags of the "type" column; the file format is this one table.
enum TypeTag : int { kInt = 0, kFloat = 1, kString = 2 };

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)";
constexpr const char* kDelete = "DELETE FROM kv WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM kv";
constexpr const char* kSelectAll = "SELECT key, type, value FROM kv";

// What went wrong when opening a file: the file itself cannot be read as a store (move it aside
// and start afresh), or the file cannot be used right now for another reason (keep it, run in memory).
enum class OpenResult { Ok, Damaged, Unusable };

OpenResult classify(int rc) {
    switch (rc & 0xff) {
        case SQLITE_OK:
            return OpenResult::Ok;
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_IOERR:
        case SQLITE_ERROR:  // a table of another shape: not a file of ours
            return OpenResult::Damaged;
        default:  // busy, locked, read-only, full, out of memory, cannot open, ...
            return OpenResult::Unusable;
    }
}

const char* typeName(int tag) {
    switch (tag) {
        case kInt:
            return "an int";
        case kFloat:
            return "a float";
        case kString:
            return "a string";
    }
    return "an unknown type";
}

const char* nonNull(const char* data) {
    return data != nullptr ? data : "";
}

bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string utcTimestamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path result = file;
    result += std::string(suffix);
    return result;
}

// Renames `file` (and its journal files) to "<file>.damaged-<timestamp>[-n]"; returns the new
// name, or an empty path when the rename failed.
std::filesystem::path moveAside(const std::filesystem::path& file, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string stamp = ".damaged-" + utcTimestamp();
    fs::path target = withSuffix(file, stamp);
    for (int n = 1; fs::exists(target, ec) && n < 1000; ++n)
        target = withSuffix(file, stamp + "-" + std::to_string(n));
    fs::rename(file, target, ec);
    if (ec) {
        error = ec.message();
        return {};
    }
    for (const char* journal : {"-wal", "-journal"}) {
        const fs::path side = withSuffix(file, journal);
        if (fs::exists(side, ec)) fs::rename(side, withSuffix(target, journal), ec);
    }
    fs::remove(withSuffix(file, "-shm"), ec);
    return target;
}

}  // namespace

std::unique_ptr<Store> Store::openInMemory() {
    return std::unique_ptr<Store>(new Store());
}

std::unique_ptr<Store> Store::openFile(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::unique_ptr<Store> store(new Store());
    std::error_code ec;
    const fs::path parent = file.parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    if (ec) {
        log::error("store: cannot create the folder ", parent, " for ", file, " (", ec.message(),
                   "); progress is kept in memory only for this run");
        return store;
    }

    std::string error;
    int code = SQLITE_OK;
    if (store->openDatabase(file, error, code)) return store;

    if (classify(code) == OpenResult::Damaged && fs::is_regular_file(file, ec)) {
        std::string moveError;
        const fs::path aside = moveAside(file, moveError);
        if (aside.empty()) {
            log::error("store: save file ", file, " is damaged or unreadable (", error,
                       ") and could not be moved aside (", moveError,
                       "); progress is kept in memory only for this run");
            return store;
        }
        log::warn("store: save file ", file, " is damaged or unreadable (", error, "); moved it to ", aside,
                  " and started a fresh save file from defaults");
        if (store->openDatabase(file, error, code)) return store;
    } else if (code == SQLITE_READONLY && !store->values_.empty()) {
        log::error("store: save file ", file, " is read-only; its ", store->values_.size(),
                   " values are used, but changes are kept in memory only for this run");
        return store;
    }
    log::error("store: cannot use save file ", file, " (", error,
               "); progress is kept in memory only for this run");
    store->values_.clear();
    return store;
}

bool Store::openDatabase(const std::filesystem::path& file, std::string& error, int& errorCode) {
    closeDatabase();
    values_.clear();
    file_ = file;
    auto fail = [&](int rc) {
        errorCode = rc;
        error = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        closeDatabase();
        return false;
    };

    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::error_code ec;
        // A file that exists but cannot be opened is unreadable: treat it like a damaged one.
        if ((rc & 0xff) == SQLITE_CANTOPEN && std::filesystem::is_regular_file(file, ec))
            return fail(SQLITE_NOTADB);
        return fail(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    if (sqlite3_db_readonly(db_, "main") == 1) {
        // Keep what can be read (openFile decides), but never write to it.
        std::string ignored;
        loadValues(ignored);
        auto values = std::move(values_);
        fail(SQLITE_READONLY);
        values_ = std::move(values);
        error = "the file is read-only";
        return false;
    }

    // Reading the journal mode reads the file header: a file that is not a database fails here.
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        wal_ = mode != nullptr && std::strcmp(mode, "wal") == 0;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_OK) return fail(rc);

    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const bool ok = verdict != nullptr && std::strcmp(verdict, "ok") == 0;
        std::string text = nonNull(verdict);
        sqlite3_finalize(statement);
        if (!ok) {
            fail(SQLITE_CORRUPT);
            error = "integrity check: " + text;
            return false;
        }
    } else {
        sqlite3_finalize(statement);
        return fail(rc);
    }

    const char* sync = wal_ ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    rc = sqlite3_exec(db_, sync, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, kDelete, -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v3(db_, kDeleteAll, -1, SQLITE_PREPARE_PERSISTENT, &removeAll_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    if (!loadValues(error)) {
        errorCode = SQLITE_CORRUPT;
        const std::string message = error;
        closeDatabase();
        values_.clear();
        error = message;
        return false;
    }
    writeFailing_ = false;
    log::info("store: opened ", file, " with ", values_.size(), " keys", wal_ ? "" : " (rollback journal)");
    return true;
}

bool Store::loadValues(std::string& error) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        std::string key(nonNull(keyText), static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        const int tag = sqlite3_column_int(statement, 1);
        const int storage = sqlite3_column_type(statement, 2);
        if (tag == kInt && storage == SQLITE_INTEGER) {
            const sqlite3_int64 value = sqlite3_column_int64(statement, 2);
            if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                values_.insert_or_assign(std::move(key), static_cast<int>(value));
                continue;
            }
        } else if (tag == kFloat &&
                   (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER || storage == SQLITE_NULL)) {
            // SQLite stores a NaN as NULL.
            const float value = storage == SQLITE_NULL
                                    ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(statement, 2));
            values_.insert_or_assign(std::move(key), value);
            continue;
        } else if (tag == kString && storage == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
            values_.insert_or_assign(
                std::move(key),
                std::string(nonNull(text), static_cast<std::size_t>(sqlite3_column_bytes(statement, 2))));
            continue;
        }
        log::warn("store: skipping key \"", key, "\" in ", file_,
                  ": its stored value does not match its type");
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db_);
        values_.clear();
        return false;
    }
    return true;
}

void Store::closeDatabase() {
    for (sqlite3_stmt** statement : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
    wal_ = false;
    file_.clear();
}

Store::~Store() {
    save();
    closeDatabase();
}

bool Store::step(sqlite3_stmt* statement, std::string_view what) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // A failure stays recorded until save() has written the whole map again: a later write that
    // succeeds does not bring back the one that failed.
    if (rc == SQLITE_DONE) return true;
    if (!writeFailing_) {
        log::error("store: could not write ", what, " to ", file_, " (", sqlite3_errmsg(db_),
                   "); the value is kept in memory and written again at the next save");
    }
    writeFailing_ = true;
    return false;
}

void Store::put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && !writeFailing_) {
        const Value& old = it->second;
        const bool same =
            old.index() == value.index() &&
            (std::holds_alternative<float>(old) ? sameBits(std::get<float>(old), std::get<float>(value))
                                                : old == value);
        if (same) return;
    }
    if (db_ != nullptr) {
        sqlite3_bind_text64(upsert_, 1, nonNull(key.data()), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(upsert_, 2, kInt);
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(upsert_, 2, kFloat);
            sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(upsert_, 2, kString);
            sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        step(upsert_, std::string("key \"").append(key).append("\""));
    }
    if (it != values_.end()) {
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

const Store::Value* Store::find(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

void Store::warnTypeMismatch(std::string_view key, const char* wanted) const {
    if (mismatchWarned_.find(key) != mismatchWarned_.end()) return;
    mismatchWarned_.emplace(key);
    const Value* value = find(key);
    log::warn("store: key \"", key, "\" holds ",
              typeName(value != nullptr ? static_cast<int>(value->index()) : -1), ", read as ", wanted,
              "; using the default");
}

int Store::getInt(std::string_view key, int defaultValue) const {
    const Value* value = find(key);
    if (value == nullptr) return defaultValue;
    if (const int* i = std::get_if<int>(value)) return *i;
    warnTypeMismatch(key, "an int");
    return defaultValue;
}

float Store::getFloat(std::string_view key, float defaultValue) const {
    const Value* value = find(key);
    if (value == nullptr) return defaultValue;
    if (const float* f = std::get_if<float>(value)) return *f;
    warnTypeMismatch(key, "a float");
    return defaultValue;
}

std::string Store::getString(std::string_view key, std::string_view defaultValue) const {
    const Value* value = find(key);
    if (value == nullptr) return std::string(defaultValue);
    if (const std::string* s = std::get_if<std::string>(value)) return *s;
    warnTypeMismatch(key, "a string");
    return std::string(defaultValue);
}

bool Store::has(std::string_view key) const {
    return find(key) != nullptr;
}

void Store::setInt(std::string_view key, int value) {
    put(key, value);
}
void Store::setFloat(std::string_view key, float value) {
    put(key, value);
}
void Store::setString(std::string_view key, std::string_view value) {
    put(key, std::string(value));
}

void Store::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end() && !writeFailing_) return;
    if (db_ != nullptr) {
        sqlite3_bind_text64(remove_, 1, nonNull(key.data()), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        step(remove_, std::string("the deletion of key \"").append(key).append("\""));
    }
    if (it != values_.end()) values_.erase(it);
}

void Store::deleteAll() {
    if (db_ != nullptr) step(removeAll_, "the deletion of every key");
    values_.clear();
}

void Store::save() {
    if (db_ == nullptr) return;
    if (writeFailing_) {
        // Some write did not reach the file: write the whole map again in one transaction.
        writeFailing_ = false;
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        ok = ok && step(removeAll_, "the store");
        for (auto it = values_.begin(); ok && it != values_.end(); ++it) {
            const std::string& key = it->first;
            sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<T, int>) {
                        sqlite3_bind_int(upsert_, 2, kInt);
                        sqlite3_bind_int(upsert_, 3, v);
                    } else if constexpr (std::is_same_v<T, float>) {
                        sqlite3_bind_int(upsert_, 2, kFloat);
                        sqlite3_bind_double(upsert_, 3, static_cast<double>(v));
                    } else {
                        sqlite3_bind_int(upsert_, 2, kString);
                        sqlite3_bind_text64(upsert_, 3, v.data(), v.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
                    }
                },
                it->second);
            ok = step(upsert_, "the store");
        }
        ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) {
            if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            if (!writeFailing_)
                log::error("store: could not write the store to ", file_, " (", sqlite3_errmsg(db_), ")");
            writeFailing_ = true;
            return;
        }
    }
    if (wal_) {
        // Copies the log into the file and syncs both: durable against power loss from here on.
        const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
        if (rc != SQLITE_OK) log::warn("store: could not checkpoint ", file_, " (", sqlite3_errmsg(db_), ")");
    }
    // Without WAL every commit has already been synced (synchronous=FULL).
}

bool isValidGameName(std::string_view gameName) {
    return !gameName.empty() && gameName != "." && gameName.find('/') == std::string_view::npos &&
           gameName.find('\\') == std::string_view::npos && gameName.find("..") == std::string_view::npos &&
           gameName.find('\0') == std::string_view::npos;
}

std::filesystem::path defaultSaveDirectory(std::string_view gameName) {
    namespace fs = std::filesystem;
    const bool valid = isValidGameName(gameName);
    assert(valid && "the game name must be one plain path component");
    if (!valid) {
        log::error("store: game name \"", gameName, "\" is not a plain folder name; using \"game\"");
        gameName = "game";
    }
    const fs::path name{std::string(gameName)};
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / name;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute()) {
        return fs::path(home) / ".local" / "share" / name;
    }
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path("save") : cwd / "save";
}

}  // namespace engine

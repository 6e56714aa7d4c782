#include "engine/store/fresh_save.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine::save_file {
namespace {

namespace fs = std::filesystem;

void removeWithJournals(const fs::path& file) {
    std::error_code ec;
    for (const char* side : {"", "-wal", "-shm", "-journal"}) fs::remove(withSuffix(file, side), ec);
}

// SQLite's code for a failed file operation, so that callers tell a read-only folder from a
// full disk as they do for SQLite's own failures.
int resultOf(int error) {
    switch (error) {
        case EROFS:
        case EACCES:
        case EPERM:
            return SQLITE_READONLY;
        case ENOSPC:
        case EDQUOT:
            return SQLITE_FULL;
    }
    return SQLITE_IOERR;
}

// The fresh file, complete and synced, under the temporary name `fresh`. The journal mode is
// set before anything is written, so the file never holds a rollback-mode header.
int writeFresh(const fs::path& fresh, const Values& values, std::string& error) {
    removeWithJournals(fresh);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(fresh.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        configure(db, 0);
        rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; BEGIN", nullptr, nullptr,
                          nullptr);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_stmt* upsert = nullptr;
        rc = sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr);
        for (auto it = values.begin(); rc == SQLITE_OK && it != values.end(); ++it) {
            bindRow(upsert, it->first, it->second);
            rc = sqlite3_step(upsert) == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(db);
            sqlite3_reset(upsert);
        }
        sqlite3_finalize(upsert);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db != nullptr) rc = sqlite3_extended_errcode(db);
    }
    // The last connection's close copies the log into the file (synced) and removes it.
    sqlite3_close_v2(db);
    std::error_code ec;
    if (rc == SQLITE_OK && fs::file_size(withSuffix(fresh, "-wal"), ec) > 0 && !ec) {
        error = "the fresh file's log could not be written into it";
        rc = SQLITE_IOERR;
    }
    if (rc != SQLITE_OK) removeWithJournals(fresh);
    return rc;
}

}  // namespace

int create(const fs::path& file, std::string& error) {
    const fs::path fresh = withSuffix(file, ".new");
    if (const int rc = writeFresh(fresh, {}, error); rc != SQLITE_OK) return rc;
    // A link, not a rename, so that a file another program created meanwhile is never replaced;
    // where the file system has no hard links, a rename.
    int rc = SQLITE_OK;
    if (::link(fresh.c_str(), file.c_str()) != 0 && errno != EEXIST &&
        ::rename(fresh.c_str(), file.c_str()) != 0) {
        const int why = errno;
        error = std::string("cannot give the fresh file its name: ") + std::strerror(why);
        rc = resultOf(why);
    }
    removeWithJournals(fresh);
    if (rc == SQLITE_OK) syncFolder(file.parent_path());
    return rc;
}

bool replace(const fs::path& file, const Values& values, std::string_view tag, fs::path& aside,
             std::string& error) {
    std::error_code ec;
    const fs::path fresh = withSuffix(file, ".new");
    if (writeFresh(fresh, values, error) != SQLITE_OK) return false;

    aside = asideName(file, tag);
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

void removeLeftovers(const fs::path& file) {
    removeWithJournals(withSuffix(file, ".new"));
}

}  // namespace engine::save_file

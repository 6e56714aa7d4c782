/*
 * Keeps game progress as typed values in a map that answers every read, and mirrors each change
 * into SQLite through three statements prepared by attach(). Opening runs in a fixed order: lock
 * the folder, settle a leftover journal, read the file, replace it if it is foreign or damaged,
 * and only then connect for writing. A change updates values_ first and then commits alone, joins
 * the open batch, or is noted in dirty_ or clearPending_ for flush(). keeps_ says whether changes
 * are meant for the file at all, while a null db_ with keeps_ set means save() must connect first.
 */
#include "engine/store/store.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/store/durable_writes.h"
#include "engine/store/fresh_save.h"
#include "engine/store/hot_journal.h"
#include "engine/store/save_file.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Opening happens before the first frame: another program's passing lock may be waited for.
constexpr int kOpenBusyMs = 200;
// During play a write waits this long at most for another program's lock, then fails and waits
// for the next save point: a frame never stalls on the save.
constexpr int kWriteBusyMs = 4;

// The cases follow the order of the alternatives in Store::Value, since callers pass
// variant::index(); reordering the variant means reordering these.
const char* typeName(std::size_t index) {
    switch (index) {
        case 0:
            return "an int";
        case 1:
            return "a float";
        case 2:
            return "a string";
    }
    return "an unknown type";
}

// Compares the bytes, not the numbers: a NaN equals an identical NaN, so storing it again is no
// change, while 0.0f and -0.0f differ and the new sign is kept. With == both cases would come out
// the other way.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The file can be read but this process can never write it (as opposed to a lock or a full
// disk, which pass).
bool isReadOnly(int rc) {
    // An extended result code keeps its primary code in the low byte: SQLITE_READONLY_DIRECTORY is
    // 1544, or 8 + 6 * 256, and masks to 8, which is SQLITE_READONLY. Comparing the unmasked code
    // would miss it.
    const int primary = rc & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

std::string keyCount(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " key" : " keys");
}

}  // namespace

// keeps_ stays false, so put() and the deletes stop after changing values_; dirty_ stays empty and
// save() returns at once.
std::unique_ptr<Store> Store::openInMemory() {
    std::unique_ptr<Store> store(new Store());
    store->problem_ = "the store is kept in memory only";
    return store;
}

// The fallback store is handed to the runtime's services, so a later call finds it there instead
// of warning again and starting from empty values.
Store& Store::of(Runtime& runtime) {
    if (Store* s = runtime.services().find<Store>()) return *s;
    log::warn("no save store was set up; progress of this run is kept in memory only");
    return runtime.services().provide(std::shared_ptr<Store>(openInMemory()));
}

Store& Store::get() {
    return of(Runtime::active());
}

// The result is never null, even when the file cannot be used: open() reports failure through
// keeps_ and problem_, not through the return value.
std::unique_ptr<Store> Store::openFile(const std::filesystem::path& file) {
    std::unique_ptr<Store> store(new Store());
    store->open(file);
    return store;
}

// Each early return before keeps_ is set leaves a store that plays from whatever values_ holds and
// writes nothing. Once keeps_ is true, a failed attach() either takes it back, when the file is
// read-only, or leaves db_ null so that changes gather in dirty_ until save() connects.
void Store::open(const fs::path& file) {
    file_ = file;
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    if (ec) {
        problem_ = "the save folder cannot be created";
        log::error("store: cannot create the folder ", folder, " for ", file, " (", ec.message(),
                   "); progress of this run is not kept");
        return;
    }

    // A FIFO would block the first read for good: only regular files are opened.
    if (const std::string what = save_file::notRegular(file); !what.empty()) {
        problem_ = "the save file is not a regular file";
        log::error(
            "store: cannot use save file ", file, " (", what,
            "); it is left as it is, the game plays from defaults and progress of this run is not kept");
        return;
    }

    // The lock is taken before anything in the folder is changed. Removing leftovers, settling the
    // journal and replacing the file all come after the InUse return, so a second copy does none
    // of them to a save that the first is writing.
    std::string lockError;
    const FolderLock::Result lock = folderLock_.acquire(folder, lockError);
    const bool exists = fs::exists(file, ec);
    if (lock == FolderLock::Result::InUse) {
        if (exists) values_ = save_file::read(file, kOpenBusyMs).values;
        problem_ = "the save is in use by another copy of the game";
        log::warn("store: the save folder ", folder,
                  " is in use by another copy of the game; this copy plays on the ", keyCount(values_.size()),
                  " it read and keeps no progress");
        return;
    }
    if (lock == FolderLock::Result::Unsupported)
        log::warn("store: cannot lock the save folder ", folder, " (", lockError,
                  "); a second copy of the game on it would not be noticed");
    // Only a lock that is really held shows that no other copy is at work here; with Unsupported,
    // a leftover could belong to a copy that is still starting.
    if (lock == FolderLock::Result::Held) save_file::removeLeftovers(file);

    // The -wal check matters because in write-ahead mode committed pages can still sit in the log
    // while the main file is empty. Such a file is not removed but goes through the journal and
    // read steps below.
    std::string error;
    // An empty file holds nothing: it is made a whole save like a missing one (attach()).
    if (exists && fs::file_size(file, ec) == 0 && !ec && !fs::exists(save_file::withSuffix(file, "-wal"), ec))
        fs::remove(file, ec);
    if (!fs::exists(file, ec)) {
        // Set before attach(), because a failure that may pass must still leave the store
        // collecting changes for save(); the read-only branch takes it back.
        keeps_ = true;
        const int rc = attach(error);
        if (rc == SQLITE_OK) {
            log::info("store: created ", file);
        } else if (isReadOnly(rc)) {
            keeps_ = false;
            problem_ = "the save file cannot be created";
            log::error("store: cannot create save file ", file, " (", error,
                       "); progress of this run is not kept");
        } else {
            problem_ = "the save file cannot be created now";
            log::error("store: cannot create save file ", file, " now (", error,
                       "); progress is kept in memory and written at the next save point that can");
        }
        return;
    }

    // Before anything reads the file: the write a killed run left unfinished is undone.
    const save_file::JournalOutcome journal = save_file::settleJournal(file, kOpenBusyMs);
    if (journal.fate == save_file::JournalFate::RolledBack) {
        log::info("store: rolled back the unfinished write a stopped run left in ", file);
    } else if (journal.fate == save_file::JournalFate::SetAside) {
        log::warn("store: the journal of save file ", file, " cannot be rolled back (", journal.detail,
                  "); it was moved to ", journal.aside, " and the save is read as it stands");
    }

    save_file::Contents contents = save_file::read(file, kOpenBusyMs);
    // The values are taken whatever kind was found, so that even an Unreadable file lets the game
    // play on the rows read before the failure.
    values_ = std::move(contents.values);
    if (contents.skipped > 0)
        log::warn("store: skipped ", keyCount(static_cast<std::size_t>(contents.skipped)), " of ", file,
                  " whose stored value does not match its type");
    const std::string keys = keyCount(values_.size());

    if (contents.kind == save_file::Kind::Unreadable) {
        problem_ = "the save file cannot be read";
        log::error("store: cannot read save file ", file, " (", contents.detail,
                   "); it is left as it is, the game plays ",
                   values_.empty() ? std::string("from defaults") : "on the " + keys + " it read",
                   " and progress of this run is not kept");
        return;
    }

    // What happened before the file could be opened for writing, for the one line said about it.
    std::string before;
    if (contents.kind != save_file::Kind::Ours) {
        const bool damaged = contents.kind == save_file::Kind::Damaged;
        fs::path aside;
        const char* what = damaged ? " is damaged (" : " holds more than the store's own table (";
        // values_ is the source of the fresh file, so it must already hold the rows that were
        // read. keeps_ is still false here: if the replacement fails, the return below leaves the
        // old file with nothing to be written to it in this run.
        if (!save_file::replace(file, values_, damaged ? ".damaged-" : ".foreign-", aside, error)) {
            problem_ =
                damaged ? "the save file is damaged" : "the save file holds more than the store's table";
            log::error("store: save file ", file, what, contents.detail,
                       ") and no fresh file could be written in its place (", error,
                       "); it is left as it is, the game plays on the ", keys,
                       " it read and progress of this run is not kept");
            return;
        }
        writesCommitted();
        before = log::concat(
            "store: save file ", file, what, contents.detail, "); ",
            values_.empty() ? std::string("nothing of it could be read, so a fresh save file was started")
                            : "its " + keys + " were copied into a fresh save file",
            " and the old file was moved to ", aside);
    }

    keeps_ = true;
    const int rc = attach(error);
    if (rc == SQLITE_OK) {
        if (before.empty()) {
            log::info("store: opened ", file, " with ", keys);
        } else {
            log::warn(before);
        }
        return;
    }
    if (!before.empty()) before += "; but ";
    if (isReadOnly(rc)) {
        keeps_ = false;
        problem_ = "the save file is read-only";
        log::warn(before.empty() ? "store: " : before, "save file ", file, " is read-only (", error,
                  "); the game plays on its ", keys, " and progress of this run will not be kept");
    } else {
        problem_ = "the save file cannot be written now";
        log::warn(before.empty() ? "store: " : before, "save file ", file, " cannot be written now (", error,
                  "); the game plays on its ", keys,
                  " and writes its progress at the next save point that can");
    }
}

// Connects to file_ and prepares the statements, returning SQLITE_OK or the code of the first step
// that failed, since each later step runs only while rc is SQLITE_OK. On failure everything is
// released and db_ is null again, so save() can call it anew. It does not touch values_, keeps_ or
// problem_; those are the caller's to set.
int Store::attach(std::string& error) {
    std::error_code ec;
    // A save is never made in place: it takes its name whole, in the write-ahead log already.
    if (!fs::exists(file_, ec)) {
        if (const int rc = save_file::create(file_, error); rc != SQLITE_OK) return rc;
        writesCommitted();
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        save_file::configure(db_, kOpenBusyMs);
        // SQLite may open a write-protected file read-only and still return SQLITE_OK for a
        // read-write request. Without this check the store would look connected and fail at its
        // first write.
        if (sqlite3_db_readonly(db_, "main") == 1) rc = SQLITE_READONLY;
    }
    if (rc == SQLITE_OK) {
        // WAL: a commit appends to one file and syncs it once. A save still in rollback mode (a
        // tool's, an old one) is switched here; a kill inside the switch leaves a journal that the
        // next start rolls back. A lock held by another program can keep the file in its rollback
        // journal for this run; writes then wait for it to end.
        rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED) rc = SQLITE_OK;
    }
    // FULL: a commit returns only once it is on the disk, in either journal mode.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, save_file::kSchema, nullptr, nullptr, nullptr);
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {save_file::kUpsert, &upsert_}, {save_file::kDelete, &remove_}, {save_file::kDeleteAll, &removeAll_}};
    for (const auto& [sql, statement] : statements)
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
    // The message is copied into error before detach(), because it belongs to the connection. When
    // rc was set by hand, as for a read-only file, the connection itself may record no error, and
    // the text for rc is used instead.
    if (rc != SQLITE_OK) {
        error =
            db_ != nullptr && sqlite3_errcode(db_) != SQLITE_OK ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        detach();
        return rc;
    }
    // Lowered only at the end, so that the steps above still get the longer wait.
    sqlite3_busy_timeout(db_, kWriteBusyMs);
    return SQLITE_OK;
}

// Works from any half-finished attach(): finalizing a null statement does nothing, and
// sqlite3_open_v2 can leave a handle that needs closing even when it fails. The pointers are reset
// so that a second call is harmless and writingNow() turns false.
void Store::detach() {
    for (sqlite3_stmt** statement : {&upsert_, &remove_, &removeAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// The last chance for held-back changes, so save() comes before the connection is closed.
// folderLock_ is a member and is destroyed after this body, which keeps the folder locked until
// the file is closed.
Store::~Store() {
    assert(batchDepth_ == 0 && "a Store::Batch outlives its store");
    save();
    if (unwrittenChanges() > 0)
        log::error("store: ", unwrittenChanges(), " changes could not be written to ", file_, " (", problem_,
                   ") and are lost");
    detach();
}

namespace {
// Resetting ends the statement, so it holds no lock and can be bound again; clearing the bindings
// keeps one row's values out of the next. Success is SQLITE_DONE because none of the three
// statements returns rows.
bool run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}
}  // namespace

// Steps a statement the caller has already bound. On false, the caller must record its own change
// in dirty_ or clearPending_, since batchFailed() only carries over the batch's earlier ones.
// fellBehind() goes first because it logs the connection's error message, which the ROLLBACK in
// batchFailed() would overwrite.
bool Store::write(sqlite3_stmt* statement, std::string_view what) {
    if (run(statement)) return true;
    fellBehind(what);
    if (batchOpen_) batchFailed();
    return false;
}

// Inside a batch nothing is committed yet, so the key is only remembered in case the transaction
// fails, and writesCommitted() waits for endBatch().
void Store::wrote(std::string_view key) {
    if (batchOpen_)
        batchKeys_.emplace(key);
    else
        writesCommitted();
}

Store::Batch::Batch(Store& store) : store_(store) {
    store_.beginBatch();
}
Store::Batch::~Batch() {
    store_.endBatch();
}

// The depth is counted before any early return, so that endBatch() always has a matching step to
// undo. Only the outermost batch opens a transaction, and not while changes are held back: those
// must reach the file before newer ones.
void Store::beginBatch() {
    if (batchDepth_++ > 0 || !keeps_ || !writingNow()) return;
    // Without the transaction (a lock right now) each write goes alone and, failing, waits.
    batchOpen_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Store::endBatch() {
    assert(batchDepth_ > 0);
    // batchOpen_ is also false when no transaction was started or when a write inside the batch
    // failed; its changes have then been committed singly or held back, and there is nothing to
    // commit.
    if (--batchDepth_ > 0 || !batchOpen_) return;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        batchOpen_ = false;
        batchKeys_.clear();
        batchClear_ = false;
        writesCommitted();
        return;
    }
    fellBehind("a group of changes");
    batchFailed();
}

// The batch's transaction is gone: what it wrote waits for the next save point instead.
void Store::batchFailed() {
    // SQLite rolls back by itself after some errors, such as a full disk, and a second ROLLBACK
    // would then fail. Autocommit being off shows that the transaction is still open, as after a
    // COMMIT that met a lock.
    if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    batchOpen_ = false;
    dirty_.merge(batchKeys_);
    batchKeys_.clear();
    // Example: a batch sets a, deletes everything, then sets b, and its commit fails. batchKeys_
    // holds only b and batchClear_ is true, so dirty_ gets b and clearPending_ is set; flush()
    // then empties the table and writes b.
    clearPending_ = clearPending_ || batchClear_;
    batchClear_ = false;
}

void Store::fellBehind(std::string_view what) {
    problem_ = "some changes could not be written yet";
    log::error("store: could not write ", what, " to ", file_, " (", sqlite3_errmsg(db_),
               "); it and the next changes are kept in memory and written at the next save point");
}

// The map is changed first and the row is bound from the stored value, so memory is right whether
// or not the write succeeds. dirty_ takes only the key, because flush() looks up the value current
// at that time: three sets of one key while behind cost one row.
void Store::put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        const Value& old = it->second;
        const bool same =
            old.index() == value.index() &&
            (std::holds_alternative<float>(old) ? sameBits(std::get<float>(old), std::get<float>(value))
                                                : old == value);
        if (same) return;
        it->second = std::move(value);
    } else {
        it = values_.emplace(std::string(key), std::move(value)).first;
    }
    if (!keeps_) return;
    if (writingNow()) {
        save_file::bindRow(upsert_, key, it->second);
        if (write(upsert_, std::string("key \"").append(key).append("\""))) return wrote(key);
    }
    dirty_.emplace(key);
}

// A missing key returns early and costs no transaction. A held-back deletion is a key in dirty_
// that values_ no longer has.
void Store::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    if (!keeps_) return;
    if (writingNow()) {
        // An empty string_view may carry a null pointer, which SQLite would bind as NULL; key =
        // NULL matches no row, so the row with the empty key would stay.
        sqlite3_bind_text64(remove_, 1, key.data() != nullptr ? key.data() : "", key.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
        if (write(remove_, std::string("the deletion of key \"").append(key).append("\""))) return wrote(key);
    }
    dirty_.emplace(key);
}

void Store::deleteAll() {
    values_.clear();
    if (!keeps_) return;
    if (writingNow() && write(removeAll_, "the deletion of every key")) {
        // The deletion supersedes what the batch wrote before it, so only later keys need
        // remembering. batchClear_ is set only inside a batch; otherwise the deletion is already
        // committed.
        batchKeys_.clear();
        batchClear_ = batchOpen_;
        if (!batchOpen_) writesCommitted();
        return;
    }
    // Emptying the table covers every change held back before it, including those batchFailed()
    // has just moved here. Keys set afterwards enter dirty_ again and are written after the clear.
    dirty_.clear();
    clearPending_ = true;
}

// Harmless inside a batch: while its transaction is open nothing is held back, so this returns
// before flush() could start a second one.
void Store::save() {
    if (!keeps_ || unwrittenChanges() == 0) return;
    if (db_ == nullptr) {
        std::string error;
        if (attach(error) != SQLITE_OK) return;  // still cannot: said once at start
        log::info("store: ", file_, " can be written again");
    }
    flush();
}

// Writes the held-back changes in one transaction, needs an open db_, and forgets them only after
// COMMIT succeeds. It calls run() and not write(), so a retry that fails again neither logs again
// nor touches the batch state.
bool Store::flush() {
    bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The clear must run before the keys: dirty_ holds only changes made after it, and the other
    // order would delete them from the table.
    if (ok && clearPending_) ok = run(removeAll_);
    for (auto key = dirty_.begin(); ok && key != dirty_.end(); ++key) {
        if (auto it = values_.find(*key); it != values_.end()) {
            save_file::bindRow(upsert_, *key, it->second);
            ok = run(upsert_);
        } else {
            sqlite3_bind_text64(remove_, 1, key->data(), key->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            ok = run(remove_);
        }
    }
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        if (sqlite3_get_autocommit(db_) == 0) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;  // the changes stay held back; the line was said when the first one failed
    }
    // Logged before the two resets below, which would bring the count to 0.
    log::info("store: wrote the ", unwrittenChanges(), " changes held back to ", file_);
    dirty_.clear();
    clearPending_ = false;
    problem_.clear();
    writesCommitted();
    return true;
}

const Store::Value* Store::find(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() ? &it->second : nullptr;
}

// Warns once per key for the life of the store, whatever types are asked for later, so a read made
// every frame does not flood the log. The set is mutable because the getters are const.
void Store::warnTypeMismatch(std::string_view key, const char* wanted) const {
    if (mismatchWarned_.find(key) != mismatchWarned_.end()) return;
    mismatchWarned_.emplace(key);
    const Value* value = find(key);
    log::warn("store: key \"", key, "\" holds ", value != nullptr ? typeName(value->index()) : "nothing",
              ", read as ", wanted, "; using the default");
}

// A missing key gives the default silently; a value of another type gives it with a warning. Types
// are not converted in any getter: after setInt("volume", 1), getFloat("volume", 0.5f) returns
// 0.5.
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

}  // namespace engine

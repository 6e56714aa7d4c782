// The rollback journal that a stopped write leaves beside a save file ("<file>-journal"), settled
// before anything reads the save. Internal to engine/store.
//
// A write in rollback mode (a save a tool left so, and the switch of such a file to the
// write-ahead log) first copies the pages it changes into the journal; a kill before the commit
// leaves that "hot" journal, and the file may hold half of the write. Only a writable connection
// can put the old pages back: a read-only one fails on it ("attempt to write a readonly
// database") for as long as the journal is there.
//
// SQLite applies a hot journal by trusting its header: it cuts or grows the file to the page
// count written there, with the page size written there. A journal with garbage behind a valid
// header would so destroy the save it claims to restore. It is rolled back only when its header
// and first page record are those of a write to this file; anything else is set aside, the save
// is read as it stands, and its own checks decide whether it is damaged.
#pragma once

#include <filesystem>
#include <string>

namespace engine::save_file {

enum class JournalFate {
    None,        // no hot journal beside the file
    RolledBack,  // a writable connection put the file back as it was before the stopped write
    SetAside,    // it could not be a record of a write to this file: moved to `aside`
    Left,        // it could not be rolled back now (read-only, locked, I/O error): still there
};

struct JournalOutcome {
    JournalFate fate = JournalFate::None;
    std::filesystem::path aside;  // SetAside: "<file>-journal.damaged-<UTC time>[-n]"
    std::string detail;           // SetAside and Left: why, in a few words, for the log line
};

// Settles the hot journal of `file`, an existing regular file, waiting at most `busyMs` for
// another program's lock. The caller holds the save folder's lock (engine/store/folder_lock.h).
JournalOutcome settleJournal(const std::filesystem::path& file, int busyMs);

}  // namespace engine::save_file

// Putting a fresh save file in place, below engine::Store: for a first start, and in place of a
// damaged or foreign save. Internal to engine/store.
//
// A fresh file is written whole under a temporary name ("<file>.new"), in its final form (the
// store's table, every value, the write-ahead log as its journal mode, synced), and only then
// takes the save's name. Nothing is ever done to a file under the save's name that a kill could
// leave half-done: a file switched to the write-ahead log where it lies goes through a rollback
// journal, and a kill inside that switch leaves a journal that only a writable open can undo.
// A kill at any moment leaves either no save (or the old one) or the complete fresh one, and at
// most a stale "<file>.new", which the next fresh file replaces.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/store/save_file.h"

namespace engine::save_file {

// Creates `file`, which does not exist yet, as an empty save. Returns SQLITE_OK, or SQLite's
// result code of the failure (a read-only folder: SQLITE_CANTOPEN or SQLITE_READONLY, a full
// disk: SQLITE_FULL) with `error` saying why; on failure nothing is left under `file`. Should
// another program create `file` meanwhile, its file is kept and SQLITE_OK returned.
int create(const std::filesystem::path& file, std::string& error);

// Writes `values` into a fresh save file that takes the place of `file`; the old file, with its
// journal files, is kept as "<file><tag><UTC timestamp>[-n]" (returned in `aside`). `file` is
// never missing, empty or half-written: on any failure the old file stays where it was and
// `error` says why.
bool replace(const std::filesystem::path& file, const Values& values, std::string_view tag,
             std::filesystem::path& aside, std::string& error);

// Removes what a fresh file's writing that was stopped left beside `file`. Only the holder of the
// save folder's lock may: another copy of the game may be writing one.
void removeLeftovers(const std::filesystem::path& file);

}  // namespace engine::save_file

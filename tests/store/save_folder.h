// Fixtures for the store's fault tests: a save folder per test that a test can fill to the last
// byte or make read-only, raw SQLite access to write the files a damaged or hostile save holds,
// and locks held by another program.
//
// Where the test process may mount file systems (root), the folder is a small tmpfs of its
// own in a private mount namespace (it vanishes with the process): full means no free block,
// read-only means a read-only mount, as on a real device. Elsewhere it is a plain folder, full
// means a file size limit of 0 (RLIMIT_FSIZE: no file can grow, as when the disk is full) and
// read-only means permissions.
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace store_test {

namespace fs = std::filesystem;

class SaveFolder {
  public:
    // A plain folder on the disk even where a tmpfs could be mounted.
    enum Medium { Fitting, OnDisk };
    explicit SaveFolder(Medium medium = Fitting);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path file() const { return path_ / "progress.db"; }
    bool isTmpfs() const { return tmpfs_; }

    // No file in the folder can grow until unfill().
    void fill();
    void unfill();
    // Nothing in the folder can be written until makeWritable(); false where this process
    // cannot do it (root on a plain folder: permissions do not stop root).
    bool makeReadOnly();
    void makeWritable();

  private:
    fs::path path_;
    bool tmpfs_ = false;
    bool limited_ = false;
    bool readOnly_ = false;
};

// A raw connection to a save file, as another program (or a hostile save's author) has.
class RawDb {
  public:
    explicit RawDb(const fs::path& file);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;
    // Runs SQL; fails the test on an error. Returns the result code.
    int exec(const std::string& sql);
    // The first column of the first row, as text ("" when none).
    std::string text(const std::string& sql);
    void close();

  private:
    sqlite3* db_ = nullptr;
};

// The bytes of a file, and a file made of bytes.
std::string readAll(const fs::path& file);
void writeAll(const fs::path& file, const std::string& bytes);
// Overwrites the header of the leaf page of the database that holds `needle`; false when none does.
bool damageLeafHolding(const fs::path& file, const std::string& needle);
// Overwrites the first bytes of the first page on the file's free list.
bool damageFreeList(const fs::path& file);

// Deterministic non-database bytes.
std::string garbage(std::size_t size);

}  // namespace store_test

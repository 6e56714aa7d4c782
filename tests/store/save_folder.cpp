/*
 * Gives each fault test a folder of its own, ways to make that folder full or read-only, and
 * helpers that damage a SQLite file at chosen pages. The first SaveFolder that asks decides for
 * the whole process whether mounting works; the mode then chosen per folder, tmpfs or plain,
 * steers how it is filled, locked and cleaned up. The damage helpers read the whole file into
 * memory, locate a page from the page size in the database header, overwrite its start and write
 * everything back. They go around SQLite and take no locks, so they belong before the store opens
 * the file.
 */
#include "save_folder.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace store_test {
namespace {

// Mounts made by this process stay in a namespace of its own, so none outlives a crashed test.
bool canMount() {
    // The static runs the probe once, because unshare changes the process for good. Marking the
    // tree private keeps later mounts from spreading to the parent namespace.
    static const bool can = [] {
        if (::geteuid() != 0) return false;
        if (::unshare(CLONE_NEWNS) != 0) return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return can;
}

std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    // Each byte goes through unsigned char first: a signed 0xff would widen to 0xffffffff and
    // swamp the other bytes.
    return (std::uint32_t(static_cast<unsigned char>(bytes[at])) << 24) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 1])) << 16) |
           (std::uint32_t(static_cast<unsigned char>(bytes[at + 2])) << 8) |
           std::uint32_t(static_cast<unsigned char>(bytes[at + 3]));
}

std::size_t pageSize(const std::string& bytes) {
    // Callers check for at least 100 bytes, the size of the database header. Bytes 0x10 0x00 give
    // 4096; 65536 does not fit in two bytes, so the format stores it as 1.
    const std::size_t size = (std::size_t(static_cast<unsigned char>(bytes[16])) << 8) |
                             std::size_t(static_cast<unsigned char>(bytes[17]));
    return size == 1 ? 65536 : size;
}

void damagePage(std::string& bytes, std::size_t page, std::size_t size) {
    // SQLite numbers pages from 1, so page 3 of 4096-byte pages starts at offset 8192.
    for (std::size_t i = 0; i < 8; ++i) bytes[(page - 1) * size + i] = '\xff';
}

}  // namespace

SaveFolder::SaveFolder(Medium medium) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterized tests have slashes in their names, such as "Store/SaveFault". Left in, they
    // would nest folders and the destructor's parent_path() would no longer be the per-process
    // folder.
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / ("store_faults_" + std::to_string(::getpid())) / name;
    fs::remove_all(path_);
    fs::create_directories(path_);
    tmpfs_ = medium == Fitting && canMount() &&
             ::mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=1m,mode=0755") == 0;
}

SaveFolder::~SaveFolder() {
    unfill();
    makeWritable();
    // A detached unmount succeeds even while a descriptor in the folder is still open.
    if (tmpfs_) ::umount2(path_.c_str(), MNT_DETACH);
    std::error_code ec;
    // This removes the per-process folder above path_, so two SaveFolders must not be alive at
    // once.
    fs::remove_all(path_.parent_path(), ec);
}

void SaveFolder::fill() {
    if (tmpfs_) {
        std::FILE* filler = std::fopen((path_ / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'f');
        // Flushing after each block makes a full disk show up here rather than stay hidden in the
        // stdio buffer.
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() &&
               std::fflush(filler) == 0) {
        }
        std::fclose(filler);
        // The last partial block too, byte by byte.
        std::FILE* tail = std::fopen((path_ / "filler-tail").c_str(), "wb");
        if (tail != nullptr) {
            while (std::fputc('f', tail) != EOF && std::fflush(tail) == 0) {
            }
            std::fclose(tail);
        }
        return;
    }
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit drops; the hard one stays, so unfill() can raise it again without
    // privileges. The limit holds for the whole process, not just this folder.
    limit.rlim_cur = 0;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    limited_ = true;
}

void SaveFolder::unfill() {
    std::error_code ec;
    fs::remove(path_ / "filler", ec);
    fs::remove(path_ / "filler-tail", ec);
    if (limited_) {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        limited_ = false;
    }
}

bool SaveFolder::makeReadOnly() {
    if (tmpfs_) {
        readOnly_ = ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
        return readOnly_;
    }
    if (::geteuid() == 0) return false;
    for (const auto& entry : fs::directory_iterator(path_))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_exec);
    readOnly_ = true;
    return true;
}

void SaveFolder::makeWritable() {
    if (!readOnly_) return;
    readOnly_ = false;
    if (tmpfs_) {
        ::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT, nullptr);
        return;
    }
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, ec);
    for (const auto& entry : fs::directory_iterator(path_))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, ec);
}

RawDb::RawDb(const fs::path& file) {
    EXPECT_EQ(sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
              SQLITE_OK);
    // With no busy timeout, a statement that meets a lock fails at once instead of waiting.
    sqlite3_busy_timeout(db_, 0);
}

RawDb::~RawDb() {
    close();
}

void RawDb::close() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    // Clearing the handle lets the destructor run after an explicit close().
    db_ = nullptr;
}

int RawDb::exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(rc, SQLITE_OK) << sql << ": " << (message != nullptr ? message : "");
    sqlite3_free(message);
    return rc;
}

std::string RawDb::text(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        // A NULL stays "", as does a failed statement or no row; group_concat over no matching
        // rows takes this path.
        if (value != nullptr) result = reinterpret_cast<const char*>(value);
    }
    sqlite3_finalize(statement);
    return result;
}

std::string readAll(const fs::path& file) {
    // A missing file reads as "", which lets a test read a journal that may not exist.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool damageLeafHolding(const fs::path& file, const std::string& needle) {
    std::string bytes = readAll(file);
    if (bytes.size() < 100) return false;
    const std::size_t size = pageSize(bytes);
    // Interior pages hold copies of some keys too: only a leaf (index 0x0a, table 0x0d) will do.
    for (std::size_t at = bytes.find(needle); at != std::string::npos; at = bytes.find(needle, at + 1)) {
        // With 4096-byte pages, a match at offset 9000 lies in page 9000 / 4096 + 1 = 3.
        const std::size_t page = at / size + 1;
        // On page 1 the b-tree header follows the 100-byte file header; on other pages it comes
        // first.
        const char type = bytes[(page - 1) * size + (page == 1 ? 100 : 0)];
        if (type != 0x0a && type != 0x0d) continue;
        damagePage(bytes, page, size);
        writeAll(file, bytes);
        return true;
    }
    return false;
}

bool damageFreeList(const fs::path& file) {
    std::string bytes = readAll(file);
    if (bytes.size() < 100) return false;
    // Offset 32 of the header holds the number of the first free-list trunk page, 0 when the list
    // is empty.
    const std::uint32_t trunk = bigEndian(bytes, 32);
    if (trunk == 0) return false;
    damagePage(bytes, trunk, pageSize(bytes));
    writeAll(file, bytes);
    return true;
}

std::string garbage(std::size_t size) {
    std::string bytes(size, '\0');
    unsigned state = 12345;
    for (char& c : bytes) {
        state = state * 1103515245u + 12345u;
        // The fixed seed repeats the same bytes on every run. Bits 16 to 23 are used because the
        // low bits of such a generator cycle quickly.
        c = static_cast<char>(state >> 16);
    }
    return bytes;
}

}  // namespace store_test

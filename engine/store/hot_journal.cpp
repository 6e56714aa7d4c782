#include "engine/store/hot_journal.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/store/save_file.h"

namespace engine::save_file {
namespace {

namespace fs = std::filesystem;

// The rollback journal's format: a header of one sector (magic, record count, checksum seed,
// the file's page count before the write, sector size, page size), then records of a page
// number, the page as it was and a checksum.
constexpr unsigned char kMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
constexpr std::uint32_t kNoSyncCount = 0xffffffff;  // the count of a journal written without syncs
constexpr std::size_t kMaxSector = 65536;
constexpr std::size_t kMaxPage = 65536;

std::uint32_t bigEndian(const std::string& bytes, std::size_t at, int width = 4) {
    std::uint32_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

bool powerOfTwoIn(std::uint32_t value, std::uint32_t low, std::uint32_t high) {
    return value >= low && value <= high && (value & (value - 1)) == 0;
}

// SQLite's checksum of a journal record: the seed plus every 200th byte of the page, from the end.
std::uint32_t recordChecksum(std::uint32_t seed, const std::string& journal, std::size_t page,
                             std::uint32_t pageSize) {
    std::uint32_t sum = seed;
    for (std::int64_t i = static_cast<std::int64_t>(pageSize) - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(journal[page + static_cast<std::size_t>(i)]);
    return sum;
}

// Why `journal` (its first bytes) cannot be a record of a write to the database whose first
// bytes are `head` and whose size is `fileSize`; empty when it can. A real journal of a stopped
// write is one of: its header alone with no record counted yet (the write had not touched the
// file: the page count is the file's own), or records counted, the first of which checks out
// (the write may have changed and grown the file; the records restore what it changed).
std::string whyNotItsJournal(const std::string& journal, std::uint64_t journalSize, const std::string& head,
                             std::uint64_t fileSize) {
    if (journal.size() < 28 || std::memcmp(journal.data(), kMagic, sizeof kMagic) != 0)
        return "no journal header";
    const std::uint32_t count = bigEndian(journal, 8);
    const std::uint32_t seed = bigEndian(journal, 12);
    const std::uint32_t pagesBefore = bigEndian(journal, 16);
    const std::uint32_t sector = bigEndian(journal, 20);
    const std::uint32_t pageSize = bigEndian(journal, 24);
    if (!powerOfTwoIn(sector, 32, kMaxSector) || !powerOfTwoIn(pageSize, 512, kMaxPage))
        return "its header gives no valid sector and page size";
    if (head.size() >= 100) {
        const std::uint32_t field = bigEndian(head, 16, 2);
        if ((field == 1 ? 65536u : field) != pageSize) return "its page size is not the file's";
    }
    const std::uint64_t pagesNow = (fileSize + pageSize - 1) / pageSize;
    const std::uint64_t fit = journalSize > sector ? (journalSize - sector) / (pageSize + 8) : 0;
    const std::uint64_t records = count == kNoSyncCount ? fit : std::min<std::uint64_t>(count, fit);
    const std::size_t first = sector;
    if (records == 0 || journal.size() < first + pageSize + 8) {
        // Nothing to restore: a rollback only gives the file its old page count. A write to an
        // empty file (page count 0) started it; a good save (changed more than once) is never cut.
        const bool untouched = pagesBefore == pagesNow;
        const bool wasEmpty = pagesBefore == 0 && (head.size() < 100 || bigEndian(head, 24) <= 1);
        return untouched || wasEmpty ? std::string()
                                     : "it would cut the file to " + std::to_string(pagesBefore) +
                                           " pages with nothing to restore";
    }
    const std::uint32_t page = bigEndian(journal, first);
    if (page == 0 ||
        bigEndian(journal, first + 4 + pageSize) != recordChecksum(seed, journal, first + 4, pageSize))
        return "its first page record does not check out";
    if (pagesBefore > pagesNow + records) return "its page count is past what the file and its records hold";
    return {};
}

// True when the journal's first byte is not zero: a journal whose header is zeroed is not hot.
bool journalPresent(const fs::path& journal, std::uint64_t& size) {
    std::error_code ec;
    size = fs::file_size(journal, ec);
    if (ec || size == 0) return false;
    const std::string first = readHead(journal, 1);
    return !first.empty() && first[0] != 0;
}

}  // namespace

JournalOutcome settleJournal(const fs::path& file, int busyMs) {
    const fs::path journal = withSuffix(file, "-journal");
    std::uint64_t journalSize = 0;
    if (!journalPresent(journal, journalSize)) return {};

    JournalOutcome outcome;
    outcome.fate = JournalFate::Left;
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK || sqlite3_db_readonly(db, "main") == 1) {
        outcome.detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (rc == SQLITE_OK) outcome.detail = "the file cannot be written";
        sqlite3_close_v2(db);
        return outcome;
    }
    configure(db, busyMs);
    // Another program in the middle of a write holds the reserved lock: the journal is its own,
    // alive, and none of this connection's business.
    sqlite3_file* handle = nullptr;
    int reserved = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &handle) == SQLITE_OK &&
        handle != nullptr && handle->pMethods != nullptr)
        handle->pMethods->xCheckReservedLock(handle, &reserved);
    if (reserved != 0) {
        outcome.detail = "another program is writing the file";
        sqlite3_close_v2(db);
        return outcome;
    }

    std::error_code ec;
    const std::string why = whyNotItsJournal(readHead(journal, kMaxSector + kMaxPage + 8), journalSize,
                                             readHead(file, 100), fs::file_size(file, ec));
    if (!why.empty()) {
        sqlite3_close_v2(db);
        outcome.aside = asideName(journal, ".damaged-");
        fs::rename(journal, outcome.aside, ec);
        if (ec) {
            outcome.detail = why + "; it cannot be set aside: " + ec.message();
            outcome.aside.clear();
            return outcome;
        }
        syncFolder(file.parent_path());
        outcome.fate = JournalFate::SetAside;
        outcome.detail = why;
        return outcome;
    }
    // The first read takes a shared lock, and SQLite rolls a hot journal back before it.
    const int read = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    outcome.detail = read == SQLITE_OK ? "it is still there" : sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    if (!journalPresent(journal, journalSize)) outcome.fate = JournalFate::RolledBack;
    return outcome;
}

}  // namespace engine::save_file

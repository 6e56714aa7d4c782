// An exclusive lock on the save folder, held for the life of the object: the one copy of the
// game that holds it writes the save; any other copy started on the same folder sees it as in
// use. The lock is the kernel's (flock on the folder itself): it needs no file of its own,
// works in a read-only folder, and a copy that dies, even by SIGKILL, releases it at once.
// Two locks on one folder conflict within one process too.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class FolderLock {
  public:
    enum class Result { Held, InUse, Unsupported };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock without waiting. Unsupported (the folder cannot be opened, or its file
    // system has no such locks) sets `error`.
    Result acquire(const std::filesystem::path& folder, std::string& error);
    bool held() const { return fd_ >= 0; }
    void release();

  private:
    int fd_ = -1;
};

}  // namespace engine

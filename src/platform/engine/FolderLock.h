#pragma once

#include <string>

namespace engine {

// An advisory lock (flock) on a folder, held from construction to destruction, so that
// processes sharing the folder take turns at reading and replacing the files in it. The
// kernel drops the lock when the holder dies, however it dies.
//
// Waits up to about two seconds for another holder; after that, or when the folder cannot
// be opened, held() is false and the caller goes on unlocked.
class FolderLock {
public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool held() const { return held_; }

private:
    int fd_ = -1;
    bool held_ = false;
};

}  // namespace engine

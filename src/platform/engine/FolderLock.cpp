/*
 * Takes an exclusive flock on the folder by trying without blocking and sleeping in between, which
 * bounds the wait, and gives it back by closing the descriptor.
 */
#include "platform/engine/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace engine {

namespace {
constexpr int kAttempts = 400;
constexpr std::chrono::milliseconds kPause{5};
}  // namespace

FolderLock::FolderLock(const std::string& folder) {
    // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, and the lock
    // with it.
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        return;
    }
    for (int attempt = 0; attempt < kAttempts && !held_; ++attempt) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
        } else if (errno == EWOULDBLOCK) {
            std::this_thread::sleep_for(kPause);
        } else if (errno != EINTR) {
            // An interrupted call is tried again at once; other errors would not pass by waiting.
            break;
        }
    }
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        // Closing the last descriptor of the open folder releases the lock.
        ::close(fd_);
    }
}

}  // namespace engine

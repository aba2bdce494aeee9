/*
 * Finds files through an ordered list of search folders, and reads or writes them whole. A
 * replacing write fills a temporary file beside the target, syncs it and renames it over the
 * target, so readers see either the old content or the new. Temporary names follow a fixed
 * pattern, by which removeStaleTemporaries() recognises what an interrupted write left behind.
 */
#include "platform/engine/FileUtils.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace engine {

namespace {

// Lets folder and name be joined directly, and makes "res" and "res/" compare equal. An empty path
// stays empty, since a slash would turn it into the root.
std::string asFolder(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + '/';
}

bool writeAll(int fd, std::string_view data) {
    std::size_t written = 0;
    while (written < data.size()) {
        // write() may accept only part of the data, so each pass continues after the bytes already
        // taken. An interrupted call is simply repeated.
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            if (n == 0) {
                // A write of zero bytes sets no errno, so one is supplied for the caller's
                // message.
                errno = EIO;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// Closes fd whatever happens; true when everything, the close included, succeeded. On
// failure errno holds the first cause.
bool writeAndClose(int fd, std::string_view data, bool sync) {
    bool ok = writeAll(fd, data) && (!sync || ::fsync(fd) == 0);
    const int firstErrno = errno;
    if (::close(fd) != 0) {
        ok = false;
    } else if (!ok) {
        // Even a successful close() may change errno, so the write's own error is put back.
        errno = firstErrno;
    }
    return ok;
}

constexpr std::string_view kTemporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A new file named path + infix + six letters, created with `mode` less the umask.
int createTemporary(const std::string& path, mode_t mode, std::string& temp) {
    static thread_local std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
    std::uniform_int_distribution<std::size_t> letter(0, kTemporaryLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + FileUtils::kTemporaryInfix;
        for (int i = 0; i < 6; ++i) {
            temp += kTemporaryLetters[letter(random)];
        }
        // O_EXCL refuses a name that exists, so another file is never opened by accident. Only
        // that clash is worth new letters; other errors are returned at once.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    // All 100 names were taken; errno is still EEXIST.
    return -1;
}

bool isTemporaryTail(std::string_view tail) {
    return tail.size() == 6 && tail.find_first_not_of(kTemporaryLetters) == std::string_view::npos;
}

}  // namespace

std::unique_ptr<FileUtils> FileUtils::instance_;

// Created on first use. After destroyInstance() the next call builds a new object, and pointers
// obtained earlier are no longer valid.
FileUtils* FileUtils::getInstance() {
    if (!instance_) {
        instance_ = std::make_unique<FileUtils>();
    }
    return instance_.get();
}

void FileUtils::destroyInstance() {
    instance_.reset();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) {
        addSearchPath(p);
    }
}

// Keeps each folder listed once. Adding a known folder at the back changes nothing, while adding
// it at the front moves it: [a/, b/] with b in front becomes [b/, a/].
void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (path.empty()) {
        return;
    }
    const std::string folder = asFolder(path);
    const auto listed = std::find(searchPaths_.begin(), searchPaths_.end(), folder);
    if (listed != searchPaths_.end()) {
        if (!front) {
            return;
        }
        searchPaths_.erase(listed);
    }
    if (front) {
        searchPaths_.insert(searchPaths_.begin(), folder);
    } else {
        searchPaths_.push_back(folder);
    }
}

// The first folder holding the file wins, so list order is priority. Without search paths a
// relative name is resolved against the working directory. An empty result means not found.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (isAbsolutePath(name) || searchPaths_.empty()) {
        return fileExists(name) ? name : std::string();
    }
    for (const auto& folder : searchPaths_) {
        std::string candidate = folder + name;
        if (fileExists(candidate)) {
            return candidate;
        }
    }
    return {};
}

// The exact name is tried in all folders before the extension is added.
std::string FileUtils::fullPathForFontName(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty() && !name.empty()) {
        path = fullPathForFilename(name + ".ttf");
    }
    return path;
}

bool FileUtils::fileExists(const std::string& path) const {
    std::error_code ec;
    // The error_code overload makes an unreadable path count as absent instead of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool FileUtils::isDirectory(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

// Keeps the slash so a name can be appended: "a/b.txt" gives "a/", "/b.txt" gives "/", and "b.txt"
// gives an empty string.
std::string FileUtils::directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::unusedPath(const std::string& base) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string path = base;
    // symlink_status() does not follow links, so a dangling link also counts as taken. If "out"
    // and "out-1" exist, the result is "out-2".
    for (int n = 1; fs::exists(fs::symlink_status(path, ec)); ++n) {
        path = base + "-" + std::to_string(n);
    }
    return path;
}

bool FileUtils::replaceFile(const std::string& path, std::string_view bytes, std::string& error,
                            unsigned mode) {
    std::string temp;
    const int fd = createTemporary(path, static_cast<mode_t>(mode), temp);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must be synced before the rename, or a crash could leave the final name on
    // incomplete content. Sharing a folder keeps both names on one file system, as rename()
    // requires.
    if (!writeAndClose(fd, bytes, true) || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    const std::string folder = directoryOf(path);
    // Syncing the folder makes the rename itself durable. The new content is already in place, so
    // a failure here is not reported.
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool FileUtils::writeOutputFile(const std::string& path, std::string_view bytes, std::string& error) {
    struct stat info {};
    // Renaming over a device or pipe would put a regular file in its place, so those are written
    // directly and without a sync. A directory goes to replaceFile() too, where the rename fails
    // and supplies the error.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) {
        return replaceFile(path, bytes, error);
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 || !writeAndClose(fd, bytes, false)) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

void FileUtils::removeStaleTemporaries(const std::string& path) {
    const std::string folder = directoryOf(path);
    const std::string prefix = path.substr(folder.size()) + kTemporaryInfix;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        // The prefix test must come first: substr() throws when it starts past the end, and a name
        // with the prefix is long enough.
        if (name.substr(0, prefix.size()) != prefix || !isTemporaryTail(name.substr(prefix.size()))) {
            continue;
        }
        const std::string stale = folder + std::string(name);
        struct stat info {};
        // lstat() does not follow links, so a link or folder with a matching name is left alone.
        if (::lstat(stale.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(stale.c_str());
        }
    }
    ::closedir(dir);
}

std::optional<std::string> FileUtils::getContents(const std::string& path, std::size_t maxBytes) const {
    if (!fileExists(path)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string content;
    // Asks for one byte beyond the limit to detect larger files without reading them whole. With a
    // limit of 10, a 10-byte file is returned, while an 11-byte one fills the buffer and is
    // refused.
    content.resize(maxBytes + 1);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    // A short file sets the eof and fail bits, which is normal here; only bad() means a read
    // error.
    if (in.bad()) {
        return std::nullopt;
    }
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (content.size() > maxBytes) {
        return std::nullopt;
    }
    return content;
}

void FileUtils::reportOnce(const std::string& line) {
    // The switch is tested first, so a line suppressed while reporting is off is not recorded and
    // can still be printed later.
    if (reportsMissing_ && reported_.insert(line).second) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string FileUtils::notFoundLine(const std::string& kind, const std::string& name,
                                    const std::string& consequence) {
    // Absolute names bypass the search folders, so the message does not mention them.
    const char* where = isAbsolutePath(name) ? " not found; " : " not found in the resource folders; ";
    return kind + " \"" + name + "\"" + where + consequence;
}

}  // namespace engine

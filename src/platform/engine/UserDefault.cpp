#include "platform/engine/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string_view>

#include "platform/engine/FileUtils.h"

namespace engine {

namespace {

constexpr std::size_t kMaxFileSize = 1 << 20;

bool isTypeName(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < 'a' || c > 'z') {
            return false;
        }
    }
    return true;
}

bool isPrintable(std::string_view s) {
    for (char c : s) {
        if (c < 0x20 || c > 0x7e) {
            return false;
        }
    }
    return true;
}

std::optional<int> parseInt(std::string_view s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end || s.empty()) {
        return std::nullopt;
    }
    return value;
}

enum class ReadResult { Absent, Unreadable, Read };

// At most kMaxFileSize + 1 bytes of a regular file. Opening does not wait (a FIFO would
// block until a writer came), and anything but a regular file counts as unreadable.
ReadResult readCapped(const std::string& path, std::string& content) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // No file can be there when the folder is missing, is a file or has too long a name;
        // saving will say why.
        const bool none = errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG;
        return none ? ReadResult::Absent : ReadResult::Unreadable;
    }
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    content.resize(kMaxFileSize + 1);
    std::size_t size = 0;
    while (ok && size < content.size()) {
        const ssize_t n = ::read(fd, content.data() + size, content.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    content.resize(ok ? size : 0);
    return ok ? ReadResult::Read : ReadResult::Unreadable;
}

bool writeAll(int fd, const std::string& data) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::unique_ptr<UserDefault> UserDefault::instance_;

UserDefault::UserDefault(const std::string& directory) {
    setDirectory(directory);
}

UserDefault* UserDefault::getInstance() {
    if (!instance_) {
        instance_ = std::make_unique<UserDefault>();
    }
    return instance_.get();
}

void UserDefault::destroyInstance() {
    instance_.reset();
}

void UserDefault::setDirectory(const std::string& directory) {
    directory_ = directory;
    entries_.clear();
    warnedUnwritable_ = false;
    load();
}

std::string UserDefault::filePath() const {
    if (directory_.empty()) {
        return {};
    }
    return (std::filesystem::path(directory_) / kFileName).string();
}

bool UserDefault::isValidKey(const std::string& key) {
    if (key.empty()) {
        return false;
    }
    for (char c : key) {
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) {
            return false;
        }
    }
    return true;
}

void UserDefault::load() {
    const std::string path = filePath();
    if (path.empty()) {
        return;
    }
    std::string content;
    switch (readCapped(path, content)) {
        case ReadResult::Absent:
            return;  // first run: the defaults apply
        case ReadResult::Unreadable:
            setAsideCorruptFile();
            return;
        case ReadResult::Read:
            break;
    }

    std::map<std::string, Entry> parsed;
    // Every line we write ends in a newline: a last line without one was cut short.
    bool ok = content.size() <= kMaxFileSize && (content.empty() || content.back() == '\n');
    std::string_view rest(content);
    while (ok && !rest.empty()) {
        const std::size_t eol = rest.find('\n');
        std::string_view line = rest.substr(0, eol);
        rest = eol == std::string_view::npos ? std::string_view() : rest.substr(eol + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            ok = isPrintable(line);
            continue;
        }
        const std::size_t eq = line.find('=');
        const std::size_t colon = eq == std::string_view::npos ? eq : line.find(':', eq + 1);
        if (colon == std::string_view::npos) {
            ok = false;
            break;
        }
        const std::string key(line.substr(0, eq));
        const std::string_view type = line.substr(eq + 1, colon - eq - 1);
        const std::string_view value = line.substr(colon + 1);
        ok = isValidKey(key) && isTypeName(type) && isPrintable(value);
        if (ok) {
            parsed[key] = Entry{std::string(type), std::string(value)};
        }
    }
    if (ok) {
        entries_ = std::move(parsed);
    } else {
        setAsideCorruptFile();
    }
}

void UserDefault::setAsideCorruptFile() {
    namespace fs = std::filesystem;
    const std::string path = filePath();
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    const std::string aside = FileUtils::unusedPath(path + ".corrupt-" + std::to_string(seconds));
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        std::fprintf(stderr,
                     "Settings file %s cannot be read and cannot be moved aside (%s); using defaults\n",
                     path.c_str(), ec.message().c_str());
    } else {
        std::fprintf(stderr, "Settings file %s cannot be read; kept as %s, using defaults\n", path.c_str(),
                     aside.c_str());
    }
}

const UserDefault::Entry* UserDefault::find(const std::string& key, const char* type) const {
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.type != type) {
        return nullptr;
    }
    return &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Entry* e = find(key, "bool");
    if (e == nullptr) {
        return defaultValue;
    }
    if (e->value == "true") {
        return true;
    }
    if (e->value == "false") {
        return false;
    }
    return defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    if (isValidKey(key)) {
        entries_[key] = Entry{"bool", value ? "true" : "false"};
    }
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Entry* e = find(key, "int");
    if (e == nullptr) {
        return defaultValue;
    }
    return parseInt(e->value).value_or(defaultValue);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    if (isValidKey(key)) {
        entries_[key] = Entry{"int", std::to_string(value)};
    }
}

std::string UserDefault::serialized() const {
    std::string out;
    for (const auto& [key, entry] : entries_) {
        out += key;
        out += '=';
        out += entry.type;
        out += ':';
        out += entry.value;
        out += '\n';
    }
    return out;
}

bool UserDefault::flush() {
    const std::string path = filePath();
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);

    std::string temp = path + ".tmp-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    bool ok = fd >= 0;
    int savedErrno = ok ? 0 : errno;
    if (ok) {
        ok = writeAll(fd, serialized()) && ::fsync(fd) == 0;
        savedErrno = ok ? 0 : errno;
        ok = (::close(fd) == 0) && ok;
        if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
            savedErrno = errno;
            ok = false;
        }
        if (!ok) {
            ::unlink(temp.c_str());
        }
    }
    if (ok) {
        // Make the rename itself durable.
        const int dirFd = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
        return true;
    }
    if (!warnedUnwritable_) {
        warnedUnwritable_ = true;
        std::fprintf(stderr, "Settings cannot be saved to %s (%s); the game goes on without saving them\n",
                     path.c_str(), std::strerror(savedErrno));
    }
    return false;
}

}  // namespace engine

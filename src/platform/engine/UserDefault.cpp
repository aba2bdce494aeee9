/*
 * Keeps typed settings in memory as a SettingsDocument and moves them to and from one file in
 * directory_. setDirectory empties the store and loads the file; the getters and setters then work
 * on document_ alone, and set records in changed_ the keys whose entry differs from what was held.
 * flush reads the file again, lays those keys over it and replaces it. Each key in changed_ is
 * also in document_, a rule flush relies on when it dereferences the entry. With no directory,
 * filePath is empty, and both load and flush stop there.
 */
#include "platform/engine/UserDefault.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/FileUtils.h"
#include "platform/engine/FolderLock.h"

namespace engine {

namespace {

constexpr std::size_t kMaxFileSize = 1 << 20;
constexpr std::size_t kListedLines = 10;
// For the player alone, as the settings always were.
constexpr unsigned kFileMode = 0600;

// Takes the whole text or nothing: "12" gives 12, while "12x" stops short of the end, and an empty
// text or a number outside the range of int sets ec.
std::optional<int> parseInt(std::string_view s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end || s.empty()) {
        return std::nullopt;
    }
    return value;
}

// "line 4", "lines 2, 5 and 9", "lines 1, 2, ... 10 and 7 more".
std::string lineList(const std::vector<int>& lines) {
    std::string out = lines.size() == 1 ? "line " : "lines ";
    const std::size_t listed = std::min(lines.size(), kListedLines);
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) {
            // The "and" belongs before the last of all lines, not the last listed one: with 17
            // lines the loop ends at the tenth with commas only, and the tail adds " and 7 more".
            out += i + 1 == lines.size() ? " and " : ", ";
        }
        out += std::to_string(lines[i]);
    }
    if (lines.size() > listed) {
        out += " and " + std::to_string(lines.size() - listed) + " more";
    }
    return out;
}

enum class ReadResult { Absent, Unreadable, Read };

// A regular file of at most kMaxFileSize bytes. Opening does not wait (a FIFO would block
// until a writer came); anything else, or a larger file, counts as unreadable.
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
    // One byte more than the cap lets the loop tell a file of exactly 1048576 bytes, which is
    // accepted, from a larger one, without reading the rest.
    content.resize(kMaxFileSize + 1);
    std::size_t size = 0;
    while (ok && size < content.size()) {
        const ssize_t n = ::read(fd, content.data() + size, content.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // Zero is the end of the file and keeps ok; a negative count is a read error, and the
            // bytes read so far are dropped below.
            ok = n == 0;
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    ok = ok && size <= kMaxFileSize;
    content.resize(ok ? size : 0);
    return ok ? ReadResult::Read : ReadResult::Unreadable;
}

// The file as it is now; empty when there is none or it cannot be trusted.
SettingsDocument documentOnDisk(const std::string& path) {
    std::string content;
    if (readCapped(path, content) != ReadResult::Read) {
        return {};
    }
    return SettingsDocument::parse(content).document;
}

}  // namespace

std::unique_ptr<UserDefault> UserDefault::instance_;

UserDefault::UserDefault(const std::string& directory) {
    setDirectory(directory);
}

// Creates the store on first use, and again after destroyInstance, then without a folder or
// values. instance_ keeps ownership, so the returned pointer dangles once destroyInstance has run.
UserDefault* UserDefault::getInstance() {
    if (!instance_) {
        instance_ = std::make_unique<UserDefault>();
    }
    return instance_.get();
}

// Does not flush: changes not saved before this call are lost.
void UserDefault::destroyInstance() {
    instance_.reset();
}

void UserDefault::setDirectory(const std::string& directory) {
    directory_ = directory;
    document_ = SettingsDocument();
    changed_.clear();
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
    return SettingsDocument::isValidKey(key);
}

void UserDefault::load() {
    const std::string path = filePath();
    if (path.empty()) {
        return;
    }
    // Under the lock, a temporary is never one that another game is writing just now.
    const FolderLock lock(directory_);
    FileUtils::removeStaleTemporaries(path);
    std::string content;
    switch (readCapped(path, content)) {
        case ReadResult::Absent:
            return;  // first run: the defaults apply
        case ReadResult::Unreadable:
            setAsideUnreadableFile();
            return;
        case ReadResult::Read:
            break;
    }
    SettingsDocument::Parsed parsed = SettingsDocument::parse(content);
    if (!parsed.skippedLines.empty()) {
        // Runs while the folder lock is still held, since it writes to the settings file as well.
        keepCopyAndRewrite(content, parsed);
    }
    document_ = std::move(parsed.document);
}

// The time keeps copies from different moments apart; unusedPath settles the case of a name
// already taken, as with two copies within one second.
std::string UserDefault::asidePath() const {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return FileUtils::unusedPath(filePath() + ".corrupt-" + std::to_string(seconds));
}

// Renaming does not need to read the content, so it can work on a file that readCapped refused.
// document_ is still empty at this point, so the defaults apply whether or not the rename
// succeeds.
void UserDefault::setAsideUnreadableFile() {
    const std::string path = filePath();
    const std::string aside = asidePath();
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) {
        std::fprintf(stderr,
                     "Settings file %s cannot be read and cannot be moved aside (%s); using defaults\n",
                     path.c_str(), ec.message().c_str());
    } else {
        std::fprintf(stderr, "Settings file %s cannot be read; kept as %s, using defaults\n", path.c_str(),
                     aside.c_str());
    }
}

void UserDefault::keepCopyAndRewrite(const std::string& content, const SettingsDocument::Parsed& parsed) {
    const std::string path = filePath();
    const std::string skipped = lineList(parsed.skippedLines);
    const std::string aside = asidePath();
    std::string error;
    // The copy comes first: if it cannot be written, the settings file is left as it is here,
    // because rewriting it would destroy the skipped lines.
    if (!FileUtils::replaceFile(aside, content, error, kFileMode)) {
        std::fprintf(stderr, "Settings file %s: %s skipped (not KEY=type:value); no copy kept (%s)\n",
                     path.c_str(), skipped.c_str(), error.c_str());
        return;
    }
    FileUtils::replaceFile(path, parsed.document.serialized(), error, kFileMode);
    std::fprintf(stderr,
                 "Settings file %s: %s skipped (not KEY=type:value); the file as it was is kept as %s\n",
                 path.c_str(), skipped.c_str(), aside.c_str());
}

// An entry of another type counts as missing, so a caller asking for an int never sees the text of
// a bool.
const UserDefault::Entry* UserDefault::find(const std::string& key, const char* type) const {
    const Entry* e = document_.find(key);
    return e == nullptr || e->type != type ? nullptr : e;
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
    set(key, Entry{"bool", value ? "true" : "false"});
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Entry* e = find(key, "int");
    if (e == nullptr) {
        return defaultValue;
    }
    return parseInt(e->value).value_or(defaultValue);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Entry{"int", std::to_string(value)});
}

void UserDefault::set(const std::string& key, const Entry& entry) {
    if (!isValidKey(key)) {
        return;
    }
    const Entry* current = document_.find(key);
    // Setting the value already held does not mark the key. Otherwise flush would write this
    // store's old value over one that another game saved in the meantime.
    if (current == nullptr || !(*current == entry)) {
        document_.set(key, entry);
        changed_.insert(key);
    }
}

bool UserDefault::flush() {
    const std::string path = filePath();
    if (path.empty()) {
        return false;
    }
    std::error_code ec;
    // ec is not examined: if the folder cannot be made, the replacement below fails and is
    // reported there.
    std::filesystem::create_directories(directory_, ec);

    std::string error;
    bool saved = false;
    {
        const FolderLock lock(directory_);
        // Example: this store loaded A=int:1 and B=int:1 and set A to 2, while another game saved
        // B as 5. merged starts with A at 1 and B at 5, and ends with A at 2 and B at 5.
        SettingsDocument merged = documentOnDisk(path);
        for (const std::string& key : changed_) {
            merged.set(key, *document_.find(key));
        }
        saved = FileUtils::replaceFile(path, merged.serialized(), error, kFileMode);
        if (saved) {
            // Taking over merged makes other games' saved values visible here too. On failure
            // document_ and changed_ stay as they are, so the next flush tries the same keys
            // again.
            document_ = std::move(merged);
            changed_.clear();
        }
    }
    if (!saved && !warnedUnwritable_) {
        warnedUnwritable_ = true;
        std::fprintf(stderr, "Settings cannot be saved to %s (%s); the game goes on without saving them\n",
                     path.c_str(), error.c_str());
    }
    return saved;
}

}  // namespace engine

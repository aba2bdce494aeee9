#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Finds asset files by bare name along an ordered list of search folders.
//
// Names are asset names chosen by the game, not user input: they are joined to each
// folder as given. An absolute name is used as it is. With no search folders a relative
// name is tried against the working directory.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // Folders are kept with a trailing '/'; empty entries and repeats are dropped. Adding a
    // listed folder at the front moves it there.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The first regular file named so along the search folders; empty when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    // A TrueType font by file name or by face name: tries name, then name + ".ttf".
    std::string fullPathForFontName(const std::string& name) const;

    bool fileExists(const std::string& path) const;
    bool isDirectory(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path);
    // The folder part of a path, with a trailing '/'; empty for a bare name.
    static std::string directoryOf(const std::string& path);
    // `base` when nothing (not even a dangling link) is there, else the first free
    // "base-1", "base-2", ...: where a file is kept aside without overwriting an older copy.
    static std::string unusedPath(const std::string& base);

    // What a file being replaced is written to first: its path, kTemporaryInfix and six
    // random letters or digits.
    static constexpr const char* kTemporaryInfix = ".tmp-";
    // Writes `bytes` to a temporary file beside `path`, then renames it over `path` once
    // every write, the fsync and the close succeeded, and makes the rename durable. The new
    // file has `mode` less the umask. On any failure the old file is untouched, the temporary
    // is removed, and `error` says why.
    static bool replaceFile(const std::string& path, std::string_view bytes, std::string& error,
                            unsigned mode = 0666);
    // As replaceFile, except that an existing path that is neither a regular file nor a
    // folder (a device, a FIFO: something that cannot be renamed over) is written in place,
    // every write checked.
    static bool writeOutputFile(const std::string& path, std::string_view bytes, std::string& error);
    // Removes the temporaries of `path` that a replaceFile cut short (by a kill) left behind:
    // regular files named path + kTemporaryInfix + six letters or digits.
    static void removeStaleTemporaries(const std::string& path);

    // The whole file, or nothing when it cannot be read or is larger than maxBytes.
    std::optional<std::string> getContents(const std::string& path, std::size_t maxBytes) const;

    // Writes one line about a resource that cannot be used to stderr, unless this object
    // wrote the same line before: a missing file is named once, however often it is asked for.
    void reportOnce(const std::string& line);
    // Off for runs that draw nothing (headless simulations): missing files go unreported.
    void setReportsMissing(bool on) { reportsMissing_ = on; }
    bool reportsMissing() const { return reportsMissing_; }
    // The line for a name found along no search folder: `Picture "arrows.png" not found in
    // the resource folders; <consequence>` (an absolute name is just "not found").
    static std::string notFoundLine(const std::string& kind, const std::string& name,
                                    const std::string& consequence);

private:
    std::vector<std::string> searchPaths_;
    std::set<std::string> reported_;
    bool reportsMissing_ = true;

    static std::unique_ptr<FileUtils> instance_;
};

}  // namespace engine

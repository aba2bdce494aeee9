#include "platform/engine/FileUtils.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace engine {

namespace {

std::string asFolder(const std::string& path) {
    if (path.empty() || path.back() == '/') {
        return path;
    }
    return path + '/';
}

}  // namespace

std::unique_ptr<FileUtils> FileUtils::instance_;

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

std::string FileUtils::fullPathForFontName(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty() && !name.empty()) {
        path = fullPathForFilename(name + ".ttf");
    }
    return path;
}

bool FileUtils::fileExists(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool FileUtils::isDirectory(const std::string& path) const {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

bool FileUtils::isAbsolutePath(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string FileUtils::directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::unusedPath(const std::string& base) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string path = base;
    for (int n = 1; fs::exists(fs::symlink_status(path, ec)); ++n) {
        path = base + "-" + std::to_string(n);
    }
    return path;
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
    content.resize(maxBytes + 1);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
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
    if (reportsMissing_ && reported_.insert(line).second) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

std::string FileUtils::notFoundLine(const std::string& kind, const std::string& name,
                                    const std::string& consequence) {
    const char* where = isAbsolutePath(name) ? " not found; " : " not found in the resource folders; ";
    return kind + " \"" + name + "\"" + where + consequence;
}

}  // namespace engine

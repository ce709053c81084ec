/*
 * Resolves names to paths that exist on disk, reads the files found, and works out default folders
 * from the program's location and the environment. The single instance holds the asset root, the
 * search paths and the writable path; the setters replace these without touching the disk, and the
 * next lookup uses the new ones. Both readers go through fullPathForFilename(), so a name that
 * resolves to nothing gives an error result and a missing-asset record. The static helpers work on
 * path text or the file system and use none of that state.
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/MissingAssets.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* kAssetFolder = "assets";
// Installed, the program lives in PREFIX/bin and its assets in PREFIX/share/orvanta.
constexpr const char* kInstalledAssetFolder = "../share/orvanta";
// A folder is the game's asset folder when it holds this.
constexpr const char* kAssetMarker = "Common";
constexpr const char* kDataFolder = "orvanta";

// The error_code overload makes a failing query (a missing parent, no permission) come back as
// false instead of throwing.
bool isRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// Follows the /proc link to the running binary, so the result does not depend on the working
// directory. Where the link cannot be read, "." makes the default paths relative to that directory
// instead.
std::string programDirectory() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return ".";
    }
    return program.parent_path().string();
}

std::string defaultWritablePath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules ignore a relative data home.
    if (dataHome && FileUtils::isAbsolutePath(dataHome)) {
        return FileUtils::joinPath(dataHome, kDataFolder);
    }
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset: joinPath("", ".local/share") would give a path relative to
    // the working directory.
    if (home && *home) {
        return FileUtils::joinPath(FileUtils::joinPath(home, ".local/share"), kDataFolder);
    }
    return FileUtils::joinPath(".", kDataFolder);
}

// Beside an installed program first, then the build's layout (assets/ beside the program).
std::string defaultAssetRoot() {
    const std::string program = programDirectory();
    std::error_code error;
    const fs::path installed = fs::path(program) / kInstalledAssetFolder;
    // For a program in /usr/bin this tests /usr/bin/../share/orvanta/Common, and the root returned
    // is the tidied /usr/share/orvanta. Without the marker folder the build's layout is taken,
    // unchecked.
    if (fs::is_directory(installed / kAssetMarker, error)) {
        return installed.lexically_normal().string();
    }
    return FileUtils::joinPath(program, kAssetFolder);
}

// Reads the whole file into any byte container.
template <class Container> std::string readInto(const std::string& path, Container& out) {
    // An empty return means success, so each failure must return some text. The callers clear
    // `out` on failure, since part of the file may already be in it.
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::strerror(errno);
    }
    out.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    if (stream.bad()) {
        return "read failed";
    }
    return {};
}

} // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

FileUtils::FileUtils() : m_assetRoot(defaultAssetRoot()) {}

void FileUtils::setAssetRoot(const std::string& directory) {
    m_assetRoot = directory;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    m_searchPaths = paths;
}

bool FileUtils::isContentName(const std::string& name) {
    if (name.empty() || isAbsolutePath(name) || name.find('\0') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // The test is <= so that the part after a closing separator is looked at too: "a/" has size 2,
    // and its last, empty part starts at 2.
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) {
            end = name.size();
        }
        // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool FileUtils::isWithin(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) {
        return false;
    }
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and tidies the rest, so a file
    // not created yet can be tested as well.
    const fs::path inner = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error) {
        return false;
    }
    const fs::path outer = fs::weakly_canonical(fs::absolute(folder, error), error);
    if (error) {
        return false;
    }
    // Compares part by part rather than as text: "/data/maps2" is not inside "/data/maps",
    // although the string begins the same.
    auto [outerEnd, innerAt] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    // A trailing separator leaves an empty last part on the folder.
    return outerEnd == outer.end() || (std::next(outerEnd) == outer.end() && outerEnd->empty());
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (isAbsolutePath(name)) {
        return isRegularFile(name) ? name : std::string();
    }
    // The bare asset root is a fallback for an empty list only. Once search paths are set, files
    // directly under the root are found only if an entry leads there.
    if (m_searchPaths.empty()) {
        std::string candidate = joinPath(m_assetRoot, name);
        return isRegularFile(candidate) ? candidate : std::string();
    }
    for (const std::string& searchPath : m_searchPaths) {
        std::string folder = isAbsolutePath(searchPath) ? searchPath : joinPath(m_assetRoot, searchPath);
        std::string candidate = joinPath(folder, name);
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

FileUtils::TextResult FileUtils::getStringFromFile(const std::string& name) const {
    TextResult result;
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        // Only a failed lookup is recorded as missing; a file that is found but cannot be read
        // just returns its error.
        MissingAssets::record("file", name);
        result.error = name + ": not found";
        return result;
    }
    std::string error = readInto(path, result.text);
    if (!error.empty()) {
        result.text.clear();
        result.error = name + ": cannot be read (" + error + ")";
    }
    return result;
}

FileUtils::DataResult FileUtils::getDataFromFile(const std::string& name) const {
    DataResult result;
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        MissingAssets::record("file", name);
        result.error = name + ": not found";
        return result;
    }
    std::string error = readInto(path, result.bytes);
    if (!error.empty()) {
        result.bytes.clear();
        result.error = name + ": cannot be read (" + error + ")";
    }
    return result;
}

void FileUtils::setWritablePath(const std::string& directory) {
    m_writablePath = directory;
}

std::string FileUtils::getWritablePath() const {
    // The default is worked out on each call and not stored, so it follows the environment until a
    // path is set.
    return m_writablePath.empty() ? defaultWritablePath() : m_writablePath;
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // The outcome of the creation is not looked at; what counts is that a folder is there now,
    // whoever made it.
    return fs::is_directory(path, error);
}

std::string FileUtils::joinPath(const std::string& directory, const std::string& name) {
    if (directory.empty()) {
        return name;
    }
    // Leading slashes of the name are dropped, so "a/" and "/b" give "a/b". An empty name still
    // leaves the separator: "a" and "" give "a/".
    size_t start = name.find_first_not_of('/');
    std::string tail = start == std::string::npos ? std::string() : name.substr(start);
    if (directory.back() == '/') {
        return directory + tail;
    }
    return directory + "/" + tail;
}

} // namespace engine

/*
 * Works out the full path for a new screenshot without writing the image itself. pathForNow drives
 * the rest: readUserDirs supplies the text of the user's folder settings, picturesFolder picks a
 * folder from it, and fileName adds a time stamp, plus a number while its callback reports the
 * name as taken. No state is kept between calls, but the chosen folder may be created on disk on
 * the way.
 */
#include "hosts/desktop/ScreenshotFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

constexpr const char* kPicturesKey = "XDG_PICTURES_DIR=";
constexpr const char* kHomeVariable = "$HOME";
constexpr int kMaxTries = 1000;

} // namespace

// Each usable line overwrites `folder`, so the last one wins. With home "/home/u", the line
// XDG_PICTURES_DIR="$HOME/Pictures" gives /home/u/Pictures. A line without both quotes is skipped
// and leaves an earlier result standing.
std::string ScreenshotFile::picturesFolder(const std::string& userDirs, const std::string& home) {
    std::istringstream in(userDirs);
    std::string folder;
    for (std::string line; std::getline(in, line);) {
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos ||
            line.compare(start, std::char_traits<char>::length(kPicturesKey), kPicturesKey) != 0) {
            continue;
        }
        std::string value = line.substr(start + std::char_traits<char>::length(kPicturesKey));
        while (!value.empty() && (value.back() == ' ' || value.back() == '\r')) {
            value.pop_back();
        }
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
            continue;
        }
        value = value.substr(1, value.size() - 2);
        if (value.rfind(kHomeVariable, 0) == 0) {
            if (home.empty()) {
                continue;
            }
            value = home + value.substr(std::char_traits<char>::length(kHomeVariable));
        }
        folder = value;
    }
    // lexically_normal keeps a trailing slash, so the folder is compared with home both with and
    // without one.
    if (folder.empty() || folder.front() != '/' ||
        fs::path(folder).lexically_normal() == fs::path(home + "/").lexically_normal() ||
        fs::path(folder).lexically_normal() == fs::path(home).lexically_normal()) {
        return {};
    }
    return folder;
}

std::string ScreenshotFile::readUserDirs() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    fs::path folder;
    // A relative XDG_CONFIG_HOME is ignored in favour of .config under HOME.
    if (config && *config == '/') {
        folder = config;
    } else if (home && *home) {
        folder = fs::path(home) / ".config";
    } else {
        return {};
    }
    std::ifstream in(folder / "user-dirs.dirs");
    std::stringstream text;
    // A file that did not open puts nothing into the stream, so the result is then "".
    text << in.rdbuf();
    return text.str();
}

std::string ScreenshotFile::fileName(const std::tm& when,
                                     const std::function<bool(const std::string&)>& taken) {
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "Orvanta %Y-%m-%d %H-%M-%S", &when);
    std::string name = std::string(stamp) + ".png";
    // The plain name is tried first, so the numbering starts at 2.
    for (int i = 2; taken(name) && i < kMaxTries; ++i) {
        name = std::string(stamp) + " (" + std::to_string(i) + ").png";
    }
    return name;
}

std::string ScreenshotFile::pathForNow(const std::string& fallback) {
    const char* home = std::getenv("HOME");
    fs::path folder = picturesFolder(readUserDirs(), home ? home : "");
    std::error_code error;
    if (!folder.empty()) {
        // The error is not looked at here: whether a directory is there afterwards decides between
        // it and the fallback.
        fs::create_directories(folder, error);
    }
    if (folder.empty() || !fs::is_directory(folder, error)) {
        folder = fallback;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    const std::string name =
        fileName(local, [&](const std::string& candidate) { return fs::exists(folder / candidate, error); });
    return (folder / name).string();
}

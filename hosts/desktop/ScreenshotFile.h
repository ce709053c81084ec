// Where F12 puts a screenshot: the XDG pictures folder (from user-dirs.dirs), else the data folder, under a
// name made of the date and time it was taken, never over an earlier one.
#pragma once

#include <ctime>
#include <functional>
#include <string>

class ScreenshotFile {
public:
    // The pictures folder that `userDirs` (the text of $XDG_CONFIG_HOME/user-dirs.dirs) names, with $HOME
    // replaced by `home`; "" when it names none, a relative one, or the home folder itself (which is how
    // that file turns a folder off).
    static std::string picturesFolder(const std::string& userDirs, const std::string& home);
    // The user-dirs.dirs of this user's configuration, read from the environment; "" when there is none.
    static std::string readUserDirs();

    // "Orvanta 2026-12-25 07-44-17.png", or with " (2)", " (3)", ... while `taken` says that one exists.
    static std::string fileName(const std::tm& when, const std::function<bool(const std::string&)>& taken);

    // Folder and name for a screenshot taken now; `fallback` (the data folder) when there is no pictures
    // folder or it cannot be made.
    static std::string pathForNow(const std::string& fallback);
};

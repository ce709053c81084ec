// The generator's command line: assetgen --out DIR [--jobs N] [--only NAME...] [--no-contact].
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct CommandLine {
    static constexpr int kDefaultJobs = 0; // 0: one job per hardware thread

    std::string out;
    int jobs = kDefaultJobs;
    // Families ("marbles", "sounds", ...), asset paths ("Levels/Bolitas", "Sounds/Pause.mp3") or
    // folders ("HUD"); empty means everything.
    std::vector<std::string> only;
    bool contactSheets = true;
    bool help = false;
    // Where --icons writes the program's hicolor icons (then nothing else is made).
    std::string icons;

    // Empty on success, else the one line to print.
    static std::string parse(int argc, const char* const* argv, CommandLine& into);
    static std::string usage();
};

} // namespace assetgen

// The desktop host: reads the command line, opens the window (or runs headless), drives the game's entry
// calls frame by frame and answers its host messages.
#pragma once

#include <string>
#include <vector>

class DesktopHost {
public:
    // Exit statuses of the program.
    static constexpr int kExitOk = 0;
    static constexpr int kExitFailure = 1;
    static constexpr int kExitUsage = 2;

    static int main(int argc, char** argv);
    static int run(const std::vector<std::string>& arguments);
};

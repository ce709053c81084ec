// What the desktop host was asked to do: the parsed command line of `orvanta`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct HostOptions {
    static constexpr int kDefaultWindowedWidth = 576;
    static constexpr int kDefaultWindowedHeight = 768;
    static constexpr int kDefaultHeadlessWidth = 768;
    static constexpr int kDefaultHeadlessHeight = 1024;
    static constexpr const char* kDefaultStart = "splash";

    bool help = false;
    bool version = false;
    // Informational lines on standard output (the analytics sessions); quiet without it.
    bool verbose = false;
    // Unset: the default for the mode (windowed fits the display, headless is 768 x 1024).
    std::optional<int> width;
    std::optional<int> height;
    bool fullscreen = false;
    bool headless = false;
    // "", "software" or "gl".
    std::string renderer;
    std::optional<std::int64_t> frames;
    std::string start = kDefaultStart;
    // "", "en" or "es"; "" follows the system locale.
    std::string language;
    std::string dataDir;
    std::string assetsDir;
    std::optional<long> seed;
    // The game clock's start in seconds since 1970; unset: see DesktopHost::kHeadlessClockStart.
    std::optional<double> clockStart;
    std::string scriptPath;
    std::string screenshotPath;
    std::string reportPath;
    // Where --record writes the session's input as a script.
    std::string recordPath;
};

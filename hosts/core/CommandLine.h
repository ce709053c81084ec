// Reads the flags of `orvanta` into HostOptions, refusing anything it does not understand.
#pragma once

#include "hosts/core/HostOptions.h"

#include <string>
#include <utility>
#include <vector>

class CommandLine {
public:
    // Larger frames than this are refused: SDL's renderers cannot make such targets.
    static constexpr int kMaxDimension = 16384;
    static constexpr std::int64_t kMaxFrames = 1'000'000'000;
    // Latest game clock --clock may set: the last second of the year 9999.
    static constexpr double kMaxClockSeconds = 253402300799.0;
    // A screenshot reads the whole frame back into memory (4 bytes a pixel) and encodes it: larger frames
    // than this (4096 x 4096, 64 MiB) are refused with a screenshot asked for.
    static constexpr std::int64_t kMaxScreenshotPixels = 4096LL * 4096LL;

    struct Result {
        HostOptions options;
        // One line naming the flag and what is wrong with it; empty on success.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // `arguments` excludes the program name. Flags take their value as the next argument or after '='.
    // "--" ends the options; the program takes no other arguments, so nothing may follow it.
    static Result parse(const std::vector<std::string>& arguments);

    // What --version prints: "orvanta VERSION".
    static std::string versionLine();
    // The --help text; `screens` are the names --start accepts, with their help lines.
    static std::string usage(const std::vector<std::pair<std::string, std::string>>& screens);

    // "WxH" with both sides whole numbers from 1 to kMaxDimension.
    static bool parseSize(const std::string& text, int& width, int& height);
    // A whole decimal number in [minimum, maximum], nothing else around it.
    static bool parseInteger(const std::string& text, std::int64_t minimum, std::int64_t maximum,
                             std::int64_t& value);
    // Seconds as digits with at most one decimal point ("86400", "0.5"), at most `maximum`.
    static bool parseSeconds(const std::string& text, double maximum, double& value);

    // The message refusing a screenshot of a frame above kMaxScreenshotPixels.
    static std::string screenshotTooLarge(int width, int height);

private:
    // parse() before its message is escaped.
    static Result parseFlags(const std::vector<std::string>& arguments);
};

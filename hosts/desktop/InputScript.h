// Scripted input for the desktop host (--script): one event a line, each tied to the frame it happens before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
    enum class Kind { Press, Move, Release, Back, Background, Foreground, Screenshot, Purchase };

    std::int64_t frame = 0;
    Kind kind = Kind::Press;
    // Window pixels, origin top left (touches only).
    float x = 0.0f;
    float y = 0.0f;
    // The file of a screenshot, the product of a purchase.
    std::string argument;
    // Where it was written, for messages about it.
    int line = 0;
};

class InputScript {
public:
    struct Result {
        // In frame order; events of one frame in the order written.
        std::vector<ScriptEvent> events;
        // "line N: ..." for the first bad line; empty on success.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    // Lines are "FRAME press X Y", "FRAME move X Y", "FRAME release X Y", "FRAME back", "FRAME background",
    // "FRAME foreground", "FRAME screenshot FILE" and "FRAME purchase PRODUCT"; blank lines and text after
    // '#' are ignored. Touches must make sense in frame order: a move or release needs a press before it.
    static Result parse(const std::string& text);
    // Reads and parses a file; an unreadable file is an error like a bad line.
    static Result load(const std::string& path);

    // Largest frame number a script may name.
    static constexpr std::int64_t kMaxFrame = 1'000'000'000;
    // Longest product identifier a purchase may name.
    static constexpr size_t kMaxProductLength = 128;
};

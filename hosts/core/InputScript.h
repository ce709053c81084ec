// Scripted input for the desktop host (--script): one event a line, each tied to the frame it happens before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct ScriptEvent {
    enum class Kind {
        Press,
        Move,
        Release,
        Back,
        Background,
        Foreground,
        Screenshot,
        Purchase,
        Tap,
        Wait,
        Clock,
        Flags,
        End,
        Resize
    };

    std::int64_t frame = 0;
    Kind kind = Kind::Press;
    // Window pixels, origin top left (touches only); the new size of a resize.
    float x = 0.0f;
    float y = 0.0f;
    // The moves and the release of a drag: x and y are offsets from where its press landed.
    bool fromPress = false;
    // The file of a screenshot, the product of a purchase, the scene class a wait waits for, the flags of a
    // flags line.
    std::string argument;
    // The touchable a tap or a drag's press lands on, at its centre as it is at that frame.
    std::string target;
    // How many frames a wait may take.
    std::int64_t maxFrames = 0;
    // A clock line: the time it sets, or with `relative` how far it moves the clock (negative: back).
    double seconds = 0.0;
    bool relative = false;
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
    // "FRAME foreground", "FRAME screenshot FILE", "FRAME purchase PRODUCT" and "FRAME resize W H" (the
    // window becomes W x H pixels, as when a player drags its edge); by name, "FRAME tap NAME"
    // (press and release), "FRAME drag NAME DX DY FRAMES" (press, FRAMES even moves by DX, DY pixels in
    // all, release with the last), "FRAME wait SCENE [MAXFRAMES]"; and "FRAME clock SECONDS" (sets the
    // game clock), "FRAME clock +SECONDS" or "FRAME clock -SECONDS" (moves it). Blank lines and text after
    // '#' are ignored. Touches must make sense in frame order: a move or release needs a press before it.
    //
    // A recording (--record) adds "FRAME flags --seed N --start WHERE --size WxH --lang L --clock SECONDS"
    // (the run's flags; those given on the command line win) and "FRAME end", which does nothing but
    // names the last frame recorded, so a replay without --frames runs as long.
    //
    // Frames count on the script's own clock: one a stepped frame, except that it stands still while a
    // wait waits. So a line of frame G after "F wait ..." comes G - F frames after the frame the wait
    // ended on (the first whose start finds the scene running with no transition); lines of frame F
    // written after the wait come on that very frame. A line written after a wait may not name a frame
    // before the wait's.
    static Result parse(const std::string& text);
    // Reads and parses a file; an unreadable file is an error like a bad line.
    static Result load(const std::string& path);

    // Largest frame number a script may name.
    static constexpr std::int64_t kMaxFrame = 1'000'000'000;
    // Longest product identifier a purchase may name.
    static constexpr size_t kMaxProductLength = 128;
    // Longest touchable or scene name a line may hold.
    static constexpr size_t kMaxNameLength = 128;
    // A wait without MAXFRAMES gives up after a minute of play.
    static constexpr std::int64_t kDefaultWaitFrames = 3600;
    // Longest drag, in frames.
    static constexpr std::int64_t kMaxDragFrames = 3600;
    // Most events a script may play, its drags expanded: an hour of touches moving at every frame, with
    // room to spare, and about 60 MB in memory. A script that would hold more is refused at the line that
    // passes it, before anything of that line is made.
    static constexpr size_t kMaxEvents = 500'000;
    // Largest script file: a recording of kMaxEvents touches takes less than half of it.
    static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{32} << 20;
    // The flags a flags line may carry: the ones that make a run play the same way.
    static bool isRecordedFlag(const std::string& flag);
};

// Where the window was: its size, position and full-screen state, kept between runs in a small file of the
// data folder (not in the game's settings store), and fitted back onto the displays there are now, so a
// display unplugged or shrunk meanwhile never leaves the window off-screen or larger than the screen.
#pragma once

#include <optional>
#include <string>
#include <vector>

class WindowPlacement {
public:
    static constexpr const char* kFileName = "window.txt";
    // A restored window is never smaller than this (unless the display is).
    static constexpr int kMinWidth = 240;
    static constexpr int kMinHeight = 320;
    // Larger sides than this in the file are not a window of ours.
    static constexpr int kMaxSide = 16384;
    // A window manager's frame (title bar, borders) is never thicker than this on a side.
    static constexpr int kMaxFrameOffset = 100;

    struct Rect {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Placement {
        // The window when not full screen, in desktop coordinates.
        Rect window;
        bool fullscreen = false;
        bool operator==(const Placement&) const = default;
    };

    // `displays` are the usable areas of the displays now, the first the primary one. The window goes on
    // the display it overlaps most (the primary when it overlaps none, centred there), no larger than
    // that display and wholly inside it. Without displays the placement is kept as it is.
    static Placement fit(const Placement& saved, const std::vector<Rect>& displays);

    // A window placed before it is shown may land off by its frame's size (`landed` read back once the
    // window manager has framed it), and would creep by that every start. The place to ask for again, now
    // the frame is known; nothing when it landed where asked, or so far off that the manager chose the
    // place itself.
    static std::optional<Rect> correction(const Rect& asked, const Rect& landed);

    // "x=.. y=.. width=.. height=.. fullscreen=0|1", one key a line; nothing for text that is not that.
    static std::optional<Placement> parse(const std::string& text);
    static std::string write(const Placement& placement);
    // Reads `folder`/window.txt; nothing when it is missing or broken.
    static std::optional<Placement> load(const std::string& folder);
    // Writes it whole (a crash leaves the old file or the new); false with `error` when it cannot.
    static bool save(const std::string& folder, const Placement& placement, std::string* error = nullptr);
};

// The default window: portrait 3:4, as tall as about 80 % of the display, never wider than the display.
#pragma once

class WindowFit {
public:
    static constexpr float kHeightShare = 0.8f;
    static constexpr float kMaxWidthShare = 0.9f;
    static constexpr int kAspectWidth = 3;
    static constexpr int kAspectHeight = 4;
    // Below this the game's smallest text is no longer readable.
    static constexpr int kMinHeight = 320;

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // For a usable display area of `displayWidth` x `displayHeight` pixels; a display of unknown size
    // (either side 0 or less) gets `fallback`.
    static Size fit(int displayWidth, int displayHeight, Size fallback);
};

// The interface family: round glossy buttons with clear icons and pressed variants, panels and
// windows, bars, badges, coins and the supernova mark.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"

namespace assetgen {

class UiArt {
public:
    enum class Icon {
        Play,
        Pause,
        Restart,
        Home,
        Shop,
        MusicOn,
        MusicOff,
        SoundOn,
        SoundOff,
        Close,
        Next,
        Back,
        LevelGrid,
        Options,
        Credits,
        Leaderboard,
        Facebook,
        Twitter,
        Gift,
        Lock,
        Infinity,
        Plus,
        Cosmos,
        FastForward,
    };

    static constexpr uint32_t kBlue = 0x2f7ff0;
    static constexpr uint32_t kViolet = 0x7b4de8;
    static constexpr uint32_t kGold = 0xf2b632;
    static constexpr uint32_t kGreen = 0x2fbf6a;
    static constexpr uint32_t kRed = 0xe2413c;

    static Canvas roundButton(int size, const Rgb& base, Icon icon, bool pressed = false);
    static void icon(cairo_t* cr, Icon icon, double cx, double cy, double size, const Rgb& colour);
    // A translucent dark window with a luminous border.
    static Canvas panel(int width, int height, const Rgb& accent, double alpha = 0.82);
    // A pill-shaped button with the given fill; pressed ones are darker and sunk.
    static Canvas pill(int width, int height, const Rgb& base, bool pressed = false);
    static Canvas barFill(int width, int height, const Rgb& colour);
    static Canvas barFrame(int width, int height);
    static Canvas badge(int size);
    static Canvas coin(int size);
    static void coinAt(cairo_t* cr, double cx, double cy, double r);
    static Canvas supernova(int size);
    static void supernovaAt(Canvas& canvas, double cx, double cy, double r);
    // Coin rewards growing with their amount: 0 a stack of coins, 1 a bag, 2 a chest.
    static Canvas treasure(int size, int kind);
    static Canvas dot(int size, const Rgb& colour, bool filled);
    static Canvas padlock(int size, const Rgb& colour);
    // A switch's box beside its picture, at (x, y) with side `box`: ticked when on.
    static void tickBox(cairo_t* cr, double x, double y, double box, bool on);
    // The fast-settling switch of the options screen: the fast-forward mark, and its tick box.
    static Canvas fastSettlingToggle(bool on, int size);
    // The mark shown in play while the settling tail of a shot runs fast: two glowing chevrons.
    static Canvas fastSettlingCue(int size);
};

} // namespace assetgen

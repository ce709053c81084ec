// Deep space: the four galaxy backgrounds, the galaxy pictures of the carousel (open and locked),
// the tally's sun and planets, dark matter and the intro's dark ball and black curtain.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"

namespace assetgen {

class SpaceArt {
public:
    static constexpr int kBackgroundWidth = 768;
    // Four points short of the design height, so that with the packer's gap the picture fits a
    // 1024 x 1024 atlas; the scenes stretch it over the screen anyway.
    static constexpr int kBackgroundHeight = 1020;
    // The splash's copy of the first background, a quarter of the size each way: the splash's first frame
    // decodes it with the logo, and a soft nebula loses little when stretched back over the screen.
    static constexpr int kSplashBackgroundWidth = kBackgroundWidth / 4;
    static constexpr int kSplashBackgroundHeight = kBackgroundHeight / 4;
    static constexpr int kGalaxy = 380;
    static constexpr int kSun = 220;
    static constexpr int kSunFrames = 14;
    static constexpr int kPlanetSmall = 36;
    static constexpr int kPlanetBig = 64;
    static constexpr int kPlanetKinds = 9;
    static constexpr int kDarkMatter = 200;
    static constexpr int kDarkMatterFrames = 15;

    struct Palette {
        Rgb top; // sky at the top of the screen
        Rgb bottom; // sky at the bottom
        Rgb glowA; // nebula colours
        Rgb glowB;
        Rgb arms; // the galaxy's spiral arms
        Rgb core;
    };
    // Galaxy 1..4.
    static Palette palette(int galaxy);

    static Canvas background(int galaxy);
    static Canvas splashBackground();
    static Canvas galaxy(int galaxy, bool locked);
    static Canvas sun(int frame);
    static Canvas planet(int kind, int size);
    static Canvas darkMatter(int frame);
    static Canvas darkBall(int size);
    static Canvas blackDisc(int size);
    static Canvas particle(int size);
};

} // namespace assetgen

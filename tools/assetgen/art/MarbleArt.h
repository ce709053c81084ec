// Glass marbles of every colour name, small and big, the near-black dark marbles, and the burst
// a marble leaves when it is knocked out.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"

#include <string>
#include <vector>

namespace assetgen {

class MarbleArt {
public:
    static constexpr int kSmall = 44; // points across, on the 768 x 1024 field
    // The level layouts space big marbles for 66 points (one and a half small ones); the game's
    // physics takes the circle from the picture's width, so the glass fills its frame.
    static constexpr int kBig = 66;
    static constexpr int kIdleFrames = 5;
    static constexpr int kBurstFrames = 15;
    static constexpr int kSmallBurst = 100;
    static constexpr int kBigBurst = 150;
    static constexpr const char* kDarkColour = "Negra";

    // Every colour name a level or the game's random pick may give, both genders.
    static const std::vector<std::string>& colourNames();
    // Base colour of a marble colour name ("Rojo", "Roja", ..., "Negra"/"Negro" for dark).
    static Rgb colourOf(const std::string& name);
    static bool isDark(const std::string& name);

    // Idle frame `frame` of 0..4: the swirl has three arms and turns a fifth of their spacing a frame,
    // so the loop closes.
    static Canvas marble(const std::string& colour, int size, int frame);
    static Canvas burst(int size, int frame, const Rgb& tint);
};

} // namespace assetgen

// The play field's elements: luminous rings, black holes (spiral and centre), wormhole mouths and
// frames, rocky asteroids and nebula clouds.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"

#include <string>

namespace assetgen {

class FieldArt {
public:
    // The game's ring radius is half this width, and the levels are laid out for 200 points at
    // scale 1 (about four marbles across), so the luminous edge sits at the frame's edge.
    static constexpr int kRing = 200;
    static constexpr int kRingInset = 4; // from the frame's edge to the middle of the bright line
    static constexpr int kHoleSpiral = 200;
    static constexpr int kHoleCentre = 56;
    static constexpr int kMassiveSpiral = 260;
    static constexpr int kMassiveCentre = 76;
    static constexpr int kWormMouth = 110;
    static constexpr int kWormFrame = 132;
    static constexpr int kWormFrames = 8;
    static constexpr int kNebula = 300;

    static Canvas ring(const Rgb& colour);
    static Canvas holeSpiral(int size, const Rgb& inner, const Rgb& outer);
    static Canvas holeCentre(int size, const Rgb& rim);
    static Canvas wormMouth(int frame);
    static Canvas wormFrame();
    // `rockShare` is the part of the frame's width the rock's radius takes (the body is smaller).
    static Canvas asteroid(int size, double rockShare, const std::string& seed);
    static Canvas nebula(int size, const Rgb& a, const Rgb& b, const std::string& seed);
};

} // namespace assetgen

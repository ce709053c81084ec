// The shooter ball in its six shot types (standard, accuracy, bounce, speed, heavy, alien) with idle
// and shoot loops, its respawn burst, and the aiming pieces: power aura, arrow, guide line, hint.
#pragma once

#include "core/Canvas.h"
#include "core/Rgb.h"

namespace assetgen {

class ShooterArt {
public:
    static constexpr int kTypes = 6;
    static constexpr int kFrame = 52; // the ball itself is about 40 points across inside its glow
    static constexpr int kIdleFrames = 10;
    static constexpr int kShootFrames = 30;
    static constexpr int kRespawnFrames = 20;
    static constexpr int kRespawnSize = 120;
    static constexpr int kAuraSize = 256;
    static constexpr int kHintFrames = 6;

    // phase in [0, 1) runs once around the loop; energy 0 at rest, 1 while charged for a shot.
    static Canvas ball(int type, int size, double phase, double energy);
    static Rgb colourOf(int type);
    static Canvas respawn(int frame);
    static Canvas aura(const Rgb& inner, const Rgb& outer, double alpha);
    static Canvas arrow(const Rgb& colour, double alpha);
    // The same pieces for a white scene: drawn in a dark ink with no light highlights, so they read on
    // white where the light ones of play would vanish.
    static Canvas inkAura(const Rgb& ink);
    static Canvas inkArrow(const Rgb& ink);
    static Canvas guideLine(const Rgb& colour, double alpha);
    static Canvas hint(int frame);
};

} // namespace assetgen

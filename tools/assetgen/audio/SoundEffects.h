// The recipes of the game's short sound effects: collisions by material and size, launches,
// charging, portals, black holes, score chimes rising with the combo, counting ticks, victory, loss,
// pause and resume, tambourine taps and the cosmic explosion.
#pragma once

#include "audio/AudioBuffer.h"

#include <string>

namespace assetgen {

class SoundEffects {
public:
    // Collisions: the higher and shorter, the smaller and lighter the body.
    static AudioBuffer glassClick(const std::string& seed, double pitch, double weight);
    static AudioBuffer rockKnock(const std::string& seed, double size);
    // Launches and aiming.
    static AudioBuffer launch(bool perfect);
    static AudioBuffer stretch();
    static AudioBuffer chargeLoop();
    static AudioBuffer appear();
    // Hazards.
    static AudioBuffer portal();
    static AudioBuffer suction();
    static AudioBuffer swallow();
    static AudioBuffer ringCollapse();
    static AudioBuffer cosmicAbsorption();
    static AudioBuffer explosion();
    // Scores: `step` 1..5 raises the chime with the combo; stars pop in three rising notes.
    static AudioBuffer scoreChime(int step);
    static AudioBuffer starPop(int which);
    static AudioBuffer scoreLost();
    static AudioBuffer countingLoop();
    // Screens.
    static AudioBuffer pause(bool resume);
    static AudioBuffer victory();
    static AudioBuffer youLose();
    static AudioBuffer nextLevel();
    static AudioBuffer enterLevel();
    static AudioBuffer enterGalaxy();
    static AudioBuffer sparkle();
    static AudioBuffer tambourine(int variant);
};

} // namespace assetgen

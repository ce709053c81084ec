// The JSON summary `orvanta --report` writes at exit: the screen that was running (the incoming one during a
// transition, which is named apart), its touchables, what the screen says about itself (overlay, play
// field), the main settings, missing assets, what was heard and how many frames ran.
#pragma once

#include "engine/base/Value.h"

#include <cstdint>
#include <string>

namespace engine {
class Node;
}

class RunReport {
public:
    struct Facts {
        std::int64_t frames = 0;
        // Frames drawn: fewer than the steps while fast settling runs several steps a frame.
        std::int64_t framesDrawn = 0;
        int analyticsSessionsStarted = 0;
        int analyticsSessionsEnded = 0;
        std::string renderer;
        int width = 0;
        int height = 0;
        bool headless = false;
        // Why the run ended: "frames", "script", "quit", "window closed", "interrupted", "failed".
        std::string ended;
    };

    // Reads the running scene, the missing-asset list and the audio log as they are now.
    static engine::ValueMap build(const Facts& facts);

    // The class a screen is known by: the scene's own class, or for a plain scene holding the screen's
    // layer, that layer's class. "" for no scene.
    static std::string screenClassName(const engine::Node* scene);
    static std::string className(const engine::Node& node);
    // The running screen's touchables: name, rect [x, y, w, h] in window pixels from the top left,
    // visible, opacity, enabled, blocked (and blockedBy, why).
    static engine::ValueVector touchables();
    // Coins, supernovas, galaxies unlocked and the two volumes as stored, and the fast-settling switch.
    static engine::ValueMap settings();
};

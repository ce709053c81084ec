// Plays a level of the catalogue from a fresh start the same way every time: a fresh in-memory settings store
// in which the one-time hints count as seen (they would pause play), a fixed seed, and a new gameplay scene
// put on stage by replacing the running one. A list of shots thus gives the same game in every process; the
// level solver finds its winning lists with it and the replay tests play them back with it.
#pragma once

#include "engine/2d/Scene.h"
#include "engine/base/Ref.h"
#include "gameplay/PlayFieldDriver.h"

#include <string>
#include <vector>

class GameplayLayer;

class LevelReplay {
public:
    using Shot = PlayFieldDriver::Shot;
    using Outcome = PlayFieldDriver::Outcome;

    static constexpr long kSemilla = 2024;

    struct Run {
        Outcome outcome = Outcome::TimedOut;
        // Shots taken before the run stopped (a win, a lost attempt or a time-out stop it).
        int shots = 0;
        int marblesLeft = 0;
        // The final score of a win; the running score otherwise.
        int score = 0;
    };

    // Makes the engine ready to play levels with no window, no sound and no pictures: the design-size frame,
    // the assets under `assetRoot` (pictures sized from their headers, not decoded), a silent audio engine
    // and the shipped catalogue. False, with `error` set, when the catalogue cannot be read. The tests'
    // fixtures do the same themselves.
    static bool prepareEngine(const std::string& assetRoot, std::string& error);

    // Builds level l of galaxy g at difficulty d afresh and lets the ball get ready.
    PlayFieldDriver begin(int g, int l, int d);
    // Plays the shots in order from a fresh level; stops at a win, a lost attempt or a time-out.
    Run replay(int g, int l, int d, const std::vector<Shot>& shots);

    // The play field of the level begun last.
    GameplayLayer* layer() const;

private:
    engine::RefPtr<engine::Scene> m_scene;
};

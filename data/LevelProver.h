// Proves a level built in the editor off the frame loop: the level solver runs in a process of its own
// (the engine is one per process, so the search cannot share the game's) on a galaxy file holding the level
// alone, and the editor polls it each frame for progress and, at the end, the proof.
#pragma once

#include "data/ContentResult.h"
#include "data/LevelDefinition.h"
#include "data/LevelProof.h"
#include "engine/platform/ChildProcess.h"

#include <string>

class LevelProver {
public:
    // A player waits a minute at most for the search; the model's trials are few, as a first measure.
    static constexpr double kBudgetSeconds = 60.0;
    static constexpr int kTrials = 20;

    struct Settings {
        // The solver program and the asset folder it plays from.
        std::string solver;
        std::string assets;
        double budgetSeconds = kBudgetSeconds;
        int trials = kTrials;
    };

    explicit LevelProver(Settings settings);
    ~LevelProver();
    LevelProver(const LevelProver&) = delete;
    LevelProver& operator=(const LevelProver&) = delete;

    // Starts proving `level` (a proof under way is given up). Failure when the solver cannot be started.
    ContentResult start(const LevelDefinition& level);
    // Reads what the solver said since the last call; true while it is still at work.
    bool poll();
    // Blocks until the solver has given its verdict (for tools and tests; the editor polls).
    void wait();
    void cancel();

    bool working() const { return m_working; }
    // The solver's latest progress line.
    const std::string& progress() const { return m_progress; }
    // The verdict once the work is over.
    const LevelProof& proof() const { return m_proof; }

private:
    void hear(const std::string& line);
    void finish();

    Settings m_settings;
    engine::ChildProcess m_child;
    std::string m_file;
    bool m_working = false;
    bool m_heardVerdict = false;
    std::string m_progress;
    LevelProof m_proof;
};

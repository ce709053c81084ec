// The record of winning shot lists beside the tests (winning-shots.tsv, written by orvanta-solve), read once
// per test program.
#pragma once

#include "gameplay/WinningShots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

inline const std::vector<SolvedLevel>& recordedWins() {
    static std::vector<SolvedLevel> levels;
    static std::string error;
    static bool read =
        WinningShots::read(ORVANTA_SOURCE_DIR "/tests/gameplay/winning-shots.tsv", levels, error);
    EXPECT_TRUE(read) << error;
    return levels;
}

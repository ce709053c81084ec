// Sets the star thresholds ("umbral1" to "umbral3" of each level's "stats") of the galaxy files to those the
// solver proposed at easy, editing the text in place so the files keep their layout.
#pragma once

#include "gameplay/WinningShots.h"

#include <string>
#include <vector>

class ThresholdWriter {
public:
    // `dir` holds galaxias.plist and the galaxy files it names. Levels with no proposal are left alone.
    // Returns the number of levels changed, or -1 with `error` set.
    static int apply(const std::string& dir, const std::vector<SolvedLevel>& record, std::string& error);
    // The same on the text of one galaxy file; false when level `l` or its thresholds are not found.
    static bool setLevel(std::string& text, int l, int umbral1, int umbral2, int umbral3);
};

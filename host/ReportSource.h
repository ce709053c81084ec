// What a screen adds to the end-of-run report the desktop host writes (`orvanta --report`): every node of
// the running scene that implements this interface is asked, in tree order, for its part.
#pragma once

#include "engine/base/Value.h"

namespace engine {
class Node;
}

namespace host {

// Keys the report knows in play (all integers unless said otherwise):
//   "overlay"    the index of the overlay the gameplay scene shows (0 heads-up display ... 4 message)
//   "score"      the play field's score of the current level
//   "launches"   launches made in this level
//   "ballState"  the shooter ball's `estado`
//   "marbles"    an array with one dictionary per marble: "type" (element code), "state" (its `estado`),
//                "x", "y" (reals, design points)
// A source may add keys of its own; a later source overwrites a key an earlier one wrote.
class ReportSource {
public:
    virtual ~ReportSource() = default;

    virtual void describeForReport(engine::ValueMap& report) const = 0;

    // Asks `root` and everything below it, each parent before its children.
    static engine::ValueMap collect(const engine::Node* root);
};

} // namespace host

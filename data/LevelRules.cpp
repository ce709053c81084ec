/*
 * Checks where the marbles and the ball of a level start. read() parses the dictionary and hands
 * the level to check() only if the parser found no error. check() tests the marbles against the
 * rings, then each black hole against the ball and the marbles, and returns the first breach it
 * meets.
 */
#include "data/LevelRules.h"

namespace {

using ElementType = LevelDefinition::ElementType;

std::string at(const engine::Vec2& point) {
    return std::to_string(static_cast<int>(point.x)) + "," + std::to_string(static_cast<int>(point.y));
}

} // namespace

bool LevelRules::isMarble(ElementType type) {
    return type == ElementType::Marble || type == ElementType::BigMarble ||
           type == ElementType::BlackMarble || type == ElementType::BigBlackMarble;
}

float LevelRules::pullReach(const LevelDefinition::Element& hole) {
    // A normal hole reaches 100 + 0.4 * 66 = 126.4 points, a massive one 156.4, whatever the size
    // of the marble tested.
    return (hole.masive ? kMassiveHoleReach : kHoleReach) + kMarbleReachFactor * kBigMarbleWidth;
}

bool LevelRules::insideRing(const LevelDefinition& level, const engine::Vec2& point) {
    for (const LevelDefinition::Ring& ring : level.troyas) {
        // Only the point itself counts, not a marble's width. At scale 1.5 the radius is 150, and
        // a point exactly 150 away is outside.
        if (point.distance(ring.position) < LevelParser::radioTroyaPorEscala * ring.scale) {
            return true;
        }
    }
    return false;
}

std::string LevelRules::check(const LevelDefinition& level) {
    for (size_t i = 0; i < level.estaticos.size(); ++i) {
        const LevelDefinition::Element& piece = level.estaticos[i];
        if (isMarble(piece.type) && !insideRing(level, piece.position)) {
            // The index counts elements of every type, so it matches the place in the level's
            // list.
            return ".estaticos[" + std::to_string(i) + "]: the marble at " + at(piece.position) +
                   " lies outside every ring";
        }
    }
    for (size_t h = 0; h < level.estaticos.size(); ++h) {
        const LevelDefinition::Element& hole = level.estaticos[h];
        if (hole.type != ElementType::BlackHole) {
            continue;
        }
        const float reach = pullReach(hole);
        const std::string where = ".estaticos[" + std::to_string(h) + "] (blackhole): ";
        // A start exactly at the reach is refused too.
        if (hole.position.distance(level.tirito) <= reach) {
            return where + "the ball starts in its pull";
        }
        for (size_t i = 0; i < level.estaticos.size(); ++i) {
            const LevelDefinition::Element& piece = level.estaticos[i];
            if (isMarble(piece.type) && hole.position.distance(piece.position) <= reach) {
                return where + "the marble at " + at(piece.position) + " starts in its pull";
            }
        }
    }
    return std::string();
}

std::string LevelRules::read(const engine::Value& dictionary, LevelDefinition& out, LevelParser::Need need) {
    // When check() finds a breach, `out` is already filled, so callers must go by the returned
    // text.
    std::string error = LevelParser::parse(dictionary, out, need);
    return error.empty() ? check(out) : error;
}

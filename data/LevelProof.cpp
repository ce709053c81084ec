/*
 * Reduces a level to a text for comparison.
 */
#include "data/LevelProof.h"

#include "data/LevelWriter.h"
#include "engine/platform/PlistWriter.h"

std::string LevelProof::identity(const LevelDefinition& level) {
    LevelDefinition plain = level;
    plain.umbral1 = plain.umbral2 = plain.umbral3 = 0;
    // Fixed to one value, so this flag alone cannot tell two levels apart.
    plain.hasTroyas = true;
    return engine::PlistWriter::write(LevelWriter::toValue(plain), false);
}

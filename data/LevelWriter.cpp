/*
 * Turns a level in memory into the nested dictionary a galaxy file holds, and a list of such
 * dictionaries into plist text. Fixed pieces, moving asteroids, rings, the shot's start and the
 * stats each go under their own key. Positions pass through one rounding helper and fractional
 * quantities through another, so number formatting is decided in two places. Nothing here keeps
 * state or touches the disk.
 */
#include "data/LevelWriter.h"

#include "engine/platform/PlistWriter.h"

#include <cmath>

namespace {

using ElementType = LevelDefinition::ElementType;

// Has no default case; a value outside the enumerators drops out of the switch and is written as
// "marble".
const char* typeName(ElementType type) {
    switch (type) {
    case ElementType::Marble:
        return "marble";
    case ElementType::BigMarble:
        return "bigmarble";
    case ElementType::BlackMarble:
        return "blackmarble";
    case ElementType::BigBlackMarble:
        return "bigblackmarble";
    case ElementType::Asteroid:
        return "asteroid";
    case ElementType::Nebula:
        return "nebula";
    case ElementType::BlackHole:
        return "blackhole";
    case ElementType::Wormhole:
        return "wormhole";
    }
    return "marble";
}

// Positions are whole design points in the files.
engine::Value whole(float coordinate) {
    return engine::Value(static_cast<int>(std::lround(coordinate)));
}

engine::Value real(float number) {
    return engine::Value(engine::PlistWriter::shortestDecimal(number));
}

void putPoint(engine::ValueMap& dict, const char* xKey, const char* yKey, const engine::Vec2& at) {
    dict[xKey] = whole(at.x);
    dict[yKey] = whole(at.y);
}

// Each type writes only the fields that apply to it, so a size set on a nebula or a colour on an
// asteroid is dropped.
engine::Value element(const LevelDefinition::Element& element) {
    engine::ValueMap dict;
    dict["type"] = typeName(element.type);
    switch (element.type) {
    case ElementType::Marble:
    case ElementType::BigMarble:
    case ElementType::BlackMarble:
    case ElementType::BigBlackMarble:
        putPoint(dict, "positionX", "positionY", element.position);
        dict["color"] = element.color;
        break;
    case ElementType::Asteroid:
        putPoint(dict, "positionX", "positionY", element.position);
        dict["size"] = element.size;
        break;
    case ElementType::Nebula:
        putPoint(dict, "positionX", "positionY", element.position);
        dict["scale"] = real(element.scale);
        break;
    case ElementType::BlackHole:
        putPoint(dict, "positionX", "positionY", element.position);
        // Written only when true, so a black hole without the key stands for one that is not.
        if (element.masive) {
            dict["masive"] = true;
        }
        break;
    case ElementType::Wormhole:
        // For a wormhole, position is the entrance and goes under its own keys; no "positionX" or
        // "positionY" is written.
        putPoint(dict, "enterX", "enterY", element.position);
        putPoint(dict, "exitX", "exitY", element.exit);
        break;
    }
    return engine::Value(std::move(dict));
}

} // namespace

engine::Value LevelWriter::toValue(const LevelDefinition& level) {
    engine::ValueMap dict;
    engine::ValueVector estaticos;
    for (const LevelDefinition::Element& piece : level.estaticos) {
        estaticos.push_back(element(piece));
    }
    dict["estaticos"] = std::move(estaticos);

    engine::ValueVector dinamicos;
    // The list holds one kind of piece, so the type is a constant rather than a call to typeName.
    for (const LevelDefinition::PathAsteroid& rock : level.dinamicos) {
        engine::ValueMap entry;
        entry["type"] = "asteroid";
        putPoint(entry, "positionX", "positionY", rock.position);
        entry["size"] = rock.size;
        entry["rotation"] = real(rock.rotation);
        entry["radioX"] = real(rock.radioX);
        entry["radioY"] = real(rock.radioY);
        entry["periodo"] = real(rock.periodo);
        entry["velocidadangular"] = real(rock.velocidadAngular);
        dinamicos.emplace_back(std::move(entry));
    }
    dict["dinamicos"] = std::move(dinamicos);

    // The flag keeps an empty list distinct from no list: with hasTroyas set and no rings,
    // "troyas" is still written, as an empty array. Rings without the flag are written too.
    if (level.hasTroyas || !level.troyas.empty()) {
        engine::ValueVector troyas;
        for (const LevelDefinition::Ring& ring : level.troyas) {
            engine::ValueMap entry;
            putPoint(entry, "positionX", "positionY", ring.position);
            entry["scale"] = real(ring.scale);
            entry["persistent"] = ring.persistent;
            troyas.emplace_back(std::move(entry));
        }
        dict["troyas"] = std::move(troyas);
    }

    engine::ValueMap tirito;
    putPoint(tirito, "positionX", "positionY", level.tirito);
    dict["tirito"] = std::move(tirito);

    engine::ValueMap stats;
    stats["shoots"] = level.shoots;
    stats["umbral1"] = level.umbral1;
    stats["umbral2"] = level.umbral2;
    stats["umbral3"] = level.umbral3;
    dict["stats"] = std::move(stats);

    if (level.mechanic != LevelDefinition::kMechanicNone) {
        dict["mechanic"] = level.mechanic;
    }
    return engine::Value(std::move(dict));
}

std::string LevelWriter::galaxyText(const engine::ValueVector& levels, bool indented) {
    engine::ValueMap root;
    root["levels"] = levels;
    return engine::PlistWriter::write(engine::Value(std::move(root)), indented);
}

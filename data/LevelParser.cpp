#include "data/LevelParser.h"

#include <climits>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace {

using Type = engine::Value::Type;
using ElementType = LevelDefinition::ElementType;

const std::map<std::string, ElementType>& staticTypes() {
    static const std::map<std::string, ElementType> types = {
        {"marble", ElementType::Marble},           {"bigmarble", ElementType::BigMarble},
        {"blackmarble", ElementType::BlackMarble}, {"bigblackmarble", ElementType::BigBlackMarble},
        {"asteroid", ElementType::Asteroid},       {"nebula", ElementType::Nebula},
        {"blackhole", ElementType::BlackHole},     {"wormhole", ElementType::Wormhole},
    };
    return types;
}

std::string missing(const std::string& key) {
    return ": missing key \"" + key + "\"";
}

// The first of `keys` the dictionary lacks (as a readable scalar), or "".
std::string firstMissing(const engine::Value& dict, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (!LevelParser::isScalar(dict[key])) {
            return missing(key);
        }
    }
    return std::string();
}

engine::Vec2 point(const engine::Value& dict, const char* xKey, const char* yKey) {
    return engine::Vec2(static_cast<float>(LevelParser::toInt(dict[xKey])),
                        static_cast<float>(LevelParser::toInt(dict[yKey])));
}

std::string element(const engine::Value& entry, const std::string& where, ElementType type,
                    LevelDefinition::Element& out) {
    out.type = type;
    std::string error;
    switch (type) {
    case ElementType::Marble:
    case ElementType::BigMarble:
    case ElementType::BlackMarble:
    case ElementType::BigBlackMarble:
        error = firstMissing(entry, {"positionX", "positionY", "color"});
        out.color = entry["color"].asString();
        break;
    case ElementType::Asteroid:
        error = firstMissing(entry, {"positionX", "positionY", "size"});
        out.size = entry["size"].asString();
        break;
    case ElementType::Nebula:
        error = firstMissing(entry, {"positionX", "positionY", "scale"});
        out.scale = entry["scale"].asFloat();
        break;
    case ElementType::BlackHole:
        error = firstMissing(entry, {"positionX", "positionY"});
        // Absent means a normal hole.
        out.masive = entry["masive"].asBool();
        break;
    case ElementType::Wormhole:
        error = firstMissing(entry, {"enterX", "enterY", "exitX", "exitY"});
        out.position = point(entry, "enterX", "enterY");
        out.exit = point(entry, "exitX", "exitY");
        return error.empty() ? error : where + error;
    }
    out.position = point(entry, "positionX", "positionY");
    return error.empty() ? error : where + error;
}

std::string list(const engine::Value& level, const char* key, const engine::ValueVector*& out) {
    const engine::Value& value = level[key];
    if (value.getType() != Type::Array) {
        return missing(key) + " (a list, may be empty)";
    }
    out = &value.asValueVector();
    return std::string();
}

} // namespace

bool LevelParser::isScalar(const engine::Value& value) {
    switch (value.getType()) {
    case Type::Boolean:
    case Type::Integer:
    case Type::Real:
    case Type::String:
        return true;
    default:
        return false;
    }
}

bool LevelParser::isText(const engine::Value& value) {
    return value.getType() == Type::String && !value.asString().empty();
}

int LevelParser::toInt(const engine::Value& value) {
    if (value.getType() == Type::Integer || value.getType() == Type::Boolean) {
        return value.asInt();
    }
    const double number = std::trunc(value.asDouble());
    if (!(number >= static_cast<double>(INT_MIN) && number <= static_cast<double>(INT_MAX))) {
        return 0;
    }
    return static_cast<int>(number);
}

std::string LevelParser::parse(const engine::Value& level, LevelDefinition& out) {
    if (level.getType() != Type::Dictionary) {
        return ": not a dictionary";
    }
    const engine::ValueVector* estaticos = nullptr;
    const engine::ValueVector* dinamicos = nullptr;
    for (std::string error : {list(level, "estaticos", estaticos), list(level, "dinamicos", dinamicos)}) {
        if (!error.empty()) {
            return error;
        }
    }

    const engine::Value& tirito = level["tirito"];
    if (tirito.getType() != Type::Dictionary) {
        return missing("tirito");
    }
    if (std::string error = firstMissing(tirito, {"positionX", "positionY"}); !error.empty()) {
        return ".tirito" + error;
    }
    out.tirito = point(tirito, "positionX", "positionY");

    const engine::Value& stats = level["stats"];
    if (stats.getType() != Type::Dictionary) {
        return missing("stats");
    }
    if (std::string error = firstMissing(stats, {"shoots", "umbral1", "umbral2", "umbral3"});
        !error.empty()) {
        return ".stats" + error;
    }
    out.shoots = toInt(stats["shoots"]);
    out.umbral1 = toInt(stats["umbral1"]);
    out.umbral2 = toInt(stats["umbral2"]);
    out.umbral3 = toInt(stats["umbral3"]);

    struct Wormhole {
        std::string where;
        engine::Vec2 entrance;
        engine::Vec2 exit;
    };
    std::vector<Wormhole> wormholes;
    for (size_t i = 0; i < estaticos->size(); ++i) {
        const engine::Value& entry = (*estaticos)[i];
        const std::string where = ".estaticos[" + std::to_string(i) + "]";
        if (!isText(entry["type"])) {
            return where + missing("type");
        }
        auto known = staticTypes().find(entry["type"].asString());
        if (known == staticTypes().end()) {
            continue;
        }
        LevelDefinition::Element parsed;
        if (std::string error = element(entry, where + " (" + known->first + ")", known->second, parsed);
            !error.empty()) {
            return error;
        }
        if (parsed.type == ElementType::Wormhole) {
            wormholes.push_back({where, parsed.position, parsed.exit});
        }
        out.estaticos.push_back(std::move(parsed));
    }

    for (size_t i = 0; i < dinamicos->size(); ++i) {
        const engine::Value& entry = (*dinamicos)[i];
        const std::string where = ".dinamicos[" + std::to_string(i) + "]";
        if (!isText(entry["type"])) {
            return where + missing("type");
        }
        if (entry["type"].asString() != "asteroid") {
            continue;
        }
        if (std::string error = firstMissing(entry, {"positionX", "positionY", "size", "rotation", "radioX",
                                                     "radioY", "periodo", "velocidadangular"});
            !error.empty()) {
            return where + " (asteroid)" + error;
        }
        LevelDefinition::PathAsteroid asteroid;
        asteroid.position = point(entry, "positionX", "positionY");
        asteroid.size = entry["size"].asString();
        asteroid.rotation = entry["rotation"].asFloat();
        asteroid.radioX = entry["radioX"].asFloat();
        asteroid.radioY = entry["radioY"].asFloat();
        asteroid.periodo = entry["periodo"].asFloat();
        asteroid.velocidadAngular = entry["velocidadangular"].asFloat();
        out.dinamicos.push_back(std::move(asteroid));
    }

    const engine::Value& troyas = level["troyas"];
    if (troyas.isNull()) {
        return std::string();
    }
    if (troyas.getType() != Type::Array) {
        return ": \"troyas\" is not a list";
    }
    out.hasTroyas = true;
    const engine::ValueVector& rings = troyas.asValueVector();
    for (size_t i = 0; i < rings.size(); ++i) {
        const std::string where = ".troyas[" + std::to_string(i) + "]";
        if (rings[i].getType() != Type::Dictionary) {
            return where + ": not a dictionary";
        }
        if (std::string error = firstMissing(rings[i], {"positionX", "positionY", "scale"}); !error.empty()) {
            return where + error;
        }
        LevelDefinition::Ring ring;
        ring.position = point(rings[i], "positionX", "positionY");
        ring.scale = rings[i]["scale"].asFloat();
        ring.persistent = rings[i]["persistent"].asBool();
        out.troyas.push_back(ring);
    }
    for (const Wormhole& hole : wormholes) {
        for (size_t i = 0; i < out.troyas.size(); ++i) {
            const LevelDefinition::Ring& ring = out.troyas[i];
            const float radius = ring.scale * radioTroyaPorEscala;
            for (const auto& [mouth, at] :
                 {std::pair{"entrance", hole.entrance}, std::pair{"exit", hole.exit}}) {
                if (at.distance(ring.position) < radius) {
                    return hole.where + " (wormhole): its " + mouth + " lies inside troyas[" +
                           std::to_string(i) +
                           "], where a marble at rest would be carried off at every attempt";
                }
            }
        }
    }
    return std::string();
}

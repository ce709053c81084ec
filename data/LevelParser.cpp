/*
 * Reads one level dictionary into a LevelDefinition and checks it along the way, stopping at the
 * first thing wrong. An empty string means success; otherwise the text starts with ":" or "." so
 * that callers can put the level's name in front. The order is the two piece lists' presence,
 * ball, stats, mechanic, fixed elements, moving asteroids and rings, then the checks that need
 * several parts at once. Keys are first tested for presence and then for range, so a message can
 * tell a missing value from a bad one. Pieces are appended to the output, which must start empty
 * and may be partly filled after a failure.
 */
#include "data/LevelParser.h"
#include "engine/base/NumberText.h"

#include "engine/base/SafeText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <iomanip>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

namespace {

using Type = engine::Value::Type;
using ElementType = LevelDefinition::ElementType;

// A type absent from this table is skipped by parse, not refused. The key found here also appears
// in the error messages.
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
        const engine::Value& value = dict[key];
        // A list or dictionary under the key is not missing, so it gets a message of its own.
        if (value.getType() == Type::Array || value.getType() == Type::Dictionary) {
            return std::string(": \"") + key + "\" is a " +
                   (value.getType() == Type::Array ? "list" : "dictionary") + ", not a value";
        }
        if (!LevelParser::isScalar(value)) {
            return missing(key);
        }
    }
    return std::string();
}

// Cuts the fractions off: 100.7 becomes 100. The checks before it see the uncut number.
engine::Vec2 point(const engine::Value& dict, const char* xKey, const char* yKey) {
    return engine::Vec2(static_cast<float>(LevelParser::toInt(dict[xKey])),
                        static_cast<float>(LevelParser::toInt(dict[yKey])));
}

// Where a point may lie: `inField` for what must be on every screen at the start (marbles, the ball),
// otherwise up to one design size beyond the design space.
std::string checkPoint(const engine::Value& dict, const char* xKey, const char* yKey, bool inField) {
    // In the field the range runs from 0 to the field's size; otherwise from minus one size to
    // twice the size. Both ends are allowed.
    const double marginX = inField ? 0.0 : LevelParser::kFieldWidth;
    const double marginY = inField ? 0.0 : LevelParser::kFieldHeight;
    double x = 0.0;
    double y = 0.0;
    // Both coordinates are read before the loop looks at either, and a fault in x is reported
    // ahead of one in y.
    for (std::string error :
         {LevelParser::readNumber(dict, xKey, -marginX, LevelParser::kFieldWidth + marginX, x),
          LevelParser::readNumber(dict, yKey, -marginY, LevelParser::kFieldHeight + marginY, y)}) {
        if (!error.empty()) {
            return inField ? error + " (it must start inside the field)" : error;
        }
    }
    return std::string();
}

// A number as a message shows it: no exponent below 10^15, no trailing zeros.
std::string written(double number) {
    std::ostringstream text;
    text << std::setprecision(15) << number;
    return text.str();
}

// The dark kinds count too, so a level holding nothing but black marbles passes the test for a
// marble.
bool isMarble(ElementType type) {
    return type == ElementType::Marble || type == ElementType::BigMarble ||
           type == ElementType::BlackMarble || type == ElementType::BigBlackMarble;
}

// What only the whole level shows: something to knock out, and no more bodies than a frame can step.
std::string checkWhole(const LevelDefinition& level, LevelParser::Need need) {
    // Works on what was kept, so entries skipped for their unknown type do not count towards the
    // limit. A draft may lack marbles but not exceed the pieces; exactly kMaxPieces is still
    // allowed.
    size_t marbles = 0;
    for (const LevelDefinition::Element& element : level.estaticos) {
        marbles += isMarble(element.type) ? 1 : 0;
    }
    if (marbles == 0 && need == LevelParser::Need::Playable) {
        return ".estaticos: no marble (the level could never be won)";
    }
    const size_t pieces = level.estaticos.size() + level.dinamicos.size() + level.troyas.size();
    if (pieces > LevelParser::kMaxPieces) {
        return ": " + std::to_string(pieces) + " pieces, more than the " +
               std::to_string(LevelParser::kMaxPieces) + " a level may hold";
    }
    return std::string();
}

// For values where only the range matters here; the caller converts the value itself afterwards.
std::string checkNumber(const engine::Value& dict, const char* key, double low, double high) {
    double ignored = 0.0;
    return LevelParser::readNumber(dict, key, low, high, ignored);
}

// Each check runs only if the one before found nothing, so the first fault is the one reported.
// The fields are filled even then, which does no harm because parse drops the element on an error.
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
        if (error.empty()) {
            // A marble outside the field would count as knocked out before any launch.
            error = checkPoint(entry, "positionX", "positionY", true);
        }
        out.color = entry["color"].asString();
        break;
    case ElementType::Asteroid:
        error = firstMissing(entry, {"positionX", "positionY", "size"});
        if (error.empty()) {
            error = checkPoint(entry, "positionX", "positionY", false);
        }
        // Only the presence of the size is checked here, not whether the name is a known one;
        // LevelEdit adds that test for pieces placed by hand.
        out.size = entry["size"].asString();
        break;
    case ElementType::Nebula:
        error = firstMissing(entry, {"positionX", "positionY", "scale"});
        if (error.empty()) {
            error = checkPoint(entry, "positionX", "positionY", false);
        }
        if (error.empty()) {
            error = checkNumber(entry, "scale", LevelParser::kMinScale, LevelParser::kMaxScale);
        }
        out.scale = entry["scale"].asFloat();
        break;
    case ElementType::BlackHole:
        error = firstMissing(entry, {"positionX", "positionY"});
        if (error.empty()) {
            error = checkPoint(entry, "positionX", "positionY", false);
        }
        // Absent means a normal hole.
        out.masive = entry["masive"].asBool();
        break;
    case ElementType::Wormhole:
        error = firstMissing(entry, {"enterX", "enterY", "exitX", "exitY"});
        if (error.empty()) {
            error = checkPoint(entry, "enterX", "enterY", false);
        }
        if (error.empty()) {
            error = checkPoint(entry, "exitX", "exitY", false);
        }
        // A wormhole has its own keys and must return here: the shared ending would overwrite its
        // entrance from "positionX" and "positionY".
        out.position = point(entry, "enterX", "enterY");
        out.exit = point(entry, "exitX", "exitY");
        return error.empty() ? error : where + error;
    }
    out.position = point(entry, "positionX", "positionY");
    return error.empty() ? error : where + error;
}

// Hands out a pointer into the level's own data, so it is good only while that value lives
// unchanged. An absent key and one of another type get the same message.
std::string list(const engine::Value& level, const char* key, const engine::ValueVector*& out) {
    const engine::Value& value = level[key];
    if (value.getType() != Type::Array) {
        return missing(key) + " (a list, may be empty)";
    }
    out = &value.asValueVector();
    return std::string();
}

} // namespace

// Says only that the value is a single one. An empty string passes here and fails later, where a
// number or a text is required.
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

// Puts the key in quotes as the name shown in the message; readValue does the work.
std::string LevelParser::readNumber(const engine::Value& dict, const char* key, double low, double high,
                                    double& out) {
    return readValue(dict[key], std::string("\"") + key + "\"", low, high, out);
}

// Writes `out` only on success, so the caller's value survives a refusal. Both limits belong to
// the range, and a boolean counts as 0 or 1.
std::string LevelParser::readValue(const engine::Value& value, const std::string& name, double low,
                                   double high, double& out) {
    double number = 0.0;
    bool numeric = true;
    switch (value.getType()) {
    case Type::Integer:
    case Type::Real:
    case Type::Boolean:
        number = value.asDouble();
        break;
    case Type::String: {
        // Numbers written as text must be nothing but the number.
        const std::string text = value.asString();
        const char* begin = text.data();
        const char* end = begin + text.size();
        // Leading spaces and one plus sign are stepped over by hand, so " +12.5" reads as 12.5.
        // Spaces after the number are not.
        while (begin < end && *begin == ' ') {
            ++begin;
        }
        if (begin < end && *begin == '+') {
            ++begin;
        }
        auto [stop, status] = engine::NumberText::fromChars(begin, end, number);
        // The number must reach the end of the text: "12px" stops at the p and is refused. An
        // empty text or a lone "+" leaves nothing to read and fails as well.
        numeric = begin < end && status == std::errc() && stop == end;
        break;
    }
    default:
        numeric = false;
        break;
    }
    // The finite test keeps infinities and NaN out whatever limits are passed in.
    if (numeric && std::isfinite(number) && number >= low && number <= high) {
        out = number;
        return std::string();
    }
    const std::string shown = value.getType() == Type::Real ? written(value.asDouble()) : value.asString();
    return ": " + name + " is " + engine::SafeText::quoted(shown) + ", not a number from " + written(low) +
           " to " + written(high);
}

std::string LevelParser::textKey(const engine::Value& dict, const char* key) {
    const engine::Value& value = dict[key];
    if (isText(value)) {
        return std::string();
    }
    // Indexed by the type's numeric value, so the order must follow engine::Value::Type. The entry
    // for strings says "empty" because any other string has already been accepted above.
    static const char* const kTypeNames[] = {"absent", "a boolean", "an integer",  "a real",
                                             "empty",  "a list",    "a dictionary"};
    if (value.isNull()) {
        return std::string(": missing key \"") + key + "\"";
    }
    return std::string(": \"") + key + "\" is " + kTypeNames[static_cast<int>(value.getType())] +
           ", not a text";
}

// Reals and numeric texts are cut towards zero: 3.9 gives 3 and -3.9 gives -3.
int LevelParser::toInt(const engine::Value& value) {
    if (value.getType() == Type::Integer || value.getType() == Type::Boolean) {
        return value.asInt();
    }
    const double number = std::trunc(value.asDouble());
    // Converting a double beyond int's range is undefined in C++, so such a value becomes 0. The
    // condition is written negated so that NaN, which fails every comparison, ends up here too.
    if (!(number >= static_cast<double>(INT_MIN) && number <= static_cast<double>(INT_MAX))) {
        return 0;
    }
    return static_cast<int>(number);
}

std::string LevelParser::parse(const engine::Value& level, LevelDefinition& out, Need need) {
    if (level.getType() != Type::Dictionary) {
        return ": not a dictionary";
    }
    const engine::ValueVector* estaticos = nullptr;
    const engine::ValueVector* dinamicos = nullptr;
    // Both lists must exist, even if empty. Past this loop neither pointer is null, and the loops
    // below rely on that.
    for (std::string error : {list(level, "estaticos", estaticos), list(level, "dinamicos", dinamicos)}) {
        if (!error.empty()) {
            return error;
        }
    }

    const engine::Value& tirito = level["tirito"];
    if (tirito.getType() != Type::Dictionary) {
        return missing("tirito");
    }
    // Comes before the range check so that an absent coordinate is called missing rather than not
    // a number.
    if (std::string error = firstMissing(tirito, {"positionX", "positionY"}); !error.empty()) {
        return ".tirito" + error;
    }
    if (std::string error = checkPoint(tirito, "positionX", "positionY", true); !error.empty()) {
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
    // A level needs a launch to be played; the HUD shows two digits, and the score adds one to the count.
    if (std::string error = checkNumber(stats, "shoots", 1, kMaxShoots); !error.empty()) {
        return ".stats" + error;
    }
    for (const char* key : {"umbral1", "umbral2", "umbral3"}) {
        if (std::string error = checkNumber(stats, key, 0, kMaxUmbral); !error.empty()) {
            return ".stats" + error;
        }
    }
    // The range was checked on the uncut number, so 3.7 launches are accepted and become 3.
    out.shoots = toInt(stats["shoots"]);
    out.umbral1 = toInt(stats["umbral1"]);
    out.umbral2 = toInt(stats["umbral2"]);
    out.umbral3 = toInt(stats["umbral3"]);

    // The key is optional and its absence leaves the default "none". Once present, it must be a
    // non-empty text from kMechanics.
    if (level["mechanic"].getType() != Type::Null) {
        if (std::string error = textKey(level, "mechanic"); !error.empty()) {
            return error;
        }
        const std::string mechanic = level["mechanic"].asString();
        if (std::find(LevelDefinition::kMechanics.begin(), LevelDefinition::kMechanics.end(), mechanic) ==
            LevelDefinition::kMechanics.end()) {
            return ": \"mechanic\" is " + engine::SafeText::quoted(mechanic) +
                   ", not one of the pieces a level's idea can be about";
        }
        out.mechanic = mechanic;
    }

    struct Wormhole {
        std::string where;
        engine::Vec2 entrance;
        engine::Vec2 exit;
    };
    // Wormholes are set aside because the rings they are compared with are read later. Each keeps
    // its place in the data, as skipped entries can make its index in `out.estaticos` smaller.
    std::vector<Wormhole> wormholes;
    for (size_t i = 0; i < estaticos->size(); ++i) {
        const engine::Value& entry = (*estaticos)[i];
        const std::string where = ".estaticos[" + std::to_string(i) + "]";
        if (std::string error = textKey(entry, "type"); !error.empty()) {
            return where + error;
        }
        auto known = staticTypes().find(entry["type"].asString());
        // The type must be a text, but an unknown one only loses its entry; the rest of the level
        // is still read.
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
        if (std::string error = textKey(entry, "type"); !error.empty()) {
            return where + error;
        }
        // Asteroids are the one moving kind known; other types are passed over before their keys
        // are looked at.
        if (entry["type"].asString() != "asteroid") {
            continue;
        }
        if (std::string error = firstMissing(entry, {"positionX", "positionY", "size", "rotation", "radioX",
                                                     "radioY", "periodo", "velocidadangular"});
            !error.empty()) {
            return where + " (asteroid)" + error;
        }
        // Box2D asserts on a body placed or moved by a value that is not finite.
        for (std::string error :
             {checkPoint(entry, "positionX", "positionY", false),
              checkNumber(entry, "rotation", -kMaxRotation, kMaxRotation),
              checkNumber(entry, "radioX", 0.0, kMaxRadius), checkNumber(entry, "radioY", 0.0, kMaxRadius),
              checkNumber(entry, "periodo", -kMaxPhase, kMaxPhase),
              checkNumber(entry, "velocidadangular", -kMaxAngularSpeed, kMaxAngularSpeed)}) {
            if (!error.empty()) {
                return where + " (asteroid)" + error;
            }
        }
        // The position is cut to whole points, while the path's values keep their fractions.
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
    // Without the key hasTroyas stays false. There are no rings to hold the wormholes against, so
    // only the check of the whole level remains.
    if (troyas.isNull()) {
        return checkWhole(out, need);
    }
    if (troyas.getType() != Type::Array) {
        return ": \"troyas\" is not a list";
    }
    // Set for an empty list as well, which keeps "no list" and "a list without rings" apart.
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
        for (std::string error : {checkPoint(rings[i], "positionX", "positionY", false),
                                  checkNumber(rings[i], "scale", kMinScale, kMaxScale)}) {
            if (!error.empty()) {
                return where + error;
            }
        }
        LevelDefinition::Ring ring;
        ring.position = point(rings[i], "positionX", "positionY");
        ring.scale = rings[i]["scale"].asFloat();
        // Optional, like "masive": it is not among the keys required above.
        ring.persistent = rings[i]["persistent"].asBool();
        out.troyas.push_back(ring);
    }
    // Tries both mouths of every wormhole against every ring, so it must wait until all rings are
    // read.
    for (const Wormhole& hole : wormholes) {
        for (size_t i = 0; i < out.troyas.size(); ++i) {
            const LevelDefinition::Ring& ring = out.troyas[i];
            const float radius = ring.scale * radioTroyaPorEscala;
            for (const auto& [mouth, at] :
                 {std::pair{"entrance", hole.entrance}, std::pair{"exit", hole.exit}}) {
                // Strictly inside: with a ring radius of 50, a mouth 49 from the centre is refused
                // and one exactly 50 away is accepted.
                if (at.distance(ring.position) < radius) {
                    return hole.where + " (wormhole): its " + mouth + " lies inside troyas[" +
                           std::to_string(i) +
                           "], where a marble at rest would be carried off at every attempt";
                }
            }
        }
    }
    return checkWhole(out, need);
}

#include "LevelVariant.h"

#include "gameplay/elements/Bolita.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using Type = LevelDefinition::ElementType;

// A marble made ordinary keeps its colour where an ordinary marble has it; any other colour would be drawn
// from the game's random numbers and change the rest of the game.
std::string ordinaryColour(const std::string& colour) {
    const auto& accepted = Bolita::kColoresAceptados;
    return std::find(accepted.begin(), accepted.end(), colour) != accepted.end() ? colour : "Blanca";
}

// Where a rock on an ellipse stands at the start: its phase on the ellipse, turned by the ellipse's
// rotation (clockwise degrees, as nodes turn) about the centre.
engine::Vec2 startOf(const LevelDefinition::PathAsteroid& rock) {
    const float x = rock.radioX * std::cos(rock.periodo);
    const float y = rock.radioY * std::sin(rock.periodo);
    const float r = -rock.rotation * 3.14159265358979f / 180.0f;
    return rock.position + engine::Vec2(x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r));
}

} // namespace

bool LevelVariant::withoutMechanic(const LevelDefinition& level, LevelDefinition& out) {
    out = level;
    const std::string& m = level.mechanic;
    // Mechanics whose pieces are taken out, and marbles of a kind that become ordinary ones.
    const std::pair<const char*, Type> dropped[] = {{"blackhole", Type::BlackHole},
                                                    {"wormhole", Type::Wormhole},
                                                    {"asteroid", Type::Asteroid},
                                                    {"nebula", Type::Nebula}};
    const std::pair<const char*, Type> madeOrdinary[] = {{"blackmarble", Type::BlackMarble},
                                                         {"bigmarble", Type::BigMarble},
                                                         {"bigblackmarble", Type::BigBlackMarble}};
    for (const auto& [name, type] : dropped) {
        if (m == name) {
            return std::erase_if(out.estaticos,
                                 [type](const LevelDefinition::Element& e) { return e.type == type; }) > 0;
        }
    }
    for (const auto& [name, type] : madeOrdinary) {
        if (m == name) {
            bool any = false;
            for (LevelDefinition::Element& e : out.estaticos) {
                if (e.type == type) {
                    e.type = Type::Marble;
                    e.color = ordinaryColour(e.color);
                    any = true;
                }
            }
            return any;
        }
    }
    if (m == "massivehole") {
        bool any = false;
        for (LevelDefinition::Element& e : out.estaticos) {
            if (e.type == Type::BlackHole && e.masive) {
                e.masive = false;
                any = true;
            }
        }
        return any;
    }
    if (m == "movingasteroid") {
        for (const LevelDefinition::PathAsteroid& rock : level.dinamicos) {
            LevelDefinition::Element fixed;
            fixed.type = Type::Asteroid;
            fixed.position = startOf(rock);
            fixed.size = rock.size;
            out.estaticos.push_back(fixed);
        }
        out.dinamicos.clear();
        return !level.dinamicos.empty();
    }
    if (m == "redring") {
        bool any = false;
        for (LevelDefinition::Ring& ring : out.troyas) {
            any = any || ring.persistent;
            ring.persistent = false;
        }
        return any;
    }
    return false;
}

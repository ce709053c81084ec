/*
 * Edits a level by trial: each operation copies the current level, changes the copy and hands it
 * to commit. Commit writes the copy out as galaxy data, reads it back under the placement rules
 * and, if it passes, makes the result the current level and the old one an undo step. A refusal
 * therefore needs no repair, since m_level has not been touched. Undo and redo move whole levels
 * between two histories, and playable runs the same check with the stricter demand for a marble.
 */
#include "data/LevelEdit.h"

#include "data/LevelParser.h"
#include "data/LevelRules.h"
#include "data/LevelWriter.h"
#include "engine/base/SafeText.h"

#include <algorithm>
#include <cmath>

namespace {

using ElementType = LevelDefinition::ElementType;

// Compares as std::string, by content and case: "azul" is not "Azul".
template <size_t N> bool among(const std::array<const char*, N>& names, const std::string& name) {
    return std::find_if(names.begin(), names.end(), [&](const char* n) { return name == n; }) != names.end();
}

// Turns counter-clockwise where y grows upwards. With `about` at (100, 100), the point (180, 100)
// turned by 90 degrees lands on (100, 180).
engine::Vec2 turned(const engine::Vec2& point, const engine::Vec2& about, float degrees) {
    const double radians = static_cast<double>(degrees) * M_PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double dx = point.x - about.x;
    const double dy = point.y - about.y;
    return engine::Vec2(static_cast<float>(about.x + dx * c - dy * s),
                        static_cast<float>(about.y + dx * s + dy * c));
}

// `level` as a galaxy file would hold it and the game read it back, with the placement rules; the parser's
// messages start where in the level they are (": 65 pieces...", ".estaticos[2]..."), shown without it.
ContentResult readBack(const LevelDefinition& level, LevelParser::Need need, LevelDefinition& read) {
    const std::string error = LevelRules::read(LevelWriter::toValue(level), read, need);
    if (error.empty()) {
        return ContentResult::success();
    }
    return ContentResult::failure(error.rfind(": ", 0) == 0 ? error.substr(2) : error.substr(1));
}

// Undo and redo both bring back the latest level of one history and keep the current one on the other.
bool stepBack(std::vector<LevelDefinition>& from, std::vector<LevelDefinition>& to, LevelDefinition& level) {
    if (from.empty()) {
        return false;
    }
    // The current level must be stored before it is overwritten. One level crosses over for each
    // one taken, so the two histories together never outgrow the limit commit sets.
    to.push_back(std::move(level));
    level = std::move(from.back());
    from.pop_back();
    return true;
}

} // namespace

// The thresholds stay 0 and there is no marble yet: good enough for a draft, while playable()
// refuses it.
LevelEdit::LevelEdit() {
    m_level.tirito = engine::Vec2(kNewTiritoX, kNewTiritoY);
    m_level.shoots = kNewShoots;
    m_level.hasTroyas = true;
}

LevelEdit::LevelEdit(LevelDefinition level) : m_level(std::move(level)) {
    // The parser sets this flag only when the data has a "troyas" list. A level in the editor
    // counts as having one even while it is empty, which is why commit sets it again.
    m_level.hasTroyas = true;
}

// The same sum the parser holds against its piece limit; the ball's start is not a piece.
size_t LevelEdit::pieceCount() const {
    return m_level.estaticos.size() + m_level.dinamicos.size() + m_level.troyas.size();
}

// Rounds to the nearest multiple of 8, halves away from zero: 99 goes to 96, 100 to 104 and -100
// to -104. Such values are whole, so the parser's cut to integers takes nothing from them.
engine::Vec2 LevelEdit::snap(const engine::Vec2& point) {
    return engine::Vec2(std::round(point.x / kSnap) * kSnap, std::round(point.y / kSnap) * kSnap);
}

// The parser asks only that a colour be present, so the names are checked here. The lists differ
// by kind: "Roja" suits a marble and "Rojo" a big one. Nebulae and holes carry no name and pass.
ContentResult LevelEdit::checkNames(const LevelDefinition::Element& element) {
    bool known = true;
    switch (element.type) {
    case ElementType::Marble:
        known = among(kMarbleColours, element.color);
        break;
    case ElementType::BigMarble:
        known = among(kBigMarbleColours, element.color);
        break;
    case ElementType::BlackMarble:
    case ElementType::BigBlackMarble:
        known = among(kDarkMarbleColours, element.color);
        break;
    case ElementType::Asteroid:
        return checkSize(element.size);
    default:
        break;
    }
    return known ? ContentResult::success()
                 : ContentResult::failure("no marble of this kind comes in " +
                                          engine::SafeText::quoted(element.color));
}

ContentResult LevelEdit::checkSize(const std::string& size) {
    return among(kAsteroidSizes, size)
               ? ContentResult::success()
               : ContentResult::failure("an asteroid is \"small\", \"medium\" or \"big\", not " +
                                        engine::SafeText::quoted(size));
}

// A Piece is a list and an index, not a lasting identity. This proves only that the index is in
// range; after a removal or an undo it may mean another piece.
bool LevelEdit::has(Piece piece) const {
    switch (piece.kind) {
    case Kind::Element:
        return piece.index < m_level.estaticos.size();
    case Kind::PathAsteroid:
        return piece.index < m_level.dinamicos.size();
    case Kind::Ring:
        return piece.index < m_level.troyas.size();
    }
    return false;
}

// The level kept is the one read back, not the candidate, so the editor holds exactly what a saved
// file would give.
ContentResult LevelEdit::commit(const LevelDefinition& candidate) {
    LevelDefinition read;
    if (ContentResult result = readBack(candidate, LevelParser::Need::Draft, read); !result) {
        return result;
    }
    read.hasTroyas = true;
    // Nothing can be refused from here on, so the current level may be moved away. The 201st step
    // pushes out the oldest.
    m_undo.push_back(std::move(m_level));
    if (m_undo.size() > kUndoDepth) {
        m_undo.erase(m_undo.begin());
    }
    // The undone levels followed from a state that has now been left, so they cannot be redone on
    // top of this one.
    m_redo.clear();
    m_level = std::move(read);
    return ContentResult::success();
}

ContentResult LevelEdit::place(const LevelDefinition::Element& element) {
    if (ContentResult names = checkNames(element); !names) {
        return names;
    }
    LevelDefinition candidate = m_level;
    LevelDefinition::Element placed = element;
    placed.position = snap(element.position);
    // Only a wormhole uses its exit; for other elements this has no meaning.
    placed.exit = snap(element.exit);
    candidate.estaticos.push_back(std::move(placed));
    return commit(candidate);
}

ContentResult LevelEdit::place(const LevelDefinition::PathAsteroid& asteroid) {
    if (ContentResult size = checkSize(asteroid.size); !size) {
        return size;
    }
    LevelDefinition candidate = m_level;
    LevelDefinition::PathAsteroid placed = asteroid;
    placed.position = snap(asteroid.position);
    candidate.dinamicos.push_back(std::move(placed));
    return commit(candidate);
}

ContentResult LevelEdit::place(const LevelDefinition::Ring& ring) {
    LevelDefinition candidate = m_level;
    LevelDefinition::Ring placed = ring;
    placed.position = snap(ring.position);
    candidate.troyas.push_back(placed);
    return commit(candidate);
}

ContentResult LevelEdit::move(Piece piece, const engine::Vec2& to) {
    if (!has(piece)) {
        return ContentResult::failure("there is no such piece");
    }
    const engine::Vec2 at = snap(to);
    LevelDefinition candidate = m_level;
    switch (piece.kind) {
    case Kind::Element: {
        LevelDefinition::Element& element = candidate.estaticos[piece.index];
        // The exit takes the shift before the entrance is overwritten. An entrance moved from (96,
        // 96) to (160, 120) takes an exit at (200, 96) to (264, 120).
        element.exit = element.exit + (at - element.position);
        element.position = at;
        break;
    }
    case Kind::PathAsteroid:
        candidate.dinamicos[piece.index].position = at;
        break;
    case Kind::Ring:
        candidate.troyas[piece.index].position = at;
        break;
    }
    return commit(candidate);
}

ContentResult LevelEdit::moveExit(Piece piece, const engine::Vec2& to) {
    // The order of the tests protects the lookup: the index is used on `estaticos` only once it is
    // known to belong to that list and to be in range.
    if (!has(piece) || piece.kind != Kind::Element ||
        m_level.estaticos[piece.index].type != ElementType::Wormhole) {
        return ContentResult::failure("only a wormhole has an exit");
    }
    LevelDefinition candidate = m_level;
    candidate.estaticos[piece.index].exit = snap(to);
    return commit(candidate);
}

ContentResult LevelEdit::turn(Piece piece, int steps) {
    if (!has(piece)) {
        return ContentResult::failure("there is no such piece");
    }
    const float degrees = static_cast<float>(steps) * kTurnStep;
    LevelDefinition candidate = m_level;
    if (piece.kind == Kind::PathAsteroid) {
        float& rotation = candidate.dinamicos[piece.index].rotation;
        // Keeps repeated turns from adding up without end: 350 and one step give 5. fmod keeps the
        // sign, so -350 and one step back give -5.
        rotation = std::fmod(rotation + degrees, 360.0f);
    } else if (piece.kind == Kind::Element && m_level.estaticos[piece.index].type == ElementType::Wormhole) {
        LevelDefinition::Element& hole = candidate.estaticos[piece.index];
        // The exit is not snapped after a turn, since the grid would change its angle and
        // distance. Only its position about the entrance turns; the entrance stays.
        hole.exit = turned(hole.exit, hole.position, degrees);
    } else {
        return ContentResult::failure("this piece is round: there is nothing to turn");
    }
    return commit(candidate);
}

ContentResult LevelEdit::replace(Piece piece, const LevelDefinition::Element& element) {
    if (!has(piece) || piece.kind != Kind::Element) {
        return ContentResult::failure("there is no such piece");
    }
    // An element's type decides which of its fields count, so a change of type would leave fields
    // that were never filled in.
    if (element.type != m_level.estaticos[piece.index].type) {
        return ContentResult::failure("a piece keeps its kind: remove it and place another");
    }
    if (ContentResult names = checkNames(element); !names) {
        return names;
    }
    LevelDefinition candidate = m_level;
    LevelDefinition::Element& changed = candidate.estaticos[piece.index];
    // The caller's points are ignored: everything is copied over and the old points are put back,
    // so changing a colour cannot move a piece.
    const engine::Vec2 position = changed.position;
    const engine::Vec2 exit = changed.exit;
    changed = element;
    changed.position = position;
    changed.exit = exit;
    return commit(candidate);
}

ContentResult LevelEdit::replace(Piece piece, const LevelDefinition::PathAsteroid& asteroid) {
    if (!has(piece) || piece.kind != Kind::PathAsteroid) {
        return ContentResult::failure("there is no such piece");
    }
    if (ContentResult size = checkSize(asteroid.size); !size) {
        return size;
    }
    LevelDefinition candidate = m_level;
    const engine::Vec2 position = candidate.dinamicos[piece.index].position;
    candidate.dinamicos[piece.index] = asteroid;
    candidate.dinamicos[piece.index].position = position;
    return commit(candidate);
}

ContentResult LevelEdit::replace(Piece piece, const LevelDefinition::Ring& ring) {
    if (!has(piece) || piece.kind != Kind::Ring) {
        return ContentResult::failure("there is no such piece");
    }
    LevelDefinition candidate = m_level;
    const engine::Vec2 position = candidate.troyas[piece.index].position;
    candidate.troyas[piece.index] = ring;
    candidate.troyas[piece.index].position = position;
    return commit(candidate);
}

// Later pieces of the same list move down one index, so a caller must drop the Piece values it
// holds for them. Taking away the only ring around a marble breaks a placement rule, and commit
// refuses it.
ContentResult LevelEdit::remove(Piece piece) {
    if (!has(piece)) {
        return ContentResult::failure("there is no such piece");
    }
    LevelDefinition candidate = m_level;
    switch (piece.kind) {
    case Kind::Element:
        candidate.estaticos.erase(candidate.estaticos.begin() + static_cast<long>(piece.index));
        break;
    case Kind::PathAsteroid:
        candidate.dinamicos.erase(candidate.dinamicos.begin() + static_cast<long>(piece.index));
        break;
    case Kind::Ring:
        candidate.troyas.erase(candidate.troyas.begin() + static_cast<long>(piece.index));
        break;
    }
    return commit(candidate);
}

ContentResult LevelEdit::setTirito(const engine::Vec2& at) {
    LevelDefinition candidate = m_level;
    candidate.tirito = snap(at);
    return commit(candidate);
}

// No range test is needed here: the parser, reached through commit, refuses fewer than 1 or more
// than its maximum.
ContentResult LevelEdit::setShoots(int shoots) {
    LevelDefinition candidate = m_level;
    candidate.shoots = shoots;
    return commit(candidate);
}

std::optional<LevelEdit::Piece> LevelEdit::pieceAt(const engine::Vec2& at, float radius) const {
    std::optional<Piece> best;
    float nearest = radius;
    auto consider = [&](Piece piece, const engine::Vec2& point) {
        const float distance = at.distance(point);
        // The first candidate may lie exactly on the radius; a later one must be strictly nearer.
        // A marble and a ring both 10 away give the marble, as elements are tried first, but a
        // ring at 8 would win.
        if (distance <= nearest && (!best || distance < nearest)) {
            best = piece;
            nearest = distance;
        }
    };
    for (size_t i = 0; i < m_level.estaticos.size(); ++i) {
        consider({Kind::Element, i}, m_level.estaticos[i].position);
        if (m_level.estaticos[i].type == ElementType::Wormhole) {
            // Either mouth yields the same Piece, so the caller must find out for itself which of
            // the two was touched.
            consider({Kind::Element, i}, m_level.estaticos[i].exit);
        }
    }
    for (size_t i = 0; i < m_level.dinamicos.size(); ++i) {
        consider({Kind::PathAsteroid, i}, m_level.dinamicos[i].position);
    }
    for (size_t i = 0; i < m_level.troyas.size(); ++i) {
        consider({Kind::Ring, i}, m_level.troyas[i].position);
    }
    return best;
}

bool LevelEdit::undo() {
    return stepBack(m_undo, m_redo, m_level);
}

bool LevelEdit::redo() {
    return stepBack(m_redo, m_undo, m_level);
}

// The level read back is thrown away; only the verdict counts, and neither the level nor its
// history changes.
ContentResult LevelEdit::playable() const {
    LevelDefinition read;
    return readBack(m_level, LevelParser::Need::Playable, read);
}

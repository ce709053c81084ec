// A level being built in the editor: the pieces placed so far, the operations on them and their undo and
// redo. Every operation leaves a level that a galaxy file can hold and that keeps the placement rules (the
// piece limit, the field's bounds, every marble inside a ring, nothing in a hole's pull at the start), or
// is refused with one line and changes nothing. Positions snap to a grid, turns to fixed steps.
#pragma once

#include "data/ContentResult.h"
#include "data/LevelDefinition.h"

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

class LevelEdit {
public:
    // Grid of the positions, in design points, and step of a turn, in degrees.
    static constexpr float kSnap = 8.0f;
    static constexpr float kTurnStep = 15.0f;
    // Operations kept for undo; the oldest goes first.
    static constexpr size_t kUndoDepth = 200;
    // A new level: the ball where most shipped levels start it, three launches.
    static constexpr float kNewTiritoX = 384.0f;
    static constexpr float kNewTiritoY = 170.0f;
    static constexpr int kNewShoots = 3;

    // The colours each kind of marble is drawn in; any other name would draw a random one at every attempt.
    static constexpr std::array<const char*, 7> kMarbleColours = {"Amarilla", "Azul", "Blanca", "Naranja",
                                                                  "Purpura",  "Roja", "Verde"};
    static constexpr std::array<const char*, 7> kBigMarbleColours = {"Amarillo", "Azul", "Blanco", "Naranjo",
                                                                     "Purpura",  "Rojo", "Verde"};
    static constexpr std::array<const char*, 5> kDarkMarbleColours = {"Oscuro", "Forma1", "Forma2", "Forma3",
                                                                      "Forma4"};
    static constexpr std::array<const char*, 3> kAsteroidSizes = {"small", "medium", "big"};

    // Which list a piece is in, and where.
    enum class Kind { Element, PathAsteroid, Ring };
    struct Piece {
        Kind kind = Kind::Element;
        size_t index = 0;
        bool operator==(const Piece& other) const { return kind == other.kind && index == other.index; }
    };

    LevelEdit();
    // Goes on editing a level read from a file (not checked here: it has been read through the parser).
    explicit LevelEdit(LevelDefinition level);

    const LevelDefinition& level() const { return m_level; }
    size_t pieceCount() const;
    static engine::Vec2 snap(const engine::Vec2& point);

    // Adds a piece at the end of its list, its points snapped.
    ContentResult place(const LevelDefinition::Element& element);
    ContentResult place(const LevelDefinition::PathAsteroid& asteroid);
    ContentResult place(const LevelDefinition::Ring& ring);
    // Puts a piece's centre at `to` (snapped); a wormhole's exit keeps its place from the entrance.
    ContentResult move(Piece piece, const engine::Vec2& to);
    // A wormhole's exit alone.
    ContentResult moveExit(Piece piece, const engine::Vec2& to);
    // Turns by `steps` turn steps (positive counter-clockwise): a moving asteroid's path, a wormhole's exit
    // about its entrance. Other pieces are round and refuse.
    ContentResult turn(Piece piece, int steps);
    // Gives a piece other properties (colour, size, scale, massive, persistent, path); its kind stays.
    ContentResult replace(Piece piece, const LevelDefinition::Element& element);
    ContentResult replace(Piece piece, const LevelDefinition::PathAsteroid& asteroid);
    ContentResult replace(Piece piece, const LevelDefinition::Ring& ring);
    ContentResult remove(Piece piece);
    ContentResult setTirito(const engine::Vec2& at);
    ContentResult setShoots(int shoots);

    // The piece whose centre (or wormhole mouth) lies nearest `at` within `radius`, if any: what a touch
    // picks. Elements come before rings at the same distance, so a marble in a ring can be taken.
    std::optional<Piece> pieceAt(const engine::Vec2& at, float radius) const;

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // False when there is nothing to take back or to do again.
    bool undo();
    bool redo();

    // Success when the level can be played as it stands (it holds a marble), else why not.
    ContentResult playable() const;

private:
    // Checks `candidate` as the file would be read and takes it, the level before going to the undo list.
    ContentResult commit(const LevelDefinition& candidate);
    static ContentResult checkNames(const LevelDefinition::Element& element);
    static ContentResult checkSize(const std::string& size);
    bool has(Piece piece) const;

    LevelDefinition m_level;
    std::vector<LevelDefinition> m_undo;
    std::vector<LevelDefinition> m_redo;
};

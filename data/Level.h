// The level catalogue: four galaxies of levels read once from "galaxias.plist" and one file per galaxy,
// and the settings-store keys of the per-level records and their totals.
#pragma once

#include "data/ContentResult.h"
#include "data/LevelDefinition.h"
#include "engine/base/Value.h"
#include "engine/math/Vec2.h"

#include <memory>
#include <string>
#include <vector>

// Galaxy g, level l and difficulty d are zero-based ints; difficulty 0 easy, 1 normal, 2 hard.
//
// Level index rule: the element, start, threshold and star queries fall back to level 0 of the galaxy when
// l is not below count(g) (compared unsigned, so a negative l also means level 0). getShoots does not: it
// must be given a real level, and reads 0 otherwise. Galaxy indices are never remapped: an unknown galaxy
// reads as empty.
class Level {
public:
    static constexpr float _factorEasy = 1.0f;
    static constexpr float _factorNormal = 2.0f;
    static constexpr float _factorHard = 3.0f;
    static constexpr int kDifficultyEasy = 0;
    static constexpr int kDifficultyNormal = 1;
    static constexpr int kDifficultyHard = 2;
    static constexpr int kLevelsPerGalaxy = 18;
    static constexpr const char* kCatalogueFile = "galaxias.plist";

    // The process-wide catalogue. The first call loads it; if loading fails, the error is logged once
    // and the catalogue stays empty. Hosts call loadShared() first so that bad content stops the program.
    static Level* sharedLevel();
    // Loads the shared catalogue now (once); the error names the file and the key at fault.
    static ContentResult loadShared();

    Level();
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    // Reads the catalogue and every galaxy file through the file utilities' search paths. Checks what the
    // game needs: each file parses, the galaxies and levels are lists, and each level has "estaticos",
    // "dinamicos", "tirito" and "stats" with their keys, and each element the keys of its type.
    ContentResult load(const std::string& catalogueFile = kCatalogueFile);

    static float factor(int difficulty);

    int galaxyCount() const;
    int count(int g) const;
    const engine::ValueVector& getLevels(int g) const;
    // "Easy", "Normal", "Hard" or "Extreme": the progress in earlier galaxies that opens galaxy g.
    std::string getDifficultyUnlock(int g) const;
    const engine::ValueVector& getStaticElements(int g, int l) const;
    const engine::ValueVector& getDynamicElements(int g, int l) const;
    // Null when the level has no "troyas".
    const engine::ValueVector* getTroyas(int g, int l) const;
    engine::Vec2 getTirito(int g, int l) const;
    // The whole level as plain values (level index rule).
    const LevelDefinition& getDefinition(int g, int l) const;
    // Puts `level` in place of level l of galaxy g for what is played from now on in this process: the
    // solver plays variants of a level this way. False when there is no such level.
    bool replaceDefinition(int g, int l, const LevelDefinition& level);

    // The launch allowance; d is not used and l is taken as given (no fallback to level 0).
    int getShoots(int g, int l, int d) const;
    int getUmbralInferior(int g, int l, int d) const;
    int getUmbralMedio(int g, int l, int d) const;
    int getUmbralSuperior(int g, int l, int d) const;
    // 0 to 3 stars against the three thresholds, tested in order whether or not they increase.
    int howManyScoreBullets(int g, int l, int d, int score) const;

    // Records and totals in the settings store; each setter flushes at once. Keys never written read 0.
    int getHighScore(int g, int l, int d) const;
    void setHighScore(int g, int l, int d, int score);
    int getHighScore() const;
    void setHighScore(int score);
    int getHighScore(int g) const;
    void setHighScore(int g, int score);
    int getHighScore(int g, int d) const;
    void setHighScore(int g, int d, int score);
    int getScoreBullets(int g) const;
    void setScoreBullets(int g, int stars);
    int getScoreBullets(int g, int d) const;
    void setScoreBullets(int g, int d, int stars);
    int getNivelesDesbloqueados(int g, int d) const;
    void setNivelesDesbloqueados(int g, int d, int count);
    // The getters read the key of level l as given; the setters write level 0's key when l >= count(g),
    // which stored installs already reflect.
    int getBestShoots(int g, int l, int d) const;
    void setBestShoots(int g, int l, int d, int shots);
    // Seconds; 0 while there is no record.
    float getBestTime(int g, int l, int d) const;
    void setBestTime(int g, int l, int d, float seconds);

private:
    struct Galaxy;

    const Galaxy* galaxy(int g) const;
    // The level after the level index rule, or null when the galaxy is unknown or empty.
    const LevelDefinition* definition(int g, int l) const;
    const engine::ValueMap* levelDictionary(int g, int l) const;
    int recordLevel(int g, int l) const;

    engine::ValueVector galaxias;
    std::vector<std::unique_ptr<Galaxy>> niveles;
};

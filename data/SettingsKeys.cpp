/*
 * Builds the store keys that depend on an index by filling integers into fixed patterns, all
 * through one formatting helper. The functions only make text; reading and writing the store is
 * left to the caller.
 */
#include "data/SettingsKeys.h"

#include <cstdio>

namespace {

// Long enough for every key below with any int index.
constexpr size_t kKeyBufferSize = 96;

// The pattern needs exactly one %i for each int passed. Text beyond 95 characters would be cut off
// by snprintf, and the result is copied into a string before the buffer goes away.
template <class... Args> std::string format(const char* pattern, Args... args) {
    char buffer[kKeyBufferSize];
    std::snprintf(buffer, sizeof buffer, pattern, args...);
    return buffer;
}

} // namespace

// Galaxy 0, level 4, difficulty 2 gives "galaxy_00_level_04_difficulty_02_highscore".
std::string SettingsKeys::highScore(int galaxy, int level, int difficulty) {
    return format("galaxy_%02i_level_%02i_difficulty_%02i_highscore", galaxy, level, difficulty);
}

std::string SettingsKeys::bestShoots(int galaxy, int level, int difficulty) {
    return format("galaxy_%02i_level_%02i_difficulty_%02i_bestshoots", galaxy, level, difficulty);
}

std::string SettingsKeys::bestTime(int galaxy, int level, int difficulty) {
    return format("galaxy_%02i_level_%02i_difficulty_%02i_besttime", galaxy, level, difficulty);
}

std::string SettingsKeys::highScoreGalaxia(int galaxy) {
    return format("HighScoreGalaxia%02i", galaxy);
}

// Extends the galaxy's own key, so both totals exist side by side: "HighScoreGalaxia03" and
// "HighScoreGalaxia03Difficulty01".
std::string SettingsKeys::highScoreGalaxia(int galaxy, int difficulty) {
    return format("HighScoreGalaxia%02iDifficulty%02i", galaxy, difficulty);
}

std::string SettingsKeys::scoreBulletsGalaxia(int galaxy) {
    return format("ScoreBulletsGalaxia%02i", galaxy);
}

std::string SettingsKeys::scoreBulletsGalaxia(int galaxy, int difficulty) {
    return format("ScoreBulletsGalaxia%02iDifficulty%02i", galaxy, difficulty);
}

// Unpadded, unlike the totals: galaxy 2, difficulty 1 gives
// "NivelesDesbloqueadosGalaxy2Difficulty1".
std::string SettingsKeys::nivelesDesbloqueados(int galaxy, int difficulty) {
    return format("NivelesDesbloqueadosGalaxy%iDifficulty%i", galaxy, difficulty);
}

std::string SettingsKeys::shootsTirito(int type) {
    return format("ShootsTirito%i", type);
}

std::string SettingsKeys::tiritoDesbloqueado(int type) {
    return format("Tirito%iDesbloqueado", type);
}

std::string SettingsKeys::heMostradoElMensaje(int message) {
    return format("heMostradoElMensaje%i", message);
}

std::string SettingsKeys::cantidadBolitas(int colour) {
    return format("CantidadBolitas%i", colour);
}

std::string SettingsKeys::cantidadBolones(int colour) {
    return format("CantidadBolones%i", colour);
}

/*
 * Pins the exact text of the keys under which progress and settings are stored. One test runs the
 * functions that build a key from numbers, the other the constants. A key whose text changes no
 * longer finds what was saved under the old one, so these strings must stay as they are.
 */
#include "data/SettingsKeys.h"

#include <gtest/gtest.h>

namespace {

TEST(SettingsKeysTest, FormattedKeysKeepTheirStoredFormats) {
    struct Case {
        std::string actual;
        const char* expected;
    };
    // Most numbers are padded to two digits: level 5 becomes "05", while 17 stays as it is. The
    // padding is a minimum width, so -1 already fills it. Shot, message and marble counters use
    // the bare number, as in "ShootsTirito4".
    const Case cases[] = {
        {SettingsKeys::highScore(0, 5, 2), "galaxy_00_level_05_difficulty_02_highscore"},
        {SettingsKeys::highScore(3, 17, 1), "galaxy_03_level_17_difficulty_01_highscore"},
        {SettingsKeys::bestShoots(1, 40, 0), "galaxy_01_level_40_difficulty_00_bestshoots"},
        {SettingsKeys::bestTime(2, 9, 2), "galaxy_02_level_09_difficulty_02_besttime"},
        {SettingsKeys::highScoreGalaxia(2), "HighScoreGalaxia02"},
        {SettingsKeys::highScoreGalaxia(2, 1), "HighScoreGalaxia02Difficulty01"},
        {SettingsKeys::scoreBulletsGalaxia(3), "ScoreBulletsGalaxia03"},
        {SettingsKeys::scoreBulletsGalaxia(3, 2), "ScoreBulletsGalaxia03Difficulty02"},
        // The unlocked-levels key is the one without zero padding.
        {SettingsKeys::nivelesDesbloqueados(1, 2), "NivelesDesbloqueadosGalaxy1Difficulty2"},
        {SettingsKeys::nivelesDesbloqueados(12, 0), "NivelesDesbloqueadosGalaxy12Difficulty0"},
        {SettingsKeys::shootsTirito(4), "ShootsTirito4"},
        {SettingsKeys::tiritoDesbloqueado(5), "Tirito5Desbloqueado"},
        {SettingsKeys::heMostradoElMensaje(0), "heMostradoElMensaje0"},
        {SettingsKeys::cantidadBolitas(7), "CantidadBolitas7"},
        {SettingsKeys::cantidadBolones(3), "CantidadBolones3"},
        // A negative level past a signed check still formats rather than breaking the key.
        {SettingsKeys::bestTime(0, -1, 0), "galaxy_00_level_-1_difficulty_00_besttime"},
    };
    for (const Case& c : cases) {
        // The left side is a std::string, so this compares text and not addresses.
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(SettingsKeysTest, FixedKeys) {
    // The first letter's case is part of the key: "heUsadoSupernova" and "isPlayed" start small,
    // "HePinchadoUnaGalaxia" does not.
    const std::pair<const char*, const char*> cases[] = {
        {SettingsKeys::kHighScore, "HighScore"},
        {SettingsKeys::kGalaxiasDesbloqueadas, "GalaxiasDesbloqueadas"},
        {SettingsKeys::kCoins, "Coins"},
        {SettingsKeys::kSupernovas, "Supernovas"},
        {SettingsKeys::kTiritoSeleccionado, "TiritoSeleccionado"},
        {SettingsKeys::kIsPlayed, "isPlayed"},
        {SettingsKeys::kMusicVolume, "MusicVolume"},
        {SettingsKeys::kSoundVolume, "SoundVolume"},
        {SettingsKeys::kDifficultySelected, "DifficultySelected"},
        {SettingsKeys::kHePinchadoUnaGalaxia, "HePinchadoUnaGalaxia"},
        {SettingsKeys::kHeUsadoSupernova, "heUsadoSupernova"},
        {SettingsKeys::kDontFallMostrado, "DontFallMostrado"},
        {SettingsKeys::kHeMostradoCreditos, "heMostradoCreditos"},
        {SettingsKeys::kTiempoAnteriorTwitter, "TiempoAnteriorTwitter"},
        {SettingsKeys::kTiempoAnteriorFacebook, "TiempoAnteriorFacebook"},
    };
    for (const auto& [actual, expected] : cases) {
        // Both sides are C strings, so EXPECT_EQ would compare pointers; this compares the
        // characters.
        EXPECT_STREQ(actual, expected);
    }
}

} // namespace

// Every key of the player's persisted state in the settings store, in one place. The formats are what
// stored installs already hold: they never change.
#pragma once

#include <string>

// Indices are zero-based: galaxy 0-3, level 0-17, difficulty 0-2, shot type 0-5, colour 0-7.
class SettingsKeys {
public:
    // Progress and records. The per-level keys and the totals pad indices to two digits; the
    // unlocked-levels key does not.
    static std::string highScore(int galaxy, int level, int difficulty);
    static std::string bestShoots(int galaxy, int level, int difficulty);
    static std::string bestTime(int galaxy, int level, int difficulty);
    static constexpr const char* kHighScore = "HighScore";
    static std::string highScoreGalaxia(int galaxy);
    static std::string highScoreGalaxia(int galaxy, int difficulty);
    static std::string scoreBulletsGalaxia(int galaxy);
    static std::string scoreBulletsGalaxia(int galaxy, int difficulty);
    static std::string nivelesDesbloqueados(int galaxy, int difficulty);
    static constexpr const char* kGalaxiasDesbloqueadas = "GalaxiasDesbloqueadas";

    // Currency, shots and shot types.
    static constexpr const char* kCoins = "Coins";
    static constexpr const char* kSupernovas = "Supernovas";
    static std::string shootsTirito(int type);
    static std::string tiritoDesbloqueado(int type);
    static constexpr const char* kTiritoSeleccionado = "TiritoSeleccionado";

    // Flags, settings and times.
    static constexpr const char* kIsPlayed = "isPlayed";
    static constexpr const char* kMusicVolume = "MusicVolume";
    static constexpr const char* kSoundVolume = "SoundVolume";
    static constexpr const char* kDifficultySelected = "DifficultySelected";
    static constexpr const char* kHePinchadoUnaGalaxia = "HePinchadoUnaGalaxia";
    static std::string heMostradoElMensaje(int message);
    static constexpr const char* kHeUsadoSupernova = "heUsadoSupernova";
    static constexpr const char* kDontFallMostrado = "DontFallMostrado";
    static constexpr const char* kHeMostradoCreditos = "heMostradoCreditos";
    static constexpr const char* kTiempoAnteriorTwitter = "TiempoAnteriorTwitter";
    static constexpr const char* kTiempoAnteriorFacebook = "TiempoAnteriorFacebook";
    // The colour-blind option: every marble also shows its colour's symbol (off unless stored true).
    static constexpr const char* kSimbolosBolitas = "SimbolosBolitas";
    // Fast settling: the creeping tail of a shot plays several steps a drawn frame (on unless stored false).
    static constexpr const char* kAsentamientoRapido = "AsentamientoRapido";
    static std::string cantidadBolitas(int colour);
    static std::string cantidadBolones(int colour);
};

// Where leaving a screen leads, for every screen of the game: each way out names the screen it opens by its
// registered name, from the level choice (LevelChoice::current). When a screen's factory refuses, the
// next screen back towards the main menu opens instead, and one line says so.
#pragma once

#include "engine/2d/Scene.h"
#include "engine/math/Color.h"

#include <string>
#include <vector>

class Salidas {
public:
    // Names the screens register with engine::SceneRegistry.
    static constexpr const char* kMenu = "menu";
    static constexpr const char* kGalaxias = "galaxies";
    static constexpr const char* kNiveles = "levels";
    static constexpr const char* kNivel = "level";
    static constexpr const char* kCreditos = "credits";
    static constexpr const char* kEditor = "editor";

    // What each way out opens, with its arguments: "menu", "galaxies:G", "levels:G:L:D", "level:G:L:D",
    // "credits", "editor".
    static std::string nombreMenu();
    static std::string nombreGalaxias();
    static std::string nombreNiveles();
    static std::string nombreNivel();
    static std::string nombreCreditos();
    static std::string nombreEditor();

    // The ways back, first choice first: a level, then its level selection, its galaxy selection, the menu;
    // the credits (or the editor), then the menu.
    static std::vector<std::string> haciaMenu();
    static std::vector<std::string> haciaGalaxias();
    static std::vector<std::string> haciaNiveles();
    static std::vector<std::string> haciaNivel();
    static std::vector<std::string> haciaCreditos();
    static std::vector<std::string> haciaEditor();

    // The first of `nombres` whose factory builds a scene; each refusal writes one line naming the screen
    // tried next. `abierta`, when given, receives the name opened, "" when every one refused (null then).
    static engine::RefPtr<engine::Scene> abrir(const std::vector<std::string>& nombres,
                                               std::string* abierta = nullptr);

    static engine::RefPtr<engine::Scene> menu() { return abrir(haciaMenu()); }
    static engine::RefPtr<engine::Scene> galaxias() { return abrir(haciaGalaxias()); }
    static engine::RefPtr<engine::Scene> niveles() { return abrir(haciaNiveles()); }
    static engine::RefPtr<engine::Scene> nivel() { return abrir(haciaNivel()); }
    static engine::RefPtr<engine::Scene> creditos() { return abrir(haciaCreditos()); }

    // Replaces the running scene by `scene` through a fade of `segundos` through `color`, or at once when
    // `segundos` is 0. False, and nothing changes, when `scene` is null.
    static bool ir(const engine::RefPtr<engine::Scene>& scene, float segundos,
                   const engine::Color3B& color = engine::Color3B::black());
};

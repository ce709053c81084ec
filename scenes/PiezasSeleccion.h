// The pieces the galaxy and level selections share: the stretched universe background, the coins logo with
// its count, the bottom panel, the home button and the full-screen covers.
#pragma once

#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/LabelBMFont.h"

#include <string>
#include <vector>

class PiezasSeleccion {
public:
    static constexpr const char* fuenteMonedas = "CoinsScene/CoinsSceneFont.fnt";
    static constexpr const char* fuenteDificultad = "WorldSelection/FuenteDificultad.fnt";
    static constexpr const char* fuentePuntaje = "HUD/ScoreWhiteFontBig.fnt";
    static constexpr const char* musicaMenu = "Music/MusicaMenu.mp3";
    static constexpr const char* sonidoHome = "Sounds/pandero3.mp3";
    static constexpr float escalaMonedas = 0.9f;
    // The coins logo stands this share of its own width in from the top-right corner.
    static constexpr float margenMonedas = 0.1f;
    static constexpr int zMonedas = 2;
    static constexpr float escalaHome = 0.8f;
    static constexpr float escalaHomePulsado = 0.7f;
    static constexpr float duracionHomePulsado = 0.6f;
    static constexpr int zCubierta = 10;

    // `frame` at the design centre, stretched to the visible outer box, added at z -1.
    static void fondo(engine::Node* capa, const std::string& frame);
    // The coins logo in the top-right corner with the stored "Coins" count; returns the count's label.
    static engine::RefPtr<engine::LabelBMFont> monedas(engine::Node* capa);
    // "WorldSelection_CuadroInterfase.png" at the bottom centre, raised by half the room beside it.
    static engine::RefPtr<engine::Sprite> panel(engine::Node* capa);
    // "WorldSelection_Home.png" at scale 0.8 in the top-left corner.
    static engine::RefPtr<engine::Sprite> home(engine::Node* capa, const std::string& name);
    // A transparent cover of `color` over the visible outer box at z 10; it blocks the touchables beneath
    // it while it shows.
    static engine::RefPtr<engine::LayerColor> cubierta(engine::Node* capa, const engine::Color3B& color);
    // The page pictures of the coins, difficulty and score fonts and of `otras`, for a selection to load
    // with its sheets.
    static std::vector<std::string> paginasFuentes(const std::vector<std::string>& otras = {});
    // The next screen refused to open: `cubierta` lifts at once and the home button stands at its size.
    static void descubrir(engine::LayerColor* cubierta, engine::Sprite* home);
    // Starts the menu music when nothing plays.
    static void musicaSiCalla();
    static bool enEspanol();
    // "%i" of `value`.
    static std::string texto(int value);
};

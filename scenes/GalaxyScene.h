// The galaxy selection: the four galaxies on a turning carousel, the progress and total score of the one in
// front, and the padlocks, requirement and unlock of locked galaxies. A galaxy completed at the catalogue's
// difficulty earns the next one, which is unlocked here the first time it turns to the front.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/ProgressTimer.h"
#include "host/ReportSource.h"
#include "overlays/SalidaPantalla.h"
#include "scenes/BarraAnimada.h"

#include <array>
#include <numbers>
#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

class GalaxyScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "galaxies";
    static constexpr int cantidadGalaxias = 4;
    // Radians the carousel turns for a drag across the whole visible width (0.45 pi).
    static constexpr float factorArrastre = 1.4137167f;
    static constexpr float cuartoDeVuelta = std::numbers::pi_v<float> / 2.0f;
    static constexpr float duracionGiro = 0.3f;
    static constexpr float duracionBarra = 0.4f;
    static constexpr float duracionFundidoHijos = 0.2f;
    // Carousel: centre above the visible centre by this share of the design height, radii as shares of
    // the visible width and height; scale and opacity from the back of the ellipse to its front.
    static constexpr float alturaCentro = 0.11f;
    static constexpr float radioX = 0.3f;
    static constexpr float radioY = 0.05f;
    static constexpr float escalaFondo = 0.3f;
    static constexpr float escalaFrente = 1.0f;
    static constexpr int opacidadFondo = 80;
    static constexpr int rangoOpacidad = 175;
    // The galaxy in front breathes: its scale times 0.98 + 0.02 sin(7 t).
    static constexpr float latidoBase = 0.98f;
    static constexpr float latidoAmplitud = 0.02f;
    static constexpr float latidoFrecuencia = 7.0f;

    // Children of each galaxy sprite, by tag.
    static constexpr int tagTitulo = 0;
    static constexpr int tagCandado = 200;
    static constexpr int tagCandadoBlanco = 300;
    // Action tags: the children's fade-ins, the ghost hand's loop, the pending start of an unlock.
    static constexpr int tagFundido = 0;
    static constexpr int tagManoFantasma = 100;
    static constexpr int tagDesbloqueo = 101;
    static constexpr int zManos = 9;
    // Unlock: the white padlock waits, then spins away; the padlock blinks; the flash pulses, then flares
    // white, under which the galaxy opens (5.3 s in), and fades (6.7 s in all).
    static constexpr float esperaDesbloqueo = 0.25f;
    static constexpr float esperaCandadoBlanco = 4.0f;
    static constexpr float duracionCandadoBlanco = 0.8f;
    static constexpr float vueltasCandadoBlanco = 720.0f;
    static constexpr int parpadeosCandado = 4;
    static constexpr float duracionTituloDesbloqueo = 0.8f;
    static constexpr int pulsosFlash = 4;
    static constexpr uint8_t opacidadPulsoFlash = 70;
    static constexpr uint8_t opacidadAvisoFlash = 180;
    static constexpr float duracionDesbloqueoGalaxia = 5.3f;
    static constexpr float duracionDesbloqueo = 6.7f;
    // Leaving: the black cover fades in, the level selection follows 0.05 s later (0.5 s fade), the menu
    // 0.25 s later (0.2 s fade); the back key leaves for the menu at once.
    static constexpr float fundidoSalida = 0.2f;
    static constexpr float esperaNiveles = 0.05f;
    static constexpr float esperaMenu = 0.25f;
    static constexpr float transicionNiveles = 0.5f;
    static constexpr float transicionAlMenu = 0.2f;

    static constexpr const char* nombreHome = "back";
    static const std::array<std::string, cantidadGalaxias> nombresGalaxias;
    static const std::array<std::string, cantidadGalaxias> titulos;
    static const std::string sonidoGalaxia;
    static const std::string sonidoAbsorcion;
    static const std::string sonidoExplosion;
    // The sheets and the score font's texture the screen holds while it lives.
    static const std::vector<std::string> hojas;
    static const std::string texturaPuntaje;

    // A scene holding one GalaxyScene with GameplayLayer::_galaxy in front; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<GalaxyScene> create();

    // How many galaxies play has earned: galaxy 0, then each galaxy whose earlier galaxies all have every
    // level completed at the difficulty the catalogue names for it. Stops at the first not earned.
    static int galaxiasGanadas();
    // The difficulty a requirement name stands for: 0-2, 3 for "Extreme" (no play reaches it), -1 unknown.
    static int dificultadRequisito(const std::string& name);
    // The carousel angle at which galaxy g rests in front.
    static float anguloReposo(int g) { return -static_cast<float>(g) * cuartoDeVuelta; }
    // "Galaxia%i_0.png" for an open galaxy, "Galaxia%i_1.png" for a locked one (%i = g + 1).
    static std::string frameGalaxia(int g, bool abierta);
    static int siguiente(int g) { return (g + 1) % cantidadGalaxias; }
    static int anterior(int g) { return (g + cantidadGalaxias - 1) % cantidadGalaxias; }

    void seleccionGalaxia();
    void fadeInGalaxiaActual();
    void fadeOutGalaxiaActual();
    void desbloqueoPrevia();
    void desbloqueoGalaxia();
    void transicionLevel();
    void transicionMenu();

    int getSelectedGalaxy() const { return selectedGalaxy; }
    int getUnlockedGalaxies() const { return unlockedGalaxies; }
    float getCarouselAngle() const { return carouselAngle; }
    float getTurnRate() const { return turnRate; }
    bool getUnlockPending() const { return unlockPending; }
    bool getUnlockRunning() const { return unlockRunning; }
    bool getGoingToMenu() const { return salida.hacia(Salida::menu); }
    bool getSaliendo() const { return salida.saliendo(); }
    const BarraAnimada& getBarra() const { return barra; }
    engine::Sprite* getGalaxia(int g) const { return galaxySprites.at(g).get(); }
    engine::Sprite* getHomeButton() const { return homeButton.get(); }
    engine::Sprite* getHandHint() const { return handHint.get(); }
    engine::Sprite* getGhostHand() const { return ghostHand.get(); }
    engine::Sprite* getDotFull(int g) const { return pageDotsFull.at(g).get(); }
    engine::Sprite* getDotEmpty(int g) const { return pageDotsEmpty.at(g).get(); }
    engine::LayerColor* getFadeLayer() const { return fadeLayer.get(); }
    engine::LayerColor* getFlashLayer() const { return flashLayer.get(); }
    engine::LabelBMFont* getPercentLabel() const { return percentLabel.get(); }
    engine::LabelBMFont* getHighScoreLabel() const { return highScoreLabel.get(); }
    engine::ProgressTimer* getProgressBar() const { return progressBar.get(); }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;
    void onExit() override;
    ~GalaxyScene() override;
    // "galaxy" (in front), "galaxiesOpen", "unlockPending", "unlockRunning" (booleans), "leaving" (boolean).
    void describeForReport(engine::ValueMap& report) const override;

protected:
    GalaxyScene() = default;
    bool init() override;

private:
    enum class Salida { menu, niveles };

    bool construirGalaxias();
    void construirPanel();
    void colocarCarrusel();
    void centrarFilas();
    bool galaxiaAbierta(int g) const { return g < unlockedGalaxies; }
    // The front galaxy's children that show fade out, without a tag so later moves leave them be.
    void apagarHijosActuales();
    // Turns one step from where the drag left the carousel: -1 to the previous galaxy, +1 to the next.
    void girar(int paso);
    // Opens what `destino` leads to; false when it refused. The leave's second half, for `salida`.
    bool abrirSalida(Salida destino);
    // The next screen refused: the cover lifts and the home button stands again.
    void descubrir();
    float anchoVisible() const;

    int selectedGalaxy = 0;
    int unlockedGalaxies = 1;
    float carouselAngle = 0.0f;
    float turnStartAngle = 0.0f;
    float turnTargetAngle = 0.0f;
    float turnRate = 0.0f;
    engine::Vec2 touchStart;
    float elapsed = 0.0f;
    BarraAnimada barra;
    bool unlockPending = false;
    bool unlockRunning = false;
    SalidaPantalla<Salida> salida{this, [this](Salida destino) { return abrirSalida(destino); },
                                  [this] { descubrir(); }};

    engine::RefPtr<engine::Node> carouselNode;
    std::vector<engine::RefPtr<engine::Sprite>> galaxySprites;
    std::vector<engine::RefPtr<engine::Sprite>> pageDotsEmpty;
    std::vector<engine::RefPtr<engine::Sprite>> pageDotsFull;
    engine::RefPtr<engine::Sprite> homeButton;
    engine::RefPtr<engine::Sprite> panel;
    engine::RefPtr<engine::ProgressTimer> progressBar;
    engine::RefPtr<engine::LabelBMFont> progressCaption;
    engine::RefPtr<engine::LabelBMFont> percentLabel;
    engine::RefPtr<engine::Sprite> percentSign;
    engine::RefPtr<engine::LabelBMFont> scoreCaption;
    engine::RefPtr<engine::LabelBMFont> highScoreLabel;
    engine::RefPtr<engine::Sprite> handHint;
    engine::RefPtr<engine::Sprite> ghostHand;
    engine::RefPtr<engine::LayerColor> fadeLayer;
    engine::RefPtr<engine::LayerColor> flashLayer;
};

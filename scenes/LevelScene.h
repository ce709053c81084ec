// The level selection: the levels of one galaxy at one difficulty, nine to a page, with the player's stars
// on each; the difficulty cycles with its progress and record, and a tap on an unlocked level plays it.
#pragma once

#include "engine/2d/Layer.h"
#include "engine/2d/LayerColor.h"
#include "engine/2d/Sprite.h"
#include "engine/actions/Speed.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ProgressTimer.h"
#include "host/ReportSource.h"
#include "overlays/SalidaPantalla.h"
#include "scenes/BarraAnimada.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Scene;
} // namespace engine

class LevelScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "levels";
    static constexpr int nivelesPorPagina = 9;
    static constexpr int columnas = 3;
    static constexpr int bolinesPorNivel = 3;
    static constexpr float duracionPagina = 0.2f;
    static constexpr float duracionBarra = 0.2f;
    static constexpr float duracionFlechas = 0.2f;
    // The bullets circle their level at 90 degrees a second, times the difficulty + 1.
    static constexpr float gradosPorSegundo = 90.0f;
    // The arrows bob this many points, in opposite phase, at 10 radians a second.
    static constexpr float vaivenFlechas = 6.0f;
    static constexpr float frecuenciaFlechas = 10.0f;
    static constexpr float escalaNivelPulsado = 0.9f;
    static constexpr float duracionNivelPulsado = 0.6f;
    // Leaving: the black cover fades in; play follows 0.05 s after it (0.2 s fade), the galaxy selection
    // 0.25 s after the home press (0.5 s fade); the back key leaves for the galaxies at once.
    static constexpr float fundidoSalida = 0.2f;
    static constexpr float esperaNivel = 0.05f;
    static constexpr float esperaGalaxias = 0.25f;
    static constexpr float transicionJugar = 0.2f;
    static constexpr float transicionAGalaxias = 0.5f;
    // Action tags: each bullet's speed wrapper, and the arrows' fade-outs during a drag.
    static constexpr int tagVelocidad = 0;
    static constexpr int tagFlecha = 0;

    static constexpr const char* nombreHome = "back";
    static constexpr const char* nombreDificultad = "difficulty";
    static constexpr const char* nombrePaginaSiguiente = "pageRight";
    static constexpr const char* nombrePaginaAnterior = "pageLeft";
    static const std::array<std::string, 4> bolasGalaxia;
    static const std::array<std::string, 4> titulosGalaxia;
    static const std::string sonidoDificultad;
    static const std::string sonidoNivel;

    // A scene of GameplayLayer::_galaxy at _difficulty, on the page of _level; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<LevelScene> create();

    // Pages for a galaxy of `levels` levels: nine a page, at least one.
    static int paginas(int levels);
    // The page showing level `level` of a galaxy of `levels` levels, kept within the pages.
    static int paginaDe(int level, int levels);
    // "level0".."level17": the touchable name of a level's ball.
    static std::string nombreNivel(int level) { return "level" + std::to_string(level); }

    void seleccionarDificultad();
    void dificultadCallback();
    void transicionNivel();
    void transicionGalaxy();

    int getCurrentPage() const { return currentPage; }
    int getPaginas() const { return cantidadPaginas; }
    int getChosenLevel() const { return chosenLevel; }
    int getUnlockedCount() const { return unlockedCount; }
    bool getGoingToPlay() const { return salida.hacia(Salida::jugar); }
    bool getSaliendo() const { return salida.saliendo(); }
    const BarraAnimada& getBarra() const { return barra; }
    engine::Node* getPagesNode() const { return pagesNode.get(); }
    engine::Sprite* getLevelBall(int level) const { return levelBalls.at(level).get(); }
    engine::LabelBMFont* getLevelLabel(int level) const { return levelLabels.at(level).get(); }
    // Bullet k (0-2) of a level.
    engine::Sprite* getScoreBullet(int level, int k) const {
        return scoreBullets.at(level * bolinesPorNivel + k).get();
    }
    engine::Speed* getBulletSpeed(int level, int k) const;
    engine::Sprite* getDotFull(int page) const { return pageDotsFull.at(page).get(); }
    engine::Sprite* getDotEmpty(int page) const { return pageDotsEmpty.at(page).get(); }
    engine::Sprite* getNextArrow() const { return nextArrow.get(); }
    engine::Sprite* getBackArrow() const { return backArrow.get(); }
    engine::Sprite* getHomeButton() const { return homeButton.get(); }
    engine::MenuItemSprite* getDifficultyButton() const { return difficultyButton.get(); }
    engine::LabelBMFont* getDifficultyLabel() const { return difficultyLabel.get(); }
    engine::Sprite* getMultiplierIcon() const { return multiplierIcon.get(); }
    engine::LabelBMFont* getHighScoreLabel() const { return highScoreLabel.get(); }
    engine::ProgressTimer* getProgressBar() const { return progressBar.get(); }
    engine::LayerColor* getFadeLayer() const { return fadeLayer.get(); }
    float getPageWidth() const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;
    void onExit() override;
    ~LevelScene() override;
    // "galaxy", "difficulty", "page", "pages", "levelsOpen" and "leaving" (boolean).
    void describeForReport(engine::ValueMap& report) const override;

protected:
    LevelScene() = default;
    bool init() override;

private:
    enum class Salida { jugar, galaxias };

    void construirNiveles();
    void construirPaginas();
    void construirPanel();
    void cambiarPagina(int pagina);
    void flechasSegunPagina();
    void moverPaginas();
    // Opens what `destino` leads to; false when it refused. The leave's second half, for `salida`.
    bool abrirSalida(Salida destino);
    // The next screen refused: the cover lifts, the home button and the chosen level stand again.
    void descubrir();

    int galaxy = 0;
    int levelCount = 0;
    int cantidadPaginas = 1;
    int currentPage = 0;
    int chosenLevel = 0;
    int unlockedCount = 0;
    engine::Vec2 touchStart;
    float elapsed = 0.0f;
    float nextArrowBaseX = 0.0f;
    float backArrowBaseX = 0.0f;
    BarraAnimada barra;
    SalidaPantalla<Salida> salida{this, [this](Salida destino) { return abrirSalida(destino); },
                                  [this] { descubrir(); }};

    engine::RefPtr<engine::Node> pagesNode;
    engine::RefPtr<engine::Sprite> homeButton;
    engine::RefPtr<engine::Sprite> nextArrow;
    engine::RefPtr<engine::Sprite> backArrow;
    engine::RefPtr<engine::MenuItemSprite> difficultyButton;
    engine::RefPtr<engine::LabelBMFont> difficultyLabel;
    engine::RefPtr<engine::Sprite> multiplierIcon;
    engine::RefPtr<engine::ProgressTimer> progressBar;
    engine::RefPtr<engine::LabelBMFont> highScoreLabel;
    engine::RefPtr<engine::LayerColor> fadeLayer;
    std::vector<engine::RefPtr<engine::Sprite>> levelBalls;
    std::vector<engine::RefPtr<engine::LabelBMFont>> levelLabels;
    std::vector<engine::RefPtr<engine::Sprite>> scoreBullets;
    std::vector<engine::RefPtr<engine::Sprite>> pageDotsEmpty;
    std::vector<engine::RefPtr<engine::Sprite>> pageDotsFull;
    float anchoPagina = 0.0f;
};

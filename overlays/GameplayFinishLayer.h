// The level-complete tally, overlay 2 of the gameplay scene: it stores the won level's record, the totals
// and the next unlock, tells the host's leaderboards, then counts score, launch bonus, time and coins up
// around a rising sun and offers the next level, a retry, the shop or the level selection.
#pragma once

#include "engine/2d/Layer.h"
#include "host/ReportSource.h"

#include <string>
#include <vector>

namespace engine {
class LabelBMFont;
class LayerColor;
class Menu;
class MenuItemSprite;
class Node;
class Scene;
class Sprite;
} // namespace engine
class GameplayFinishPlaneta;
class CampoJuego;
class GameplayScene;

class GameplayFinishLayer : public engine::Layer, public host::ReportSource {
public:
    // Every counter ticks this often (seconds) and reaches its value in this many ticks.
    static constexpr float intervaloContador = 0.03f;
    static constexpr int pasosContador = 50;
    static constexpr int estrellasMaximas = 3;
    // Touchable names of the four options.
    static constexpr const char* nombreMenu = "levels";
    static constexpr const char* nombreReiniciar = "retry";
    static constexpr const char* nombreNext = "next";
    static constexpr const char* nombreShop = "shop";
    // Tag of an earned star's pop, of the sun's rise and of the pause between two counters.
    static constexpr int tagEstrella = 10;
    static constexpr int tagSubidaSol = 11;
    static constexpr int tagSiguienteContador = 12;
    // Opacity of the dimmed field behind the tally.
    static constexpr int opacidadFondo = 150;
    // Radians a second of the circles and buttons around the tally.
    static constexpr float velocidadOrbita = 0.3f;

    static constexpr const char* sonidoSumandoPuntaje = "Sounds/SumandoPuntaje.mp3";
    static constexpr const char* sonidoSiguienteNivel = "Sounds/SiguienteNivel.mp3";
    static constexpr const char* sonidoReanudar = "Sounds/PauseReanudar.mp3";
    static constexpr const char* sonidoPausa = "Sounds/Pause.mp3";
    static constexpr const char* sonidosEstrella[estrellasMaximas] = {
        "Sounds/PuntajeBolitaA.mp3", "Sounds/PuntajeBolitaB.mp3", "Sounds/PuntajeBolitaC.mp3"};

    // Leaderboards: the game's total, then one per galaxy.
    static constexpr const char* leaderboardTotal = "leaderboard_total_score";
    static constexpr const char* leaderboardsGalaxia[4] = {
        "leaderboard_1._bode__total_score__", "leaderboard_2._seyfert__total_score",
        "leaderboard_3._starbusrt__total_score", "leaderboard_4._sac__total_score"};
    static constexpr const char* mensajePostScore = "postScore";
    static constexpr const char* mensajeInterstitial = "LoadInterstitial";
    static constexpr const char* lugarInterstitial = "Back to Menu from Finish";

    // The last level of the last galaxy leads to the credits the first time it is won.
    static constexpr int galaxiaCreditos = 3;
    static constexpr int nivelCreditos = 17;

    static engine::RefPtr<GameplayFinishLayer> create();
    ~GameplayFinishLayer() override;

    virtual engine::MenuItemSprite* getBotonMenu() const { return botonMenu.get(); }
    virtual void setBotonMenu(engine::MenuItemSprite* value);
    virtual engine::MenuItemSprite* getBotonReiniciar() const { return botonReiniciar.get(); }
    virtual void setBotonReiniciar(engine::MenuItemSprite* value);
    virtual engine::MenuItemSprite* getBotonNext() const { return botonNext.get(); }
    virtual void setBotonNext(engine::MenuItemSprite* value);
    virtual engine::MenuItemSprite* getBotonShop() const { return botonShop.get(); }
    virtual void setBotonShop(engine::MenuItemSprite* value);
    virtual const std::vector<engine::RefPtr<engine::Sprite>>& getCirculos() const { return circulos; }
    virtual void setCirculos(const std::vector<engine::RefPtr<engine::Sprite>>& value);
    virtual engine::LabelBMFont* getLevelLabel() const { return levelLabel.get(); }
    virtual void setLevelLabel(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getScoreLabel() const { return scoreLabel.get(); }
    virtual void setScoreLabel(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getTotalLabel() const { return totalLabel.get(); }
    virtual void setTotalLabel(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getHighscoreLabel() const { return highscoreLabel.get(); }
    virtual void setHighscoreLabel(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getTimeBonusLabel() const { return timeBonusLabel.get(); }
    virtual void setTimeBonusLabel(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getShootsBonusLabel() const { return shootsBonusLabel.get(); }
    virtual void setShootsBonusLabel(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getCoinsBonusLabel() const { return coinsBonusLabel.get(); }
    virtual void setCoinsBonusLabel(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getAttempts() const { return attempts.get(); }
    virtual void setAttempts(engine::LabelBMFont* value);
    virtual engine::LabelBMFont* getTime() const { return time.get(); }
    virtual void setTime(engine::LabelBMFont* value);
    virtual int getIsNewHighScore() const { return isNewHighScore; }
    virtual void setIsNewHighScore(int value) { isNewHighScore = value; }
    virtual int getScoreCounter() const { return scoreCounter; }
    virtual void setScoreCounter(int value) { scoreCounter = value; }
    virtual int getHighscoreCounter() const { return highscoreCounter; }
    virtual void setHighscoreCounter(int value) { highscoreCounter = value; }
    virtual int getShootsBonusCounter() const { return shootsBonusCounter; }
    virtual void setShootsBonusCounter(int value) { shootsBonusCounter = value; }
    virtual float getCoinsBonusCounter() const { return coinsBonusCounter; }
    virtual void setCoinsBonusCounter(float value) { coinsBonusCounter = value; }
    virtual int getFinalCoins() const { return finalCoins; }
    virtual void setFinalCoins(int value) { finalCoins = value; }
    virtual int getFinalScore() const { return finalScore; }
    virtual void setFinalScore(int value) { finalScore = value; }
    virtual engine::Sprite* getTimeBonusSprite() const { return timeBonusSprite.get(); }
    virtual void setTimeBonusSprite(engine::Sprite* value);
    virtual engine::Sprite* getShootsBonusSprite() const { return shootsBonusSprite.get(); }
    virtual void setShootsBonusSprite(engine::Sprite* value);
    virtual engine::Sprite* getCoinsBonusSprite() const { return coinsBonusSprite.get(); }
    virtual void setCoinsBonusSprite(engine::Sprite* value);
    virtual engine::Sprite* getScoreSprite() const { return scoreSprite.get(); }
    virtual void setScoreSprite(engine::Sprite* value);
    // Seconds since activation; drives every orbit.
    virtual float getTiempoTotal() const { return tiempoTotal; }
    virtual void setTiempoTotal(float value) { tiempoTotal = value; }
    // The sun the ball flies into when a level is won; it rests at the visible centre until activation.
    virtual engine::Sprite* getSol() const { return sol.get(); }
    virtual void setSol(engine::Sprite* value);
    virtual const std::vector<engine::RefPtr<GameplayFinishPlaneta>>& getPlanetas() const { return planetas; }
    virtual void setPlanetas(const std::vector<engine::RefPtr<GameplayFinishPlaneta>>& value);

    // Starts the tally: called by play 1.3 s after a won level, right after it switched to this layer.
    // Records, totals, unlocks and leaderboard messages happen here, once, before any animation.
    virtual void activar();
    // Hides everything again; play calls it at the start of every attempt.
    void reiniciar();
    // Jumps to the end of the count (a touch on the field, or an option pressed while counting).
    void terminarContadores();

    // The four options.
    void opcionNext();
    void opcionReiniciar();
    void opcionShop();
    void opcionMenu();

    // The earned-star pictures of this activation (scale 0 until they pop).
    const std::vector<engine::RefPtr<engine::Sprite>>& getBolasGanadas() const { return bolasGanadas; }
    engine::Sprite* getCirculoGrande() const { return circuloGrande.get(); }
    engine::Sprite* getCirculoBlanco() const { return circuloBlanco.get(); }
    engine::LayerColor* getFondoOscuro() const { return fondoOscuro.get(); }
    engine::Menu* getMenuOpciones() const { return menuOpciones.get(); }
    engine::LabelBMFont* getCoinsLabel() const { return coinsLabel.get(); }
    engine::LabelBMFont* getDifficultyLabel() const { return difficultyLabel.get(); }
    engine::LabelBMFont* getNotificacionLabel() const { return notificacionLabel.get(); }
    engine::Sprite* getNotificacion() const { return notificacion.get(); }
    // Which counter phase comes next: 0 launch bonus, 1 coins.
    int getContadorActual() const { return contadorActual; }
    // The running tally has nothing more to count.
    bool getConteoTerminado() const;

    void update(float dt) override;
    void describeForReport(engine::ValueMap& report) const override;

protected:
    GameplayFinishLayer();
    bool init() override;

private:
    // Construction, one piece at a time.
    void construirSol();
    void construirBotones();
    void construirEtiquetas();
    void construirFilas();

    // Activation.
    void guardarRegistros(int g, int l, int d);
    void mostrarTiempos(int g, int l, int d);
    void crearPlanetas(int estrellas);
    void crearEstrellas(int estrellas);

    // The count.
    void mostrarPuntajes();
    void updateScore(float dt);
    void updateShootsBonus(float dt);
    void updateCoinsBonus(float dt);
    void siguienteContador();
    void consultarUmbrales();
    void updatePlanets(float dt);
    void verificarNotificaciones();
    void sonidoBolitaA();
    void sonidoBolitaB();
    void sonidoBolitaC();
    void pausarSonidoContador();
    void detenerSonidoContador();
    // Stops every counter and the pause between two of them.
    void detenerContadores();
    void seguirHighscore();
    void moverFila(engine::Node* sprite, engine::Node* label, int veces, float retardo);

    // Leaving.
    // The scene's black cover is not fully transparent: a transition is under way or play is fading.
    bool coberturaActiva() const;
    void salirCon(void (GameplayFinishLayer::*transicion)());
    void transicionSiguienteNivel();
    void transicionSeleccionGalaxias();
    void transicionMenu();
    // Opens the credits instead when the last level of the last galaxy is won for the first time.
    bool abrirCreditosSiCorresponde();
    void reemplazarEscena(const engine::RefPtr<engine::Scene>& scene);

    GameplayScene* getScene() const;
    CampoJuego* getCampo() const;
    // The nodes that fade in with the tally and go transparent on a reset.
    std::vector<engine::Node*> nodosTally() const;
    std::vector<engine::Node*> nodosFilas() const;
    bool espanol() const;

    engine::RefPtr<engine::MenuItemSprite> botonMenu;
    engine::RefPtr<engine::MenuItemSprite> botonReiniciar;
    engine::RefPtr<engine::MenuItemSprite> botonNext;
    engine::RefPtr<engine::MenuItemSprite> botonShop;
    engine::RefPtr<engine::Menu> menuOpciones;
    std::vector<engine::RefPtr<engine::Sprite>> circulos;
    std::vector<engine::RefPtr<engine::Sprite>> bolasGanadas;
    engine::RefPtr<engine::Sprite> sol;
    std::vector<engine::RefPtr<GameplayFinishPlaneta>> planetas;
    engine::RefPtr<engine::Sprite> circuloGrande;
    engine::RefPtr<engine::Sprite> circuloBlanco;
    engine::RefPtr<engine::LayerColor> fondoOscuro;
    engine::RefPtr<engine::Sprite> totalSprite;
    engine::RefPtr<engine::LabelBMFont> totalLabel;
    engine::RefPtr<engine::LabelBMFont> highscoreLabel;
    engine::RefPtr<engine::Sprite> scoreSprite;
    engine::RefPtr<engine::LabelBMFont> scoreLabel;
    engine::RefPtr<engine::Sprite> shootsBonusSprite;
    engine::RefPtr<engine::LabelBMFont> shootsBonusLabel;
    engine::RefPtr<engine::LabelBMFont> attempts;
    engine::RefPtr<engine::Sprite> timeBonusSprite;
    engine::RefPtr<engine::LabelBMFont> timeBonusLabel;
    engine::RefPtr<engine::LabelBMFont> time;
    engine::RefPtr<engine::Sprite> coinsBonusSprite;
    engine::RefPtr<engine::LabelBMFont> coinsBonusLabel;
    engine::RefPtr<engine::Sprite> coinsLogo;
    engine::RefPtr<engine::LabelBMFont> coinsLabel;
    engine::RefPtr<engine::LabelBMFont> difficultyLabel;
    engine::RefPtr<engine::LabelBMFont> levelLabel;
    engine::RefPtr<engine::Sprite> notificacion;
    engine::RefPtr<engine::LabelBMFont> notificacionLabel;

    // What play handed over at activation.
    int score = 0;
    int scoreLaunches = 0;
    int bonusCoins = 0;
    int coinsAntes = 0;
    int lanzamientos = 0;
    int estrellasGanadas = 0;

    int finalScore = 0;
    int finalCoins = 0;
    int scoreCounter = 0;
    int highscoreCounter = 0;
    int shootsBonusCounter = 0;
    float coinsBonusCounter = 0.0f;
    int isNewHighScore = 0;
    float tiempoTotal = 0.0f;
    float radioCirculos = 0.0f;
    float radioBotones = 0.0f;
    int contadorActual = 0;
    // The looping counting sound.
    unsigned sonidoContador = 0;
};

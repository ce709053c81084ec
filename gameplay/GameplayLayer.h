// The play field: the physics world, every element of the chosen level, the touches that aim and launch
// the shooter ball, the judging of marbles and ball, the score, and the end of a level.
#pragma once

#include "data/LevelChoice.h"
#include "engine/2d/Layer.h"
#include "engine/base/Value.h"
#include "gameplay/elements/CampoElementos.h"
#include "host/ReportSource.h"
#include "overlays/CampoJuego.h"

#include <box2d/b2_world_callbacks.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class b2World;
class AgujeroGusano;
class AsentamientoRapido;
class AgujeroNegro;
class Asteroide;
class BolitaAbstracta;
class GameplayFinishLayer;
class GameplayScene;
class Nebulosa;
class Tirito;
class Troya;
class TutorialLanzamiento;
class TutorialLanzamientoFondo;
class TutorialMensaje;

class GameplayLayer : public engine::Layer,
                      public b2ContactListener,
                      public host::ReportSource,
                      public CampoJuego,
                      public CampoElementos {
public:
    // The level being played, set by the screens that open the gameplay scene: the process's LevelChoice.
    static constexpr int& _galaxy = LevelChoice::current.galaxy;
    static constexpr int& _level = LevelChoice::current.level;
    static constexpr int& _difficulty = LevelChoice::current.difficulty;
    // Holds for `holder` the background sheet `hojaFondo` with every picture the current level's first
    // frame shows, all decoded side by side in one go, so that the layer built next finds them ready.
    static void cargarPrimerCuadro(const std::string& hojaFondo, const void* holder);

    // The elements' disappear time, delay, comes with CampoElementos.

    // Base points of each marble kind, the bonus per marble already knocked out by the same launch, the
    // bonus per launch left over, and the base penalty of the ball falling into a normal black hole.
    static constexpr int factorMarble = 50;
    static constexpr int factorBlackMarble = 100;
    static constexpr int factorBigMarble = 200;
    static constexpr int factorBigBlackMarble = 400;
    static constexpr int factorCombo = 50;
    static constexpr int factorShoot = 100;
    static constexpr int factorAgujeroNegro = -50;

    // Coins awarded at the end of a level, by stars earned (0 to 3): from `low` on a level of three
    // launches up to `high` on one of twelve.
    static constexpr int coinsLow[4] = {5, 10, 15, 20};
    static constexpr int coinsHigh[4] = {80, 100, 120, 160};

    // The aiming arrow's sway at each difficulty (degrees; frequency in radians a second).
    static constexpr float amplitudLanzamientoMaximoDefecto = 30.0f;

    static constexpr int velocityIterations = 8;
    static constexpr int positionIterations = 3;

    // The overlays' indices (overlayHud ... overlayMessage) come with CampoJuego.

    // Tag of the pending start of the first level's launch tutorial.
    static constexpr int tagTutorial = 0;
    // The first level's demonstration starts this long into each attempt and repeats at this interval
    // until the player launches.
    static constexpr float retardoTutorial = 0.5f;
    static constexpr float intervaloTutorial = 10.0f;
    // Drawing order of the tutorials: the ghosts over the field, their aiming visuals among the marbles.
    static constexpr int zTutorialLanzamiento = 2;
    static constexpr int zTutorialLanzamientoFondo = 0;
    static constexpr int zTutorialMensaje = 2;

    static const std::string sonidoPausa;
    static const std::string sonidoMensaje;
    static const std::string sonidoPerdido;
    static const std::string sonidoYouLose;
    static const std::string sonidoAbsorcionTroya;
    static const std::string sonidoSupernova;
    static const std::string sonidoChoqueBolita;

    static engine::RefPtr<GameplayLayer> create();
    ~GameplayLayer() override;

    // Contact listener: only the collision sounds, inside the world step.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    // The tutorials of this level; null where the level has none.
    virtual TutorialMensaje* getTutorialMensaje() const { return tutorialMensaje.get(); }
    virtual TutorialLanzamiento* getTutorialLanzamiento() const { return tutorialLanzamiento.get(); }
    virtual TutorialLanzamientoFondo* getTutorialLanzamientoFondo() const {
        return tutorialLanzamientoFondo.get();
    }

    b2World* getWorld() const override { return world.get(); }
    float getAmplitudLanzamiento() const override { return amplitudLanzamiento; }
    virtual void setAmplitudLanzamiento(float value) { amplitudLanzamiento = value; }
    float getAmplitudLanzamientoMaximo() const override { return amplitudLanzamientoMaximo; }
    virtual void setAmplitudLanzamientoMaximo(float value) { amplitudLanzamientoMaximo = value; }
    float getFrecuenciaLanzamiento() const override { return frecuenciaLanzamiento; }
    virtual void setFrecuenciaLanzamiento(float value) { frecuenciaLanzamiento = value; }
    virtual float getFactorDificultad() const { return factorDificultad; }
    virtual void setFactorDificultad(float value) { factorDificultad = value; }
    Tirito* getTirito() const override { return tirito.get(); }
    virtual void setTirito(Tirito* value);
    virtual const std::vector<engine::RefPtr<BolitaAbstracta>>& getBolitas() const { return bolitas; }
    virtual void setBolitas(const std::vector<engine::RefPtr<BolitaAbstracta>>& value);
    const std::vector<engine::RefPtr<AgujeroNegro>>& getAgujerosNegros() const override {
        return agujerosNegros;
    }
    virtual void setAgujerosNegros(const std::vector<engine::RefPtr<AgujeroNegro>>& value);
    const std::vector<engine::RefPtr<AgujeroGusano>>& getAgujerosGusano() const override {
        return agujerosGusano;
    }
    virtual void setAgujerosGusano(const std::vector<engine::RefPtr<AgujeroGusano>>& value);
    virtual const std::vector<engine::RefPtr<Asteroide>>& getAsteroides() const { return asteroides; }
    virtual void setAsteroides(const std::vector<engine::RefPtr<Asteroide>>& value);
    virtual const std::vector<engine::RefPtr<Nebulosa>>& getNebulosas() const { return nebulosas; }
    virtual void setNebulosas(const std::vector<engine::RefPtr<Nebulosa>>& value);
    virtual const std::vector<engine::RefPtr<Troya>>& getTroyas() const { return troyas; }
    virtual void setTroyas(const std::vector<engine::RefPtr<Troya>>& value);
    virtual const std::vector<engine::RefPtr<engine::Node>>& getObjetos() const { return objetos; }
    GameplayFinishLayer* getFinish() const override { return finish.get(); }
    virtual void setFinish(GameplayFinishLayer* value);
    virtual const engine::ValueMap& getLevelDictionary() const { return levelDictionary; }
    virtual void setLevelDictionary(const engine::ValueMap& value) { levelDictionary = value; }
    float getTiempoTotal() const override { return tiempoTotal; }
    virtual void setTiempoTotal(float value) { tiempoTotal = value; }
    int getLanzamientos() const override { return lanzamientos; }
    virtual void setLanzamientos(int value) { lanzamientos = value; }
    bool getJuegoTerminado() const override { return juegoTerminado; }
    virtual void setJuegoTerminado(bool value) { juegoTerminado = value; }
    virtual bool getLimpiarMemoria() const { return limpiarMemoria; }
    void setLimpiarMemoria(bool value) override { limpiarMemoria = value; }
    virtual int getChoosedLevel() const { return choosedLevel; }
    virtual void setChoosedLevel(int value) { choosedLevel = value; }
    int getScore() const override { return score; }
    int getScoreLaunches() const override { return scoreLaunches; }
    int getCoins() const override { return coins; }
    int getBonusCoins() const override { return bonusCoins; }
    virtual int getScoreMarblesCombo() const { return scoreMarblesCombo; }
    // A launch has been made in this attempt: collision and appear sounds are on.
    bool getLanzamientoHecho() const override { return lanzamientoHecho; }
    int getCaidasAgujeroNegro() const { return caidasAgujeroNegro; }
    // Fast settling of the shots' tails; null only when it could not be made.
    AsentamientoRapido* getAsentamiento() const { return asentamiento.get(); }

    // Attempts, pausing and the overlays.
    void onStart();
    void onRestart() override;
    void onPause() override;
    void onShop() override;
    void onResume() override;
    void mostrarMensaje();
    void mostrarTutorialSupernova();
    // The first level's demonstration: started once per attempt, repeated, and stopped once the ball flies.
    void mostrarTutorial();
    void reiniciarTutorial();
    void revisarDetener();
    void activarObjetos();
    void desactivarObjetos(float);
    static void RecursivelyPauseAllChildren(engine::Node* node);
    static void RecursivelyResumeAllChildren(engine::Node* node);

    // Judging, scoring and the end of a level.
    void revisarBolitasTroyas();
    void revisarNebulosas();
    // A marble came to rest or left the field (`enReposo` true), or a black hole swallowed it (false).
    void bolitaFinish(BolitaAbstracta* bolita, bool enReposo) override;
    // The ball came to rest, left the field or was captured, at `point`.
    void tiritoFinish(const engine::Vec2& point) override;
    // The attempt is lost in `ring`: everything collapses into it.
    void absorber(Troya* ring) override;
    void ejecutarSupernova();
    void onFinish();
    void onFinishActivar();
    void scoreAdd(int points);
    bool bolitasTerminadas() const;

    // Touches, in the layer's own coordinates once converted.
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void keyBackClicked() override;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // A fingerprint of every body's position, angle and velocities: two runs of the same level, seed and
    // touches give the same value frame for frame.
    uint64_t hashMundo() const;
    void describeForReport(engine::ValueMap& report) const override;

protected:
    GameplayLayer();
    bool init() override;

private:
    GameplayScene* getScene() const;
    unsigned overlayActual() const;
    void pausarConOverlay(unsigned overlay, const std::string& sound);
    void construirNivel(int g, int l);
    static bool esNivelLanzamiento(int g, int l, int d);
    static bool esNivelAdvertencia(int g, int l);
    void crearTutoriales(int g, int l, int d);
    void reiniciarTutoriales();
    void detenerTutorialesAlLanzar();
    void liberarMemoria();
    // The open ring nearest to `point` that holds it (the first one found on a tie), or null.
    Troya* troyaMasCercana(const engine::Vec2& point) const;
    bool dentroDeTroya(const Troya* ring, const engine::Vec2& point) const;
    void contarBolita(const BolitaAbstracta* bolita);
    static int puntosBase(int tipo);
    engine::Vec2 ubicacionToque(engine::Touch* touch) const;

    std::unique_ptr<b2World> world;
    engine::RefPtr<Tirito> tirito;
    std::vector<engine::RefPtr<BolitaAbstracta>> bolitas;
    std::vector<engine::RefPtr<AgujeroNegro>> agujerosNegros;
    std::vector<engine::RefPtr<AgujeroGusano>> agujerosGusano;
    std::vector<engine::RefPtr<Asteroide>> asteroides;
    std::vector<engine::RefPtr<Nebulosa>> nebulosas;
    std::vector<engine::RefPtr<Troya>> troyas;
    std::vector<engine::RefPtr<engine::Node>> objetos;
    engine::RefPtr<GameplayFinishLayer> finish;
    engine::RefPtr<TutorialLanzamiento> tutorialLanzamiento;
    engine::RefPtr<TutorialLanzamientoFondo> tutorialLanzamientoFondo;
    engine::RefPtr<TutorialMensaje> tutorialMensaje;
    engine::RefPtr<AsentamientoRapido> asentamiento;
    float amplitudLanzamiento = 0.0f;
    float amplitudLanzamientoMaximo = amplitudLanzamientoMaximoDefecto;
    float frecuenciaLanzamiento = 10.0f;
    float factorDificultad = 1.0f;
    float tiempoTotal = 0.0f;
    int lanzamientos = 0;
    bool juegoTerminado = false;
    // Leaving the stage releases play's holds at once (set by the overlays that leave for the menus);
    // otherwise they go with the layer.
    bool limpiarMemoria = false;
    // The back key has left for the menu.
    bool saliendo = false;
    int score = 0;
    int scoreLaunches = 0;
    int scoreMarblesCombo = 0;
    int coins = 0;
    int bonusCoins = 0;
    int caidasAgujeroNegro = 0;
    bool lanzamientoHecho = false;
    // The supernova hint has opened in this flight: closing it must not bring it straight back.
    bool tutorialSupernovaMostrado = false;
    engine::ValueMap levelDictionary;
    int choosedLevel = 0;
};

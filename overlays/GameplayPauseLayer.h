// The pause overlay: the score beside the level's record, the level, difficulty and coins, and five buttons
// orbiting a turning ring: resume, level selection, the sound and music toggles, restart.
#pragma once

#include "engine/2d/Layer.h"

#include "engine/2d/Sprite.h"
#include "engine/ui/LabelBMFont.h"
#include "engine/ui/MenuItemSprite.h"
#include "kestrova/Box2DHelper.h"

#include <string>

class CampoJuego;
class GameplayScene;

class GameplayPauseLayer : public engine::Layer {
public:
    // The buttons go round the ring at this many radians a second; the ring turns with them, a fixed
    // angle behind, so the buttons stay on its marks.
    static constexpr float velocidadOrbita = 0.3f;
    static constexpr float desfaseCirculo = 0.9424777960769379f;
    static constexpr float gradosPorRadian = Kestrova::Box2DHelper::kDegreesPerRadian;
    static constexpr int botones = 5;
    // Touchable names of the five buttons.
    static constexpr const char* nombreReanudar = "resume";
    static constexpr const char* nombreLevelSelection = "levels";
    static constexpr const char* nombreEfectos = "sound";
    static constexpr const char* nombreMusica = "music";
    static constexpr const char* nombreReiniciar = "restart";
    // The buttons in orbit order; button k sits k fifths of a turn ahead of the resume button.
    static constexpr int botonIndiceReanudar = 0;
    static constexpr int botonIndiceLevelSelection = 1;
    static constexpr int botonIndiceEffect = 2;
    static constexpr int botonIndiceMusic = 3;
    static constexpr int botonIndiceReiniciar = 4;

    static constexpr int zLogo = 0;
    static constexpr int zTextos = 9;
    static constexpr int zCirculo = 10;
    static constexpr int zMenu = 2000;
    static constexpr int tagCoinsLabel = 0;
    // The difficulty caption hangs this far below the top right corner; the level this far below it.
    static constexpr float margenDificultad = 60.0f;
    static constexpr float margenNivel = 10.0f;
    // Both keep this much from the right edge, as the coins keep from the left: on shapes up to 3:4 the
    // corner is the window's edge.
    static constexpr float margenDerecho = 16.0f;
    static constexpr float escalaCoins = 0.9f;
    // The gap between the score and the record, as a share of the design width.
    static constexpr float separacionPuntajes = 0.05f;

    // The resume button's heartbeat.
    static constexpr float latidoEspera = 1.0f;
    static constexpr float latidoEncoger = 0.3f;
    static constexpr float latidoEscala = 0.8f;
    static constexpr float latidoVolver = 1.0f;

    // Leaving for the level selection: the black cover fades in, then the scene is replaced.
    static constexpr float fundidoCuadroNegro = 0.15f;
    static constexpr float esperaTransicion = 0.25f;
    static constexpr float duracionTransicion = 0.15f;
    static constexpr int tagSalida = 1;

    static const std::string sonidoReanudar;
    static const std::string sonidoPandero;
    static const std::string mensajeInterstitial;
    static const std::string lugarInterstitial;

    static engine::RefPtr<GameplayPauseLayer> create();

    virtual engine::Sprite* getScoreSprite() const { return scoreSprite.get(); }
    virtual void setScoreSprite(engine::Sprite* value) { scoreSprite = value; }
    virtual engine::Sprite* getHighScoreSprite() const { return highScoreSprite.get(); }
    virtual void setHighScoreSprite(engine::Sprite* value) { highScoreSprite = value; }
    virtual engine::LabelBMFont* getHighScoreLabel() const { return highScoreLabel.get(); }
    virtual engine::LabelBMFont* getScoreLabel() const { return scoreLabel.get(); }
    // Play has just opened the pause: refresh the score row and let the orbit run.
    virtual void activar();
    // Hides the layer and stops its clock; the stack's switch already does the stopping.
    virtual void desactivar();
    virtual void opcionReanudar();
    virtual void opcionLevelSelection();
    virtual void opcionToggleEffect();
    virtual void opcionToggleMusic();
    virtual void opcionReiniciar();
    virtual engine::Sprite* getPauseLogo() const { return pauseLogo.get(); }
    virtual void setPauseLogo(engine::Sprite* value) { pauseLogo = value; }
    virtual engine::Sprite* getCirculo() const { return circulo.get(); }
    virtual void setCirculo(engine::Sprite* value) { circulo = value; }
    // Orbit radius of the buttons, in points.
    virtual float getRadio() const { return radio; }
    virtual void setRadio(float value) { radio = value; }
    virtual engine::MenuItemSprite* getBotonReanudar() const { return botonReanudar.get(); }
    virtual void setBotonReanudar(engine::MenuItemSprite* value) { botonReanudar = value; }
    virtual engine::MenuItemSprite* getBotonLevelSelection() const { return botonLevelSelection.get(); }
    virtual void setBotonLevelSelection(engine::MenuItemSprite* value) { botonLevelSelection = value; }
    virtual engine::MenuItemSprite* getBotonMuteEffect() const { return botonMuteEffect.get(); }
    virtual void setBotonMuteEffect(engine::MenuItemSprite* value) { botonMuteEffect = value; }
    virtual engine::MenuItemSprite* getBotonMuteMusic() const { return botonMuteMusic.get(); }
    virtual void setBotonMuteMusic(engine::MenuItemSprite* value) { botonMuteMusic = value; }
    virtual engine::MenuItemSprite* getBotonReiniciar() const { return botonReiniciar.get(); }
    virtual void setBotonReiniciar(engine::MenuItemSprite* value) { botonReiniciar = value; }

    engine::LabelBMFont* getDifficultyLabel() const { return difficultyLabel.get(); }
    engine::LabelBMFont* getLevelLabel() const { return levelLabel.get(); }
    engine::Sprite* getCoinsLogo() const { return coinsLogo.get(); }
    engine::LabelBMFont* getCoinsLabel() const { return coinsLabel.get(); }
    // Seconds the layer has been shown, summed over every pause of the scene.
    float getTiempoPausa() const { return tiempoPausa; }
    engine::MenuItemSprite* getBoton(int k) const;

    // Moves the ring and the buttons on by dt seconds.
    void update(float dt) override;
    // Stops the music, replaces the scene by the level selection and tells the host.
    void transicionMenu();

protected:
    GameplayPauseLayer() = default;
    bool init() override;

private:
    // True while the way out to the level selection is under way.
    bool saliendo() const;
    GameplayScene* getScene() const;
    CampoJuego* getCampo() const;
    bool crearTextos();
    void crearBotones();
    void colocarBotones();
    // Gives a toggle the pictures of its state: `encendido` shows `on`, pressing it shows `off`.
    static void pintarToggle(engine::MenuItemSprite* boton, bool encendido, const char* on, const char* off);

    engine::RefPtr<engine::Sprite> pauseLogo;
    engine::RefPtr<engine::Sprite> circulo;
    float radio = 0.0f;
    float tiempoPausa = 0.0f;
    engine::RefPtr<engine::MenuItemSprite> botonReanudar;
    engine::RefPtr<engine::MenuItemSprite> botonLevelSelection;
    engine::RefPtr<engine::MenuItemSprite> botonMuteEffect;
    engine::RefPtr<engine::MenuItemSprite> botonMuteMusic;
    engine::RefPtr<engine::MenuItemSprite> botonReiniciar;
    engine::RefPtr<engine::LabelBMFont> difficultyLabel;
    engine::RefPtr<engine::LabelBMFont> levelLabel;
    engine::RefPtr<engine::Sprite> coinsLogo;
    engine::RefPtr<engine::LabelBMFont> coinsLabel;
    engine::RefPtr<engine::Sprite> scoreSprite;
    engine::RefPtr<engine::LabelBMFont> scoreLabel;
    engine::RefPtr<engine::Sprite> highScoreSprite;
    engine::RefPtr<engine::LabelBMFont> highScoreLabel;
};

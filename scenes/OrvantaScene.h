// The first-run intro: on a white screen a quote fades in and is absorbed into dark matter, the picture
// rises to show a dark ball, ghosts show how to drag and release it, and the player's launch draws the
// ball into the dark matter; everything condenses into a black explosion that leads to the logo
// transition. A returning player (a replay from the options) may skip to the main menu.
#pragma once

#include "engine/2d/Layer.h"
#include "host/ReportSource.h"

#include <box2d/b2_math.h>

#include <memory>
#include <string>
#include <vector>

class b2World;
class CitaOrvanta;
class TiritoOrvanta;
class TutorialFondoOrvanta;
class TutorialOrvanta;

namespace engine {
class LayerColor;
class Menu;
class MenuItem;
class Scene;
class Sprite;
} // namespace engine

class OrvantaScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "intro";
    static constexpr const char* destinoTransicion = "transition";
    // Names of the touchables, for scripts and reports.
    static constexpr const char* nombreSkip = "skip";
    static constexpr const char* nombreTirito = "ball";
    // The content's scale: 1 where the visible rectangle is the design height and at least as wide as on
    // a 9:16 phone, less where it is lower or narrower.
    static float escalaContenido();
    // The lowest y the window shows of the content, when the content stands where it starts.
    static float fondoVisible();

    static constexpr int zFondo = -1;
    static constexpr int zContenido = 0;
    static constexpr int zSkip = 1;
    static constexpr int zNegro = 2;
    static constexpr int zCortina = 3;
    // The condensation's wait for the explosion runs on the layer under this tag.
    static constexpr int tagExplosion = 1;
    static constexpr int iteracionesVelocidad = 8;
    static constexpr int iteracionesPosicion = 1;

    // The timeline: the content rises by a quarter of the design height from 20 s to 22 s, the lesson
    // starts then and shows again every 12 s; the volume ramp waits until 29 s.
    static constexpr float esperaSubida = 20.0f;
    static constexpr float duracionSubida = 2.0f;
    static constexpr float tasaSubida = 2.0f;
    static constexpr float alturaSubida = 0.25f;
    static constexpr float intervaloTutorial = 12.0f;
    static constexpr float esperaSonido = 29.0f;
    // Effects volume gained per second by the ramp.
    static constexpr float rampaVolumen = 0.1f;
    // After the release: the content springs back over 3 s, condenses, and 3.5 s later the scene changes
    // through a 4 s fade.
    static constexpr float duracionRegreso = 3.0f;
    static constexpr float esperaCambio = 3.5f;
    static constexpr float duracionTransicion = 4.0f;
    // The condensation: the ball shrinks over 1 s, the dark matter over 3 s; the curtain closes 2 s in,
    // the black layer 2.1 s in, and the explosion sounds at 2 s.
    static constexpr float encogimientoTirito = 1.0f;
    static constexpr float encogimientoMateria = 3.0f;
    static constexpr float esperaCortina = 2.0f;
    static constexpr float cierreCortina = 0.15f;
    static constexpr float esperaNegro = 2.1f;
    static constexpr float cierreNegro = 0.05f;
    static constexpr float esperaExplosion = 2.0f;
    // The skip: blinking (3 s hidden, 1 s in, 3.5 s shown, 1 s out), taken only when mostly visible; it
    // blacks out over 0.15 s and opens the menu through a 0.15 s fade.
    static constexpr float esperaSkip = 3.0f;
    static constexpr float fundidoSkip = 1.0f;
    static constexpr float permanenciaSkip = 3.5f;
    static constexpr uint8_t opacidadMinimaSkip = 101;
    static constexpr float fundidoNegroSkip = 0.15f;
    static constexpr float esperaSalidaSkip = 0.1f;
    static constexpr float duracionTransicionSkip = 0.15f;
    static constexpr float xSkip = 0.65f;
    static constexpr float ySkip = 0.8f;

    static const std::string musicaIntro;
    static const std::string musicaFinal;
    static const std::string sonidoAbsorcion;
    static const std::string sonidoExplosion;
    static const std::string sonidoSkip;
    // The ball and the lesson's sheet, shown from the first frame; the dark matter's, which appears only
    // once the quote has been read, loads in the background.
    static const std::vector<std::string> hojas;
    static const std::vector<std::string> hojasDespues;

    // A scene holding one OrvantaScene; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<OrvantaScene> create();

    // The timeline's steps, in order.
    void mostrarTutorial();
    void reiniciarTutorial();
    void tocarSonidoAntesOrvanta();
    void aumentarVolumenSonido(float dt);
    void condensar();
    void explosionSideral();
    // The end of the lesson: the logo transition. Nothing once the skip was taken; the skip, in turn, is
    // refused once this has changed the scene.
    void orvanta();
    // The skip button's press, and its way out to the main menu.
    void menuSkipCallback();
    void skip();

    engine::Node* getContentNode() const { return contentNode.get(); }
    TiritoOrvanta* getIntroBall() const { return introBall.get(); }
    CitaOrvanta* getQuote() const { return quote.get(); }
    TutorialOrvanta* getTutorial() const { return tutorial.get(); }
    TutorialFondoOrvanta* getTutorialFondo() const { return tutorialFondo.get(); }
    engine::LayerColor* getBlackLayer() const { return blackLayer.get(); }
    engine::Sprite* getCurtainSprite() const { return curtainSprite.get(); }
    // Null on a first run.
    engine::Menu* getSkipMenu() const { return skipMenu.get(); }
    engine::MenuItem* getSkipItem() const { return skipItem.get(); }
    bool getSkipping() const { return skipping; }
    bool getAimingAllowed() const { return aimingAllowed; }
    bool getRampaActiva() const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // "ballState" (the intro ball's estado), "aimingAllowed" and "skipping".
    void describeForReport(engine::ValueMap& report) const override;
    ~OrvantaScene() override;

protected:
    OrvantaScene() = default;
    bool init() override;

private:
    // The touch relative to the content.
    engine::Vec2 relativo(engine::Touch* touch) const;
    // The dark matter's place, in metres of the content.
    b2Vec2 posicionMateria() const;
    // The ramp stops, and the effects play at the stored volume again.
    void detenerRampa();
    void restaurarVolumen();

    std::unique_ptr<b2World> world;
    // Scales the content about the design centre (escalaContenido()).
    engine::RefPtr<engine::Node> marco;
    engine::RefPtr<engine::Node> contentNode;
    engine::RefPtr<engine::LayerColor> blackLayer;
    engine::RefPtr<engine::Sprite> curtainSprite;
    engine::RefPtr<engine::Menu> skipMenu;
    engine::RefPtr<engine::MenuItem> skipItem;
    engine::RefPtr<TiritoOrvanta> introBall;
    engine::RefPtr<CitaOrvanta> quote;
    engine::RefPtr<TutorialOrvanta> tutorial;
    engine::RefPtr<TutorialFondoOrvanta> tutorialFondo;
    bool skipping = false;
    bool aimingAllowed = false;
    // One leave: set by whichever way out replaces the scene first.
    bool saliendo = false;
    bool entrado = false;
};

// The logo transition after the intro's explosion: twenty translucent marbles drift and bounce on a starry
// background while the logo and its two counter-rotating rings fade in; after 13 s the screen fades to
// black and at 15 s the first level opens (first run) or the options come back (a replayed intro).
// Not to be confused with engine::TransitionScene, the engine's scene-to-scene fade.
#pragma once

#include "engine/2d/Layer.h"
#include "host/ReportSource.h"

#include <memory>
#include <string>
#include <vector>

class b2World;
class BolitaTransition;

namespace engine {
class LayerColor;
class Scene;
class Sprite;
} // namespace engine

class TransitionScene : public engine::Layer, public host::ReportSource {
public:
    static constexpr const char* nombreRegistro = "transition";
    // Where a replayed intro returns to.
    static constexpr const char* destinoOpciones = "options";

    static constexpr int cantidadBolitas = 20;
    static constexpr int zFondo = -1;
    static constexpr int zCirculos = 1;
    static constexpr int zBolitas = 1;
    static constexpr int zLogo = 2;
    static constexpr int zNegro = 3;

    // The logo and the rings wait 4 s, then fade in over 2 s (logo), 4 s (big ring) and 3 s (small ring).
    static constexpr float esperaLogo = 4.0f;
    static constexpr float fundidoLogo = 2.0f;
    static constexpr float fundidoCirculoGrande = 4.0f;
    static constexpr float fundidoCirculoChico = 3.0f;
    // Each ring turns once every 4 s, the big one clockwise, the small one the other way.
    static constexpr float periodoCirculos = 4.0f;
    // The black-out starts at 13 s and takes 2 s; the scene leaves at 15 s through a 2 s fade.
    static constexpr float esperaNegro = 13.0f;
    static constexpr float fundidoNegro = 2.0f;
    static constexpr float esperaCambio = 15.0f;
    static constexpr float duracionTransicion = 2.0f;
    static constexpr int iteracionesVelocidad = 8;
    static constexpr int iteracionesPosicion = 1;
    // The frame whose width sets the margin of the edge box around the visible area.
    static constexpr const char* imagenMargen = "Bolita_Amarillo_01.png";

    // The sheets the scene holds until it leaves: the background, shown from the first frame, and the
    // marbles, circles and logo, which fade in seconds later and so load in the background. The screen that
    // follows holds the background from its making, so it stays on for that one.
    static const std::vector<std::string> hojas;
    static const std::vector<std::string> hojasDespues;

    // A scene holding one TransitionScene; null when it cannot be built.
    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<TransitionScene> create();

    // The end of the timeline (at 15 s): the options when the intro was replayed, else the first level,
    // unlocked first. Only the first call leaves.
    void cambiarEscena();

    b2World* getWorld() const { return world.get(); }
    const std::vector<engine::RefPtr<BolitaTransition>>& getMarbles() const { return marbles; }
    engine::Sprite* getLogo() const { return logo.get(); }
    engine::Sprite* getBigCircle() const { return bigCircle.get(); }
    engine::Sprite* getSmallCircle() const { return smallCircle.get(); }
    engine::LayerColor* getBlackLayer() const { return blackLayer.get(); }
    // The edge box the marbles bounce in, in layer points.
    engine::Rect getPerimetro() const;

    bool touchBegan(engine::Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    // "driftingMarbles": an array with "x", "y" (layer points) of each marble.
    void describeForReport(engine::ValueMap& report) const override;
    ~TransitionScene() override;

protected:
    TransitionScene() = default;
    bool init() override;

private:
    // The static walls around the visible outer box, one marble width outside it.
    void establecerPerimetro();

    std::unique_ptr<b2World> world;
    std::vector<engine::RefPtr<BolitaTransition>> marbles;
    engine::RefPtr<engine::Sprite> logo;
    engine::RefPtr<engine::Sprite> bigCircle;
    engine::RefPtr<engine::Sprite> smallCircle;
    engine::RefPtr<engine::LayerColor> blackLayer;
    float margen = 0.0f;
    bool saliendo = false;
};

// The credits: an endless roll of pictures scrolling up over the stars, which a finger can hold and drag,
// six invisible marbles bouncing behind it that flash when two of them collide, and a back button to the
// menu. Its music plays once.
#pragma once

#include "engine/2d/Layer.h"

#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <string>
#include <vector>

class b2World;
class BolitaMenu;

namespace engine {
class LayerColor;
class Scene;
class Sprite;
} // namespace engine

class CreditsScene : public engine::Layer, public b2ContactListener {
public:
    static constexpr const char* nombreRegistro = "credits";
    // The back button, for scripts and reports.
    static constexpr const char* nombreHome = "back";

    // The roll rises 50 points a second and is 4 design heights long.
    static constexpr float velocidadRoll = 50.0f;
    static constexpr float alturasRoll = 4.0f;

    static constexpr int cantidadBolitas = 6;
    // The marbles' flash: up to opacity 120 in 0.2 s, back to nothing in 0.8 s.
    static constexpr float subidaDestello = 0.2f;
    static constexpr float bajadaDestello = 0.8f;
    static constexpr uint8_t opacidadDestello = 120;

    // The world step.
    static constexpr int iteracionesVelocidad = 8;
    static constexpr int iteracionesPosicion = 1;
    // The walls around the marbles.
    static constexpr float friccionParedes = 0.2f;

    static constexpr float escalaHome = 0.8f;
    static constexpr float escalaHomePulsado = 0.7f;
    static constexpr float duracionHomePulsado = 0.6f;
    static constexpr float fundidoSalida = 0.2f;
    static constexpr float esperaTransicion = 0.25f;
    static constexpr float duracionTransicion = 0.5f;
    static constexpr int zFondo = -1;
    static constexpr int zRoll = 0;
    static constexpr int zBolitas = 1;
    static constexpr int zBlackLayer = 10;

    static const std::string musica;
    static const std::string sonidoHome;
    static const std::string hoja;
    static const std::string hojaFondo;

    // One line of the roll: a heading (or separator, logo, dedication) and what hangs under it.
    struct Entrada {
        std::string espanol;
        std::string ingles;
        // Height in the roll, in design heights.
        float y = 0.0f;
        std::vector<std::string> colgados;
        // Under the special thanks the parties stand lower and the family line comes last.
        bool agradecimientos = false;
    };
    static const std::vector<Entrada> entradas;
    // Below the special-thanks heading, the family line's fixed height in its coordinates.
    static constexpr float yFamilia = -170.2f;
    static const std::string familiaEspanol;
    static const std::string familiaIngles;

    static engine::RefPtr<engine::Scene> scene();
    static engine::RefPtr<CreditsScene> create();
    ~CreditsScene() override;

    // Stops the music and fades to the menu; the screen's one way out, so a second call does nothing.
    void transicionMenu();
    // The edge box one marble width outside the visible area.
    void establecerPerimetro();

    // Flashes both marbles of a pair; a wall (a body without a picture) flashes nothing.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact*) override {}

    float getScrollSpeed() const { return scrollSpeed; }
    bool getSaliendo() const { return saliendo; }
    engine::Node* getCreditsRoll() const { return creditsRoll.get(); }
    engine::Sprite* getHomeButton() const { return homeButton.get(); }
    engine::LayerColor* getBlackLayer() const { return blackLayer.get(); }
    b2World* getWorld() const { return world.get(); }
    const std::vector<engine::RefPtr<BolitaMenu>>& getMarbles() const { return marbles; }
    // Where the roll starts, and where it is put back when it wraps or is dragged below its start.
    engine::Vec2 inicioRoll() const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    void keyBackClicked() override;
    void update(float dt) override;
    void onExit() override;

protected:
    CreditsScene() = default;
    bool init() override;

private:
    void construirRoll();
    // The roll follows the finger; then the wrap and the floor.
    void arrastrarRoll(const engine::Vec2& p);
    // Back to the start once the roll's origin has reached the top of the screen.
    void comprobarVuelta();
    void uncover();

    std::unique_ptr<b2World> world;
    std::vector<engine::RefPtr<BolitaMenu>> marbles;
    float scrollSpeed = velocidadRoll;
    bool saliendo = false;
    engine::RefPtr<engine::Sprite> homeButton;
    engine::RefPtr<engine::LayerColor> blackLayer;
    engine::RefPtr<engine::Node> creditsRoll;
    engine::Vec2 touchStart;
    float rollStartY = 0.0f;
};

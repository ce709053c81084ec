// The intro's ghost demonstration of a launch: a ghost hand presses on the ball, drags down and sways, then
// a ghost ball flies up and to the left in a small world of its own and is drawn into the dark matter.
#pragma once

#include "engine/2d/Node.h"

#include <box2d/b2_math.h>
#include <memory>

class b2Body;
class b2World;

namespace engine {
class Sprite;
}

class TutorialOrvanta : public engine::Node {
public:
    static constexpr float amortiguamientoLineal = 2.0f;
    static constexpr float amortiguamientoAngular = 0.5f;
    static constexpr float friccion = 0.2f;
    static constexpr float densidad = 0.8f;
    static constexpr float restitucion = 0.8f;
    static constexpr float fuerzaAtraccion = 400.0f;
    // The ghost's launch: up and to the left, 120 m/s on each axis, with a spin, times the mass.
    static constexpr float impulsoLanzamiento = 120.0f;
    static constexpr float giroLanzamiento = 20.0f;
    static constexpr int iteracionesVelocidad = 8;
    static constexpr int iteracionesPosicion = 1;

    // The hand: held from above its top-left corner, it starts 0.7 of its height above the ball, shows,
    // presses down onto it and drags, sways 45 degrees one way and 90 the other, and goes.
    static constexpr float anclaManoY = 1.5f;
    static constexpr float subidaMano = 0.7f;
    static constexpr float esperaMano = 0.15f;
    static constexpr float fundidoMano = 0.2f;
    static constexpr uint8_t opacidadMano = 150;
    static constexpr float bajadaMano = 1.5f;
    static constexpr float esperaGiro = 1.2f;
    static constexpr float giroIda = 45.0f;
    static constexpr float duracionIda = 0.7f;
    static constexpr float giroVuelta = -90.0f;
    static constexpr float duracionVuelta = 1.0f;
    static constexpr float salidaMano = 0.1f;
    // The ghost ball shows 4.75 s in, is launched and fades out over 1.5 s.
    static constexpr float esperaFantasma = 4.75f;
    static constexpr float fundidoFantasma = 0.1f;
    static constexpr uint8_t opacidadFantasma = 120;
    static constexpr float salidaFantasma = 1.5f;
    static constexpr float fundidoDetener = 0.2f;

    // The ghosts of the ball whose body is `body`; null when their pictures cannot be made.
    static engine::RefPtr<TutorialOrvanta> crearTutorialOrvanta(b2Body* body);
    ~TutorialOrvanta() override;

    // One demonstration from `point`; nothing once stopped.
    void mostrarTutorial(const engine::Vec2& point);
    void lanzarTirito();
    // The ghost ball is pulled toward `target` (metres) once launched.
    void afectarGravedad(const b2Vec2& target);
    // For good: the ghosts fade out and never show again.
    void detenerTutorial();

    virtual engine::Sprite* getMano() const { return mano.get(); }
    virtual engine::Sprite* getTirito() const { return tirito.get(); }
    virtual engine::Vec2 getPosicionTirito() const { return posicionTirito; }
    virtual void setPosicionTirito(const engine::Vec2& value) { posicionTirito = value; }

    bool getStopped() const { return stopped; }
    b2Body* getGhostBody() const { return ghostBody; }

    void update(float dt) override;
    void onEnter() override;

protected:
    TutorialOrvanta() = default;
    bool init() override;

private:
    void setPhysics(b2Body* body);

    engine::RefPtr<engine::Sprite> tirito;
    engine::RefPtr<engine::Sprite> mano;
    engine::Vec2 posicionTirito;
    std::unique_ptr<b2World> ghostWorld;
    b2Body* ghostBody = nullptr;
    b2Vec2 ghostStart{0.0f, 0.0f};
    b2Vec2 pullTarget{0.0f, 0.0f};
    // The pull waits for afectarGravedad's target and for the ghost's launch.
    bool targetSet = false;
    bool pullOn = false;
    bool stopped = false;
};

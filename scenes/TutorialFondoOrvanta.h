// The intro's ghost aura and arrow beneath the ghost hand: the aura grows and turns faster as the hand
// drags, the arrow shows and sways, then both fade.
#pragma once

#include "engine/2d/Node.h"

namespace engine {
class Sprite;
}

class TutorialFondoOrvanta : public engine::Node {
public:
    static constexpr int tagGiro = 1;
    static constexpr float escalaInicial = 0.05f;
    static constexpr float escalaFinal = 0.55f;
    // The aura turns with its growth, up to half a turn a second.
    static constexpr float rangoEscala = 0.6f;
    static constexpr float velocidadMaxima = 0.5f;
    static constexpr uint8_t opacidad = 150;
    static constexpr float fundidoAura = 0.1f;
    static constexpr float crecimientoAura = 2.0f;
    static constexpr float permanenciaAura = 2.4f;
    static constexpr float salida = 0.2f;
    static constexpr float esperaFlecha = 0.75f;
    static constexpr float fundidoFlecha = 0.2f;
    static constexpr float pausaFlecha = 0.6f;
    static constexpr float esperaGiro = 1.5f;
    static constexpr float giroIda = 45.0f;
    static constexpr float duracionIda = 0.7f;
    static constexpr float giroVuelta = -90.0f;
    static constexpr float duracionVuelta = 1.0f;

    static engine::RefPtr<TutorialFondoOrvanta> crearTutorialFondoOrvanta();

    // One demonstration at `point`; nothing once stopped.
    void mostrarTutorial(const engine::Vec2& point);
    // For good: the ghosts fade out and never show again.
    void detenerTutorial();

    virtual engine::Sprite* getIndicador() const { return indicador.get(); }
    virtual engine::Sprite* getAura() const { return aura.get(); }
    virtual engine::Vec2 getPosicionTirito() const { return posicionTirito; }
    virtual void setPosicionTirito(const engine::Vec2& value) { posicionTirito = value; }

    bool getStopped() const { return stopped; }
    float getVelocidadAura() const;

    void update(float dt) override;
    void onEnter() override;

protected:
    TutorialFondoOrvanta() = default;
    bool init() override;

private:
    engine::RefPtr<engine::Sprite> aura;
    engine::RefPtr<engine::Sprite> indicador;
    engine::Vec2 posicionTirito;
    bool stopped = false;
};

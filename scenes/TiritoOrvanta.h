// The intro's dark ball: it waits trembling under the rising picture, shows a dark power aura and arrow
// while the player drags from it, and on release flies against the drag and is drawn into the dark matter.
#pragma once

#include "engine/2d/Node.h"

#include <box2d/b2_math.h>
#include <string>

class b2Body;
class b2World;

namespace engine {
class Sprite;
}

class TiritoOrvanta : public engine::Node {
public:
    static constexpr int estadoEsperando = 0;
    static constexpr int estadoApuntando = 1;
    static constexpr int estadoLanzado = 2;

    // The picture is the node's child with this tag; the aura turns under its own tag; the launch sound's
    // follow-up waits under the last.
    static constexpr int tagImagen = 1;
    static constexpr int tagAura = 3;
    static constexpr int tagCarga = 200;
    static constexpr int zAura = -2;
    static constexpr int zIndicador = -1;
    static constexpr float anclaIndicador = -0.1f;

    static constexpr float amortiguamientoLineal = 2.0f;
    static constexpr float amortiguamientoAngular = 0.5f;
    static constexpr float friccion = 0.2f;
    static constexpr float densidad = 1.0f;
    static constexpr float restitucion = 0.8f;
    // The pull toward the dark matter after the launch, times the mass.
    static constexpr float fuerzaAtraccion = 400.0f;
    // The tremble: 5 % of the picture's width, faster while aimed, none in flight.
    static constexpr float amplitudTemblor = 0.05f;
    static constexpr float frecuenciaTemblor = 8.0f;
    static constexpr float frecuenciaTemblorApuntando = 20.0f;
    // The aura grows from 1.01 to 3 picture widths with the drag and turns up to half a turn a second.
    static constexpr float auraMinima = 1.01f;
    static constexpr float auraMaxima = 3.0f;
    static constexpr float velocidadAuraMaxima = 0.5f;
    static constexpr float fundidoApuntar = 0.3f;
    static constexpr float esperaCarga = 1.2f;
    // Launch: 60 to 120 m/s and a spin of 6 to 20 rad/s with the aura's size, times the mass.
    static constexpr float impulsoMinimo = 60.0f;
    static constexpr float impulsoExtra = 60.0f;
    static constexpr float giroMinimo = 6.0f;
    static constexpr float giroExtra = 14.0f;

    static const std::string sonidoLanzando;

    // The ball under the bottom edge of the screen, with its body in `world`; null when its pictures
    // cannot be made.
    static engine::RefPtr<TiritoOrvanta> crearTirito(b2World* world);

    // A touch at p (relative to the intro's content) begins or continues the aim.
    void lanzandoTirito(const engine::Vec2& p);
    // The arrow against the drag and the aura's size with its length.
    void calcularPotenciaDireccion(const engine::Vec2& p);
    // Release: the ball flies the way the arrow points, harder the larger the aura.
    void lanzarTirito();
    // From now on the body is pulled toward `target` (metres).
    void afectarGravedad(const b2Vec2& target);

    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(const engine::RefPtr<engine::Sprite>& value) { sprite = value; }
    virtual engine::Sprite* getAura() const { return aura.get(); }
    virtual void setAura(const engine::RefPtr<engine::Sprite>& value) { aura = value; }
    virtual engine::Sprite* getIndicador() const { return indicador.get(); }
    virtual void setIndicador(const engine::RefPtr<engine::Sprite>& value) { indicador = value; }
    virtual b2Body* getBody() const { return body; }
    virtual void setBody(b2Body* value) { body = value; }
    virtual int getEstado() const { return estado; }
    virtual void setEstado(int value) { estado = value; }

    const engine::Vec2& getStartPosition() const { return startPosition; }
    bool getPullOn() const { return pullOn; }
    // The aura's turning rate, in turns a second.
    float getVelocidadAura() const;

    void update(float dt) override;
    void onEnter() override;

protected:
    TiritoOrvanta() = default;
    bool init() override;

private:
    void setPhysics(b2World* world);
    // The aura's scale when it is as wide as the picture.
    float escalaBase() const;

    engine::RefPtr<engine::Sprite> sprite;
    engine::RefPtr<engine::Sprite> aura;
    engine::RefPtr<engine::Sprite> indicador;
    // Owned by the intro's world.
    b2Body* body = nullptr;
    int estado = estadoEsperando;
    engine::Vec2 startPosition;
    float elapsed = 0.0f;
    b2Vec2 pullTarget{0.0f, 0.0f};
    bool pullOn = false;
    unsigned launchSoundId = 0;
};

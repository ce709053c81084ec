// A rock with a circular body. A free asteroid is a heavy dynamic body the balls can push, and it passes
// wormholes and falls into black holes; a path asteroid is a kinematic body travelling for ever on an
// ellipse, bouncing the balls it meets.
#pragma once

#include "gameplay/elements/ElementoJuego.h"

#include <box2d/b2_body.h>
#include <string>

class Asteroide : public ElementoJuego {
public:
    static constexpr int estadoNormal = 0;
    static constexpr int estadoAbsorbido = 1;
    // Points from a black hole's centre within which a free asteroid is swallowed.
    static constexpr float umbralAgujeroNegro = 4.0f;
    // A black hole reaches this share of the asteroid's half width beyond the spiral's radius.
    static constexpr float alcanceAgujeroNegro = 0.35f;
    // Beyond the visible outer box by this share of the picture's width, a free asteroid is switched off.
    static constexpr float margenSalida = 0.4f;
    // The rock fills only part of its frame: body radius = picture width x this.
    static constexpr float radioGrande = 0.31f;
    static constexpr float radioMediano = 0.3f;
    static constexpr float radioPequeno = 0.24f;
    static constexpr float densidad = 40.0f;
    static constexpr float friccion = 0.2f;
    static constexpr float restitucion = 0.8f;
    static constexpr float amortiguamientoLineal = 0.2f;
    static constexpr float amortiguamientoAngular = 0.1f;
    // The picture's vanish into a black hole, stopped by a reset.
    static constexpr int tagAbsorcion = 1;

    // A free asteroid at `point`; `size` is "small", "medium" or "big".
    static engine::RefPtr<Asteroide> create(CampoElementos* layer, const engine::Vec2& point,
                                            const std::string& size);
    // A path asteroid on the ellipse centred at `point` with semi-axes radioX, radioY (points), turned by
    // `rotation` degrees, run at `velocidadangular` radians a second from the angle `periodo` (radians).
    static engine::RefPtr<Asteroide> create(CampoElementos* layer, const engine::Vec2& point,
                                            const std::string& size, float radioX, float radioY,
                                            float rotation, float velocidadangular, float periodo);

    virtual void setPhysics(b2World* world, b2BodyType type);
    virtual CampoElementos* getParentLayer() const { return parentLayer; }
    virtual void setParentLayer(CampoElementos* value) { parentLayer = value; }
    virtual b2Body* getBody() const { return body; }
    virtual void setBody(b2Body* value) { body = value; }
    virtual int getEstado() const { return estado; }
    virtual void setEstado(int value) { estado = value; }

    void reiniciar();
    void desactivar();
    void absorberAgujeroNegro();

    void update(float dt) override;

protected:
    Asteroide() = default;
    bool initLibre(CampoElementos* layer, const engine::Vec2& point, const std::string& size);
    bool initTrayectoria(CampoElementos* layer, const engine::Vec2& point, const std::string& size,
                         float radioX, float radioY, float rotation, float velocidadangular, float periodo);

private:
    enum class Movimiento { Libre, Trayectoria };

    void elegirImagen(const std::string& size);
    void pasoLibre();
    void pasoTrayectoria(float dt);
    void detenerSuccion();
    // The picture's position as the play field sees it, whatever node it hangs from.
    engine::Vec2 posicionEnCapa() const;
    // Where the path puts the picture, in the play field's space, `t` seconds into the attempt.
    engine::Vec2 puntoTrayectoria(float t) const;

    Movimiento movimiento = Movimiento::Libre;
    b2Body* body = nullptr;
    CampoElementos* parentLayer = nullptr;
    int estado = estadoNormal;
    std::string tamano;
    engine::Vec2 centroElipse;
    float radioX = 0.0f;
    float radioY = 0.0f;
    float rotacionElipse = 0.0f;
    float velocidadAngular = 0.0f;
    float fase = 0.0f;
    float elapsed = 0.0f;
    bool justTeleported = false;
    unsigned suctionSoundId = 0;
    bool suctionPlaying = false;
};

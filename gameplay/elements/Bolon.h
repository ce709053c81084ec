// The big marble: a bigger picture gives it a bigger body; it bursts with the big marbles' animation.
#pragma once

#include "gameplay/elements/BolitaAbstracta.h"

class Bolon : public BolitaAbstracta {
public:
    static constexpr float densidad = 1.0f;
    static constexpr float restitucion = 0.6f;

    static engine::RefPtr<Bolon> create(CampoElementos* layer, const engine::Vec2& point,
                                        const std::string& text);

    void setPhysics(b2World* world) override;
    void asignarImagen(const std::string& text) override;

protected:
    Bolon() = default;
};

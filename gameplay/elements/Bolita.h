// The plain marble: light, lively, in one of seven colours.
#pragma once

#include "gameplay/elements/BolitaAbstracta.h"

class Bolita : public BolitaAbstracta {
public:
    static constexpr float densidad = 1.0f;
    static constexpr float restitucion = 0.8f;

    static engine::RefPtr<Bolita> create(const engine::Vec2& point, const std::string& text);

    void setPhysics(b2World* world) override;
    void asignarImagen(const std::string& text) override;

protected:
    Bolita() = default;
};

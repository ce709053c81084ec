// The dark marble: six times as dense as a plain one, so the ball moves it less and it scores double.
#pragma once

#include "gameplay/elements/BolitaAbstracta.h"

class BolitaOscura : public BolitaAbstracta {
public:
    static constexpr float densidad = 6.0f;
    static constexpr float restitucion = 0.6f;

    static engine::RefPtr<BolitaOscura> create(const engine::Vec2& point, const std::string& text);

    void setPhysics(b2World* world) override;
    void asignarImagen(const std::string& text) override;

protected:
    BolitaOscura() = default;
};

// The big dark marble: big and dense, the hardest marble to move and the one worth most.
#pragma once

#include "gameplay/elements/BolitaAbstracta.h"

class BolonOscuro : public BolitaAbstracta {
public:
    static constexpr float densidad = 5.8f;
    static constexpr float restitucion = 0.6f;

    static engine::RefPtr<BolonOscuro> create(CampoElementos* layer, const engine::Vec2& point,
                                              const std::string& text);

    void setPhysics(b2World* world) override;
    void asignarImagen(const std::string& text) override;

protected:
    BolonOscuro() = default;
};

// The plain marble: light, lively, in one of seven colours.
#pragma once

#include "gameplay/elements/BolitaAbstracta.h"

#include <array>

class Bolita : public BolitaAbstracta {
public:
    // The colours a level may name; any other is drawn at random.
    static constexpr std::array<const char*, 7> kColoresAceptados = {"Amarilla", "Azul", "Blanca", "Naranja",
                                                                     "Purpura",  "Roja", "Verde"};

    static constexpr float densidad = 1.0f;
    static constexpr float restitucion = 0.8f;

    static engine::RefPtr<Bolita> create(const engine::Vec2& point, const std::string& text);

    void setPhysics(b2World* world) override;
    void asignarImagen(const std::string& text) override;

protected:
    Bolita() = default;
};

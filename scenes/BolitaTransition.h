// One of the logo transition's drifting marbles: a translucent marble of a random colour and shade that
// bounces without loss in the transition's world until the scene ends.
#pragma once

#include "scenes/BolitaFlotante.h"

class b2World;

class BolitaTransition : public BolitaFlotante {
public:
    // The eight frame formats, picked by the first draw; the second picks the shade 1 to 4.
    static constexpr int formatos = 8;
    static const char* const formatosImagen[formatos];
    static constexpr int tonos = 4;
    // The marble appears after 2 s and fades to a translucent 100 over 3 s.
    static constexpr float esperaAparicion = 2.0f;
    static constexpr float duracionAparicion = 3.0f;
    static constexpr uint8_t opacidadFinal = 100;

    // A marble with its body placed at random in the visible outer box, in `world`; null when its picture
    // cannot be made.
    static engine::RefPtr<BolitaTransition> crearBolitaTransition(b2World* world);

    void onEnter() override;

protected:
    BolitaTransition() = default;
    bool init() override;
};

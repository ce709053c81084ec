// Fast settling: the tail of a shot, when the ball and the marbles only creep and nothing much can change,
// plays several steps per drawn frame, easing in and out so it reads as the game hurrying. The same holds
// for the wait between the last marble out and the level's end, and for the ball's return to its start
// after a hurried flight. It only asks the host for more steps per drawn frame (Director::setStepRate); every
// step is the same fixed step as ever, so scores, stores and the world come out the same with it on or off.
// A small fast-forward mark shows it. The player can turn it off in the options.
#pragma once

#include "engine/2d/Node.h"
#include "engine/2d/Sprite.h"

#include <string>

class GameplayLayer;

class AsentamientoRapido : public engine::Node {
public:
    // Steps per drawn frame at full hurry.
    static constexpr float ritmoMaximo = 4.0f;
    // A body slower than this (m/s) is creeping; every moving body must creep this long (seconds of play)
    // before the hurry starts.
    static constexpr float velocidadCalma = 6.0f;
    static constexpr float esperaCalma = 0.15f;
    // Seconds of play to ease from real time to full hurry, and back.
    static constexpr float duracionRampa = 0.3f;
    // The hurry has eased out this long (seconds of play) before the returning ball is ready.
    static constexpr float margenListo = 0.05f;
    static const std::string imagenPrisa;
    static constexpr int zPrisa = 20;

    static engine::RefPtr<AsentamientoRapido> create(GameplayLayer* layer);

    // The player's switch, stored as "AsentamientoRapido"; on unless stored false.
    static bool activado();

    // One step of play, after the world's: whether to hurry, and the rate asked of the host. `enJuego` is
    // false while anything but the heads-up display shows.
    void actualizar(float dt, bool enJuego);
    // An attempt starts: real time.
    void reiniciar();

    // The rate asked in the last step (1 is real time).
    float getRitmo() const { return ritmo; }
    engine::Sprite* getMarca() const { return marca.get(); }

private:
    explicit AsentamientoRapido(GameplayLayer* layer) : layer(layer) {}
    bool init() override;
    bool quierePrisa(float dt, bool enJuego);
    bool todoLento() const;

    GameplayLayer* layer;
    engine::RefPtr<engine::Sprite> marca;
    // Seconds every moving body has crept, up to now.
    float calma = 0.0f;
    // The flight ended hurried: its return hurries too.
    bool sigue = false;
    // Seconds the ball has been appearing.
    float aparicion = 0.0f;
    // 0 real time, 1 full hurry; eased into the rate.
    float progreso = 0.0f;
    float ritmo = 1.0f;
};

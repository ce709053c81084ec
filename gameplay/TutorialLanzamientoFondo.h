// The aiming visuals of the first level's launch demonstration (a ghost aura, arrow and guide line that
// follow the ghost hand's drag) and the picture near the first ring that asks the player to hit the marbles.
#pragma once

#include "engine/2d/Node.h"

namespace engine {
class Sprite;
}
class GameplayLayer;

class TutorialLanzamientoFondo : public engine::Node {
public:
    // Tag of the aura's speed control, whose rate the drag sets.
    static constexpr int tagGiroAura = 1;
    static constexpr float escalaAuraInicial = 0.05f;
    static constexpr float escalaAuraFinal = 0.65f;
    static constexpr float velocidadGiroMaxima = 0.5f;

    // `puntoTroya` is the first ring's picture position, where the message shows.
    static engine::RefPtr<TutorialLanzamientoFondo>
    crearTutorialLanzamientoFondo(const engine::Vec2& puntoTroya);

    bool getDetenido() const { return detenido; }
    float getTiempo() const { return tiempo; }
    const engine::Vec2& getPuntoTroya() const { return puntoTroya; }
    void setPuntoTroya(const engine::Vec2& value) { puntoTroya = value; }
    engine::Sprite* getIndicador() const { return indicador.get(); }
    engine::Sprite* getLineaGuia() const { return lineaGuia.get(); }
    engine::Sprite* getAura() const { return aura.get(); }
    bool getMensajeMostrado() const { return mensajeMostrado; }
    void setMensajeMostrado(bool value) { mensajeMostrado = value; }
    engine::Sprite* getMensajeTroya() const { return mensajeTroya.get(); }
    void setMensajeTroya(engine::Sprite* value);

    // One round of the aiming visuals from the real ball's position; ignored once stopped.
    void mostrarTutorial(const engine::Vec2& point);
    // Fades the message in near `point`, once per attempt.
    void mostrarMensaje(const engine::Vec2& point);
    // The player launched: the message fades out.
    void detenerMensajeTutorial();
    // The ball flies: the aiming visuals fade out and stay stopped until reiniciar().
    void detenerTutorial();
    // A new attempt: visuals hidden at once, the message shown again.
    void reiniciar();

    // Turns the arrow and guide line along the drag of the play field's ghost hand and spins the aura as
    // it grows.
    void update(float dt) override;

protected:
    TutorialLanzamientoFondo() = default;
    bool init() override;

private:
    GameplayLayer* getGameplay() const;
    void reiniciarVisuales(float fundido);
    void girarAura();

    bool detenido = false;
    float tiempo = 0.0f;
    engine::Vec2 puntoTroya;
    engine::RefPtr<engine::Sprite> indicador;
    engine::RefPtr<engine::Sprite> lineaGuia;
    engine::RefPtr<engine::Sprite> aura;
    engine::Vec2 posicionTirito;
    bool mensajeMostrado = false;
    engine::RefPtr<engine::Sprite> mensajeTroya;
};

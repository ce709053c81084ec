// A single tutorial picture over the play field that fades in, by itself after a delay or when asked, and
// fades out again: the be-careful warning of galaxy 3, level 9.
#pragma once

#include "engine/2d/Node.h"

#include <string>

namespace engine {
class Sprite;
}

class TutorialMensaje : public engine::Node {
public:
    static constexpr float duracionFundido = 0.8f;
    // Tag of the pending delayed appearance.
    static constexpr int tagRetardo = 1;

    // `retardo` seconds before the picture shows by itself (0: only when asked); a delayed picture stays
    // `duracion` seconds before it fades out. Null when the frame is missing.
    static engine::RefPtr<TutorialMensaje> crearTutorialMensaje(const std::string& picture,
                                                                const engine::Vec2& position,
                                                                const engine::Vec2& anchor, float retardo,
                                                                float duracion);

    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(engine::Sprite* value);
    bool getMostrado() const { return mostrado; }
    float getRetardo() const { return retardo; }
    float getDuracion() const { return duracion; }

    // Fades the picture in, once per attempt.
    void mostrarTutorial();
    // A new attempt: hidden again, and shown once more.
    void reiniciar();
    // The player launched: a picture shown on request fades out.
    void detenerTutorial();

protected:
    TutorialMensaje() = default;

private:
    void programarRetardo();

    engine::RefPtr<engine::Sprite> sprite;
    bool mostrado = false;
    float retardo = 0.0f;
    float duracion = 0.0f;
};

// The intro's quote: it fades in over a slow ripple, its author's name appears beneath it, and at 15 s it
// is absorbed into a small animated cloud of dark matter that grows where the quote stood.
#pragma once

#include "engine/2d/Node.h"

#include <string>

namespace engine {
class NodeGrid;
class Sprite;
} // namespace engine

class CitaOrvanta : public engine::Node {
public:
    static constexpr int tagCita = 1;
    static constexpr int tagAutor = 2;
    static constexpr const char* hoja = "OrvantaScene/OrvantaScene_Cita";
    static constexpr const char* imagenCitaES = "Intro_CitaES.png";
    static constexpr const char* imagenCitaEN = "Intro_CitaEN.png";
    static constexpr const char* imagenAutor = "Intro_CitaAutor.png";
    static constexpr const char* nombreAnimacion = "materiaoscura";
    static constexpr int cuadrosMateria = 15;
    static constexpr float retardoCuadroMateria = 1.0f / 24.0f;

    // The ripple under the quote: 40 s, 15 x 15 cells, 5 waves of 5 points, both ways, for ever.
    static constexpr float duracionOndas = 40.0f;
    static constexpr int celdasOndas = 15;
    static constexpr unsigned ondas = 5;
    static constexpr float amplitudOndas = 5.0f;
    // The quote waits 3 s, fades in over 2 s and is absorbed 10 s later (at 15 s); the author fades in at
    // 5 s and out from 13 s.
    static constexpr float esperaCita = 3.0f;
    static constexpr float fundidoCita = 2.0f;
    static constexpr float esperaAbsorcion = 10.0f;
    static constexpr float esperaAutor = 5.0f;
    static constexpr float fundidoAutor = 2.0f;
    static constexpr float permanenciaAutor = 6.0f;
    // Absorbed: the quote fades out over 1 s while the dark matter waits 1 s and grows for 1 s.
    static constexpr float fundidoAbsorcion = 1.0f;
    static constexpr float esperaMateria = 1.0f;
    static constexpr float crecimientoMateria = 1.0f;
    static constexpr float tasaCrecimiento = 2.0f;

    // The quote in the device's language, centred on the visible area; null when it cannot be made.
    static engine::RefPtr<CitaOrvanta> crearCitaOrvanta();

    // The quote goes, the dark matter comes.
    void absorberCita(engine::Node* node);

    virtual engine::Sprite* getSprite() const { return sprite.get(); }
    virtual void setSprite(const engine::RefPtr<engine::Sprite>& value) { sprite = value; }
    virtual engine::Sprite* getMateriaOscura() const { return materiaOscura.get(); }
    virtual void setMateriaOscura(const engine::RefPtr<engine::Sprite>& value) { materiaOscura = value; }
    virtual engine::Sprite* getAutorCita() const { return autorCita.get(); }
    virtual void setAutorCita(const engine::RefPtr<engine::Sprite>& value) { autorCita = value; }

    // Where the quote stands, in the intro's content.
    engine::Vec2 getPosicionCita() const;
    engine::NodeGrid* getOndas() const { return grid.get(); }

    void onExit() override;

protected:
    CitaOrvanta() = default;
    bool init() override;

private:
    engine::RefPtr<engine::Sprite> sprite;
    engine::RefPtr<engine::NodeGrid> grid;
    engine::RefPtr<engine::Sprite> materiaOscura;
    engine::RefPtr<engine::Sprite> autorCita;
};

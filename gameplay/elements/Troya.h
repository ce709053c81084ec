// A ring of the marble game drawn on the field. Marbles start inside; one that comes to rest outside every
// open ring scores, and the shooter ball must not come to rest inside an open one. A ring can close.
#pragma once

#include "gameplay/elements/ElementoJuego.h"

class Troya : public ElementoJuego {
public:
    static constexpr int estadoAbierta = 0;
    static constexpr int estadoCerrada = 1;
    static constexpr int opacidadTroya = 130;
    static constexpr int opacidadPulso = 70;
    static constexpr float duracionAparicion = 2.0f;
    static constexpr float duracionPulso = 0.6f;
    static constexpr float amplitudRespiracion = 0.02f;
    static constexpr float duracionCierre = 1.7f;
    static constexpr int tagCierre = 0;
    static constexpr int tagRespiracion = 1000;

    static engine::RefPtr<Troya> create(bool persistent, float scale);

    virtual bool getEsPersistente() const { return esPersistente; }
    virtual void setEsPersistente(bool value) { esPersistente = value; }
    virtual float getEscala() const { return escala; }
    virtual void setEscala(float value) { escala = value; }
    virtual int getEstado() const { return estado; }
    virtual void setEstado(int value) { estado = value; }
    // In points: a point is inside the ring when its distance to the picture's position is below this.
    virtual float getRadio() const { return radio; }

    // Closes the ring: it shrinks away and no longer counts. Closing a closed ring does nothing.
    void absorber();
    // Reopens the ring for a new attempt.
    void reiniciar();

protected:
    Troya() = default;
    bool init(bool persistent, float scale);

private:
    // The pulse carries a tag of its own so that a reset can replace it.
    static constexpr int tagPulso = 1001;
    void animarPulsoYRespiracion();

    bool esPersistente = false;
    float escala = 1.0f;
    float radio = 0.0f;
    int estado = estadoAbierta;
};

// A cloud drawn over the marbles. It has no body: the play field tells it to dim while something moves
// through it, to clear again, or to vanish once nothing live is left inside.
#pragma once

#include "gameplay/elements/ElementoJuego.h"

class Nebulosa : public ElementoJuego {
public:
    static constexpr float estadoVisible = 0.0f;
    static constexpr float estadoAtenuada = 1.0f;
    static constexpr float estadoDesaparecida = 2.0f;
    static constexpr int opacidadAtenuada = 70;
    static constexpr float duracionAparicion = 2.0f;
    static constexpr float duracionVuelta = 1.0f;
    static constexpr float duracionAtenuacion = 0.2f;
    static constexpr float duracionDesaparicion = 0.4f;
    static constexpr float duracionRespiracion = 0.6f;
    static constexpr float amplitudRespiracion = 0.02f;
    // The drift turns at most this many degrees a second, either way.
    static constexpr float derivaMaxima = 4.0f;
    static constexpr int tagAparicion = 0;
    static constexpr int tagVuelta = 1;
    static constexpr int tagAtenuacion = 2;
    static constexpr int tagDesaparicion = 3;

    static engine::RefPtr<Nebulosa> create(const engine::Vec2& point, float scale);

    virtual float getEscala() const { return escala; }
    virtual void setEscala(float value) { escala = value; }
    virtual float getEstado() const { return estado; }
    virtual void setEstado(float value) { estado = value; }

    // How far from its centre the cloud covers what lies under it.
    float alcance() const;
    // Whether the cloud, still showing in full, keeps a player from seeing `punto`: dimmed it lets the eye
    // through, and gone it hides nothing.
    bool oculta(const engine::Vec2& punto) const;

    // 0 shown again, 1 dimmed, 2 vanished; any other value only records the state.
    void cambiarEstado(int n);
    void reiniciar();

protected:
    Nebulosa() = default;
    bool init(const engine::Vec2& point, float scale);

private:
    // The breathing and the drift carry tags of their own so that a reset can replace them.
    static constexpr int tagRespiracion = 1000;
    static constexpr int tagDeriva = 1001;
    void animarRespiracion();
    void animarDeriva();

    float escala = 1.0f;
    float estado = estadoVisible;
};

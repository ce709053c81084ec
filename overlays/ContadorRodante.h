// A number shown with two bitmap-font labels that rolls when it changes: the new value slides in and fades
// in while the old one slides out and fades out. The shop's coin and supernova counters use it.
#pragma once

#include "engine/ui/LabelBMFont.h"

class ContadorRodante {
public:
    // The tag of a running roll, so that a new change stops the one still running.
    static constexpr int tagRodar = 100;
    static constexpr float duracionRodar = 0.2f;
    // A roll travels this share of the label's height.
    static constexpr float alturaRodar = 0.4f;

    // Both labels belong to the caller's tree; they rest at `reposoY`, where `label` shows the value and
    // `anterior` is transparent.
    ContadorRodante(engine::RefPtr<engine::LabelBMFont> label, engine::RefPtr<engine::LabelBMFont> anterior,
                    float reposoY);

    // A gain rolls up, a spending rolls down; both end with `valor` at rest.
    void rodarArriba(int valor);
    void rodarAbajo(int valor);
    // Shows `valor` at once, stopping any roll.
    void mostrar(int valor);
    // A number wider than this (in the labels' parent's points) is shrunk to fit, so a long total stays
    // inside its box; 0, the default, never shrinks.
    void setAnchoMaximo(float ancho);

    engine::LabelBMFont* getLabel() const { return label.get(); }
    engine::LabelBMFont* getAnterior() const { return anterior.get(); }
    float getReposoY() const { return reposoY; }

private:
    void rodar(int valor, float sentido);
    void ajustar(engine::LabelBMFont* etiqueta) const;

    engine::RefPtr<engine::LabelBMFont> label;
    engine::RefPtr<engine::LabelBMFont> anterior;
    float reposoY;
    float escala;
    float anchoMaximo = 0.0f;
};

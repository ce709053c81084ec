// A bar progress timer that travels to a new percentage at a constant rate and lands on it exactly: the
// progress bars of the galaxy and level selections.
#pragma once

#include "engine/ui/ProgressTimer.h"

class BarraAnimada {
public:
    // The bar it moves; null leaves it idle.
    void setBarra(engine::ProgressTimer* barra) { this->barra = barra; }
    engine::ProgressTimer* getBarra() const { return barra; }

    // Starts the travel from where the bar stands now to `objetivo` percent, `segundos` long (> 0).
    void irA(float objetivo, float segundos);
    // One frame of the travel; `dt` in seconds.
    void avanzar(float dt);

    float getBarTarget() const { return barTarget; }
    float getBarStart() const { return barStart; }
    // Percent per second; 0 when the bar is at rest.
    float getBarRate() const { return barRate; }

private:
    engine::ProgressTimer* barra = nullptr;
    float barTarget = 0.0f;
    float barStart = 0.0f;
    float barRate = 0.0f;
};

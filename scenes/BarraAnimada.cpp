/*
 * Moves a bar linearly: irA() fixes the rate and avanzar() applies it per frame until the target
 * is reached.
 */
#include "scenes/BarraAnimada.h"

void BarraAnimada::irA(float objetivo, float segundos) {
    const float actual = barra ? barra->getPercentage() : 0.0f;
    barStart = actual;
    barTarget = objetivo;
    // From 20 to 80 percent in 2 s gives 30 per second; a duration of zero jumps straight there.
    barRate = segundos > 0.0f ? (objetivo - actual) / segundos : 0.0f;
    if (barRate == 0.0f && barra) {
        barra->setPercentage(objetivo);
    }
}

void BarraAnimada::avanzar(float dt) {
    if (barRate == 0.0f || !barra) {
        return;
    }
    const float siguiente = barra->getPercentage() + barRate * dt;
    const bool llego = barTarget >= barStart ? siguiente >= barTarget : siguiente <= barTarget;
    if (llego) {
        barra->setPercentage(barTarget);
        barRate = 0.0f;
        return;
    }
    barra->setPercentage(siguiente);
}

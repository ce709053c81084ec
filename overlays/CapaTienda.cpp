/*
 * Hands touches and frames straight to the shop object, which must exist before the first one
 * arrives.
 */
#include "overlays/CapaTienda.h"

using namespace engine;

bool CapaTienda::touchBegan(Touch* touch) {
    return tienda->touchBegan(touch);
}

void CapaTienda::touchMoved(Touch* touch) {
    tienda->touchMoved(touch);
}

void CapaTienda::touchEnded(Touch* touch) {
    tienda->touchEnded(touch);
}

void CapaTienda::update(float dt) {
    tienda->update(dt);
}

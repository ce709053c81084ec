/*
 * Builds the big dark marble, with its own density and type code and one fixed picture.
 */
#include "gameplay/elements/BolonOscuro.h"

using namespace engine;

RefPtr<BolonOscuro> BolonOscuro::create(CampoElementos*, const Vec2& point, const std::string& text) {
    RefPtr<BolonOscuro> marble(new BolonOscuro());
    if (!marble->initBase(point, "Bolon_Negro_00.png", "PlayNode_BolonesOut_00.png", true) ||
        !marble->initColor(text)) {
        return nullptr;
    }
    return marble;
}

void BolonOscuro::setPhysics(b2World* w) {
    crearCuerpo(w, densidad, restitucion, tipoBolonOscuro);
}

void BolonOscuro::asignarImagen(const std::string&) {
    // The text passed in is ignored: the colour is recorded as "Oscura", though the frames are
    // named "Negro".
    colorBolita = "Oscura";
    iniciarIdle("Bolon_Negro", "Bolon_Negro_");
}

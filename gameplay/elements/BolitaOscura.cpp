/*
 * Builds the dark marble on the shared base. Its colour name is fixed, and the level's text,
 * passed on by initColor and by each reset, chooses only a shape number from 1 to 4.
 */
#include "gameplay/elements/BolitaOscura.h"

#include "kestrova/Random.h"

using namespace engine;

RefPtr<BolitaOscura> BolitaOscura::create(const Vec2& point, const std::string& text) {
    RefPtr<BolitaOscura> marble(new BolitaOscura());
    if (!marble->initBase(point, "Bolita_Negra_00.png", "PlayNode_BolitaOut_00.png", false) ||
        !marble->initColor(text)) {
        return nullptr;
    }
    return marble;
}

void BolitaOscura::setPhysics(b2World* w) {
    crearCuerpo(w, densidad, restitucion, tipoBolitaOscura);
}

void BolitaOscura::asignarImagen(const std::string& text) {
    colorBolita = "Oscura";
    imagen = 0;
    for (int shape = 1; shape <= 4; ++shape) {
        // "Forma3" gives 3; other text leaves 0, and the draw below then picks a shape.
        if (text == "Forma" + std::to_string(shape)) {
            imagen = shape;
        }
    }
    if (imagen == 0) {
        imagen = Kestrova::Random::drawBelow(4) + 1;
    }
    // Every shape shows the same frames; the number only names the cached animation.
    iniciarIdle("Bolita_Negra_" + std::to_string(imagen), "Bolita_Negra_");
}

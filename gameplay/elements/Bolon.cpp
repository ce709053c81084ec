/*
 * Builds the big marble in its listed colours: create gives null if either base step fails,
 * setPhysics hands this class's density, bounce and type code to crearCuerpo, and asignarImagen
 * settles the colour.
 */
#include "gameplay/elements/Bolon.h"

#include <algorithm>
#include <array>

using namespace engine;

namespace {
const std::array<const char*, 7> kColoresAceptados = {"Amarillo", "Azul", "Blanco", "Naranjo",
                                                      "Purpura",  "Rojo", "Verde"};
}

RefPtr<Bolon> Bolon::create(CampoElementos*, const Vec2& point, const std::string& text) {
    RefPtr<Bolon> marble(new Bolon());
    if (!marble->initBase(point, "Bolon_Azul_00.png", "PlayNode_BolonesOut_00.png", true) ||
        !marble->initColor(text)) {
        return nullptr;
    }
    return marble;
}

void Bolon::setPhysics(b2World* w) {
    crearCuerpo(w, densidad, restitucion, tipoBolon);
}

void Bolon::asignarImagen(const std::string& text) {
    bool accepted =
        std::find(kColoresAceptados.begin(), kColoresAceptados.end(), text) != kColoresAceptados.end();
    // "Rojo" is kept and gives "Bolon_Rojo"; text outside the list takes a colour from
    // colorAleatorio.
    colorBolita = accepted ? text : colorAleatorio();
    iniciarIdle("Bolon_" + colorBolita, "Bolon_" + colorBolita + "_");
}

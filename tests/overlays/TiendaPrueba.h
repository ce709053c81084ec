// Touches and checks shared by the tests of both forms of the shot shop: drags and taps on the carousel,
// presses on menu items, the sounds heard, the store's purchase messages, and the pictures shown.
#pragma once

#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/ui/MenuItemSprite.h"
#include "host/HostChannel.h"
#include "overlays/TiendaTiritos.h"
#include "support/AudioLog.h"

#include <string>
#include <utility>

namespace tienda_prueba {

// A point of the carousel's drag area that no button covers.
inline const engine::Vec2 kInicioArrastre{384.0f, 700.0f};
// Frames for a turn of 0.3 s to end, with room to spare.
constexpr int kFramesGiro = 30;

// The test screen is the design size, so the view is the design space upside down.
inline engine::Vec2 vista(const engine::Vec2& p) {
    return {p.x, 1024.0f - p.y};
}

inline void presionar(const engine::Vec2& p) {
    engine::Director::getInstance()->getTouchDispatcher().touchBegan(vista(p));
}

inline void mover(const engine::Vec2& p) {
    engine::Director::getInstance()->getTouchDispatcher().touchMoved(vista(p));
}

inline void soltar(const engine::Vec2& p) {
    engine::Director::getInstance()->getTouchDispatcher().touchEnded(vista(p));
}

// A finger moved sideways by dx points between pressing and letting go.
inline void arrastrar(float dx, const engine::Vec2& desde = kInicioArrastre) {
    presionar(desde);
    mover(desde + engine::Vec2(0.5f * dx, 0.0f));
    mover(desde + engine::Vec2(dx, 0.0f));
    soltar(desde + engine::Vec2(dx, 0.0f));
}

inline engine::Vec2 centroEnPantalla(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height));
}

// A tap in the middle of a node: a menu item is pressed, anything else reaches the carousel.
inline void tocar(const engine::Node* node) {
    engine::Vec2 p = centroEnPantalla(node);
    presionar(p);
    soltar(p);
}

inline std::string imagenNormal(const engine::MenuItemSprite* boton) {
    return boton->getNormalImage() ? boton->getNormalImage()->getName() : "";
}

// The light sits on ball i only.
inline bool luzSoloEn(const CarruselTiritos& carrusel, int tipo) {
    for (int i = 0; i < CarruselTiritos::cantidadTiritos; ++i) {
        const engine::Node* luz = carrusel.getBola(i)->getChildByTag(CarruselTiritos::tagLuz);
        if (!luz || luz->isVisible() != (i == tipo)) {
            return false;
        }
    }
    return true;
}

// The store's message that a purchase of `product` went through, as the host sends it; `product` is a coin
// pack's identifier, or whatever else a faulty peer might put in its place.
inline engine::ValueMap compraDe(engine::Value product) {
    return engine::ValueMap{
        {"sample_dictionary", engine::Value(engine::ValueMap{{"productIdentifier", std::move(product)}})}};
}

// Completions nobody heard wait in the process-wide channel; a test takes its leftovers with it.
inline void vaciarCanal() {
    host::HostChannel& channel = host::HostChannel::shared();
    static const int sumidero = 0;
    channel.addCallback(host::HostChannel::kCompleteTransaction, "tests", &sumidero,
                        [](const engine::ValueMap*) {});
    channel.drain();
    channel.removeGroup("tests", &sumidero);
}

} // namespace tienda_prueba

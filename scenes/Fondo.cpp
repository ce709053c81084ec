/*
 * Places a background picture at the design centre and stretches each axis separately to fill a
 * box, so its proportions can change.
 */
#include "scenes/Fondo.h"

#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"

using engine::RefPtr;
using engine::Sprite;

void Fondo::estirar(engine::Node& fondo, const engine::Rect& caja) {
    const engine::Size picture = fondo.getContentSize();
    // An empty picture keeps its scale, which avoids a division by zero.
    if (picture.width > 0.0f && picture.height > 0.0f) {
        // A 100 by 50 picture in a 200 by 200 box gets scales 2 and 4.
        fondo.setScale(caja.size.width / picture.width, caja.size.height / picture.height);
    }
}

RefPtr<Sprite> Fondo::crear(const std::string& frame, const engine::Rect& caja) {
    RefPtr<Sprite> fondo = Sprite::createNamed(frame);
    fondo->setPosition(Kestrova::DesignRect::center());
    estirar(*fondo, caja);
    return fondo;
}

RefPtr<Sprite> Fondo::crear(const std::string& frame) {
    RefPtr<Sprite> fondo = crear(frame, Kestrova::ScaleHelper::outterBox());
    // A resized window gets a new outer box; the picture follows it.
    fondo->setFrameResizeHandler(
        [](engine::Node& node) { estirar(node, Kestrova::ScaleHelper::outterBox()); });
    return fondo;
}

#include "scenes/Fondo.h"

#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"

using engine::RefPtr;
using engine::Sprite;

RefPtr<Sprite> Fondo::crear(const std::string& frame, const engine::Rect& caja) {
    RefPtr<Sprite> fondo = Sprite::createNamed(frame);
    const engine::Size picture = fondo->getContentSize();
    fondo->setPosition(Kestrova::DesignRect::center());
    if (picture.width > 0.0f && picture.height > 0.0f) {
        fondo->setScale(caja.size.width / picture.width, caja.size.height / picture.height);
    }
    return fondo;
}

RefPtr<Sprite> Fondo::crear(const std::string& frame) {
    RefPtr<Sprite> fondo = crear(frame, Kestrova::ScaleHelper::outterBox());
    // A resized window gets a new outer box; the picture follows it.
    fondo->setFrameResizeHandler([](engine::Node& node) {
        const engine::Size picture = node.getContentSize();
        const engine::Rect caja = Kestrova::ScaleHelper::outterBox();
        if (picture.width > 0.0f && picture.height > 0.0f) {
            node.setScale(caja.size.width / picture.width, caja.size.height / picture.height);
        }
    });
    return fondo;
}

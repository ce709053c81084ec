/*
 * Builds the stand-alone shop as one layer in its own scene and handles the way back to the menu.
 * init takes hold of the sheets and fonts, places the background and home button, then creates the
 * shop that CapaTienda drives. Both ways out end in transicionMenu: the home button reaches it
 * after darkening the black cover, the back key goes there directly. That cover belongs to the
 * shop's windows and also tells touchBegan whether the home button may answer. Resources are held
 * under the layer's own pointer and let go in onExit or the destructor.
 */
#include "scenes/ShopScene.h"

#include "scenes/Fondo.h"

#include "engine/2d/Scene.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Director.h"
#include "engine/base/SceneRegistry.h"
#include "engine/input/Touch.h"
#include "engine/renderer/TextureCache.h"
#include "engine/ui/BMFontConfiguration.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/Salidas.h"
#include "overlays/VentanasTienda.h"

using namespace engine;
using Kestrova::ScaleHelper;

const std::string ShopScene::sonidoHome = "Sounds/pandero3.mp3";
const std::vector<std::string> ShopScene::hojas = {"ShopScene/ShopScene", "ShopScene/CharacterTirito",
                                                   "Fondos/Universo1"};
const std::vector<std::string> ShopScene::texturas = {"ShopScene/ShopFont.png",
                                                      "ShopScene/ShopFontMoney.png"};

namespace {

// The argument is ignored: the shop opens the same way whatever string the registry passes.
const SceneRegistry::Entry registro(
    ShopScene::nombreRegistro, [](const std::string&) { return ShopScene::scene(); },
    "the shot shop, as opened from the main menu");

} // namespace

RefPtr<Scene> ShopScene::scene() {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<ShopScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

RefPtr<ShopScene> ShopScene::create() {
    RefPtr<ShopScene> layer(new ShopScene());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool ShopScene::init() {
    if (!Layer::init()) {
        return false;
    }
    // Decoded side by side: the carousel, the panel and the counters all show from the first frame.
    std::vector<std::string> imagenes = BMFontConfiguration::pageFilesOf({VentanasTienda::fuente});
    imagenes.insert(imagenes.end(), texturas.begin(), texturas.end());
    // Comes before the sprites below are created by frame name. `this` is the key under which the
    // destructor and onExit later release the hold.
    SpriteFrameCache::getInstance()->holdSpriteFrames(SpriteFrameCache::sheetsNamed(hojas), this, imagenes);
    TextureCache::getInstance()->holdImages(texturas, this);

    RefPtr<Sprite> fondo = Fondo::crear("Universo1.png");
    addChild(fondo, zFondo);

    botonHome = Sprite::createNamed("ShopScene_Home.png");
    botonHome->setName(nombreHome);
    botonHome->setTouchable(true);
    botonHome->setScale(escalaHome);
    const Size home = botonHome->getContentSize();
    // The offset is half the scaled size, so the button's edges meet the corner: a 100 by 100
    // picture at scale 0.8 has its centre 40 right of it and 40 below.
    botonHome->setPosition(ScaleHelper::visibleOutterboxLeftTop() +
                           Vec2(0.5f * home.width, -0.5f * home.height) * escalaHome);
    addChild(botonHome, zHome);

    tienda = TiendaTiritos::crear(this, grupoHost, {});
    // A false here makes create and then scene return null. Past this point tienda can be used
    // without a check, as touchBegan and onExit do.
    if (!tienda) {
        return false;
    }
    setTouchEnabled(true);
    setKeypadEnabled(true);
    ScaleHelper::fitLayer(this);
    scheduleUpdate();
    return true;
}

void ShopScene::transicionMenu() {
    // The back key can be pressed during the home button's 0.25 s wait, so a second call may
    // arrive once the exit has begun.
    if (saliendo) {
        return;
    }
    RefPtr<Scene> menu = Salidas::menu();
    if (!menu) {
        // Nowhere to go: the shop uncovers itself again rather than stay black.
        LayerColor* fondoNegro = tienda->getVentanas().getFondoNegro();
        fondoNegro->stopAllActions();
        fondoNegro->setOpacity(0);
        fondoNegro->setZOrder(VentanasTienda::zFondoNegro);
        // The shrink lasts 0.6 s and this runs 0.25 s after the tap, so it must be stopped or it
        // would go on changing the scale set next.
        botonHome->stopAllActions();
        botonHome->setScale(escalaHome);
        return;
    }
    saliendo = Salidas::ir(menu, duracionTransicion);
}

bool ShopScene::touchBegan(Touch* touch) {
    const Vec2 p = ScaleHelper::touchLocationToInner(touch->getLocation());
    LayerColor* fondoNegro = tienda->getVentanas().getFondoNegro();
    // A cover that is already partly dark, from an open window or a first tap, sends the touch on
    // to the shop instead.
    if (botonHome->boundingBox().containsPoint(p) && fondoNegro->getOpacity() == 0) {
        AudioEngine::getInstance()->playEffect(sonidoHome);
        fondoNegro->setZOrder(zFondoNegroSalida);
        fondoNegro->runAction(FadeIn::create(fundidoSalida));
        botonHome->runAction(EaseElasticOut::create(ScaleTo::create(duracionHomePulsado, escalaHomePulsado)));
        // The wait of 0.25 s outlasts the 0.2 s fade, so the cover is fully black before the menu
        // is asked for.
        runAction(Sequence::create(
            {DelayTime::create(esperaTransicion), CallFunc::create([this] { transicionMenu(); })}));
        return false;
    }
    return CapaTienda::touchBegan(touch);
}

void ShopScene::keyBackClicked() {
    transicionMenu();
}

ShopScene::~ShopScene() {
    // A shop replaced before it ever entered holds its sheets too.
    Director::releaseResourcesHeldBy(this);
}

void ShopScene::onExit() {
    tienda->getVentanas().quitarRegistro();
    Director::releaseResourcesHeldBy(this);
    Layer::onExit();
}

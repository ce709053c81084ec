/*
 * Runs the shop as a layer over play. While it is built, init creates the home button and the
 * store panel, and the panel reports back through two callbacks that reach the ball and the HUD by
 * way of the parent scene. That scene is looked up at each use and may be null. The layer starts
 * paused: activar refreshes and resumes it, desactivar hides and pauses it. The home button and
 * the back key both lead to goBack, which picks what is shown next.
 */
#include "overlays/GameplayShopLayer.h"

#include "engine/2d/Sprite.h"
#include "engine/audio/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "gameplay/GameplayScene.h"
#include "gameplay/elements/Tirito.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/CampoJuego.h"
#include "overlays/GameplayHUDLayer.h"

using namespace engine;
using Kestrova::ScaleHelper;

const std::string GameplayShopLayer::sonidoVolver = "Sounds/PauseReanudar.mp3";

RefPtr<GameplayShopLayer> GameplayShopLayer::create() {
    RefPtr<GameplayShopLayer> layer(new GameplayShopLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool GameplayShopLayer::init() {
    if (!Layer::init()) {
        return false;
    }
    // The callback reads tienda, which init sets further down; this works because it runs on a
    // press, not here.
    botonHome =
        MenuItemSprite::create(Sprite::createNamed("ShopScene_Home.png"),
                               Sprite::createNamed("ShopScene_Home.png"), [this](MenuItem*) {
                                   // Only the window's own buttons act while a window is open.
                                   if (tienda->getVentanaAbierta() == VentanasTienda::abiertaNinguna) {
                                       goBack();
                                   }
                               });
    if (!botonHome) {
        return false;
    }
    botonHome->setScale(escalaHome);
    const Size home = botonHome->getContentSize();
    // Half the scaled size from the corner: a 100 by 80 picture at 0.8 goes 40 right and 32 down.
    botonHome->setPosition(ScaleHelper::visibleOutterboxLeftTop() +
                           Vec2(0.5f * home.width, -0.5f * home.height) * escalaHome);
    RefPtr<Menu> menu = Menu::create({botonHome});
    menu->setPosition(Vec2(0.0f, 0.0f));
    addChild(menu, zHome);

    TiendaTiritos::Avisos avisos;
    avisos.alEquipar = [this](int tipo) {
        GameplayScene* scene = getScene();
        CampoJuego* field = scene ? scene->getCampo() : nullptr;
        // Without a field or ball the choice still stands, since the panel writes it to the store
        // before this call.
        if (field && field->getTirito()) {
            field->getTirito()->setSeleccionTirito(tipo);
        }
    };
    avisos.alComprarSupernovas = [this] {
        GameplayScene* scene = getScene();
        if (scene && scene->getHudLayer()) {
            scene->getHudLayer()->modificarSupernovas();
        }
    };
    tienda = TiendaTiritos::crear(this, grupoHost, std::move(avisos));
    if (!tienda) {
        return false;
    }

    setTouchEnabled(true);
    setKeypadEnabled(true);
    ScaleHelper::fitLayer(this);
    // Scheduled before the pause below, so the update waits with the rest until activar resumes
    // it.
    scheduleUpdate();
    // Nothing turns or pulses until play opens the shop.
    pauseSchedulerAndActions();
    return true;
}

GameplayScene* GameplayShopLayer::getScene() const {
    // Null without a parent, or when the parent is another kind of node.
    return dynamic_cast<GameplayScene*>(getParent());
}

void GameplayShopLayer::activar() {
    setVisible(true);
    tienda->refrescar();
    resumeSchedulerAndActions();
}

void GameplayShopLayer::desactivar() {
    setVisible(false);
    pauseSchedulerAndActions();
}

void GameplayShopLayer::goBack() {
    AudioEngine::getInstance()->playEffect(sonidoVolver);
    GameplayScene* scene = getScene();
    if (!scene) {
        return;
    }
    // Any previous overlay but the HUD leads to the finish overlay; from the HUD, play itself
    // resumes.
    if (scene->previousLayer() != CampoJuego::overlayHud) {
        scene->switchTo(CampoJuego::overlayFinish);
    } else if (CampoJuego* field = scene->getCampo()) {
        field->onResume();
    }
}

void GameplayShopLayer::keyBackClicked() {
    goBack();
}

void GameplayShopLayer::onExit() {
    // Once closed, the in-game shop no longer hears the store: a later completion waits in the channel for
    // the next screen that listens.
    tienda->getVentanas().quitarRegistro();
    Layer::onExit();
}

/*
 * Runs two notices over play from one layer: a reward box and a supernova hint. init builds both
 * pictures hidden and stops the layer's clock; activar shows the box, activarTutorialSupernova
 * shows the hint, and each starts its animation and resumes the clock. The box's visible flag is
 * the shared state that tells touchBegan which notice is up. The ways out meet in
 * CampoJuego::onResume, reached through the parent scene.
 */
#include "overlays/GameplayMessage.h"

#include "data/Balance.h"
#include "data/SettingsKeys.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/platform/Device.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Menu.h"
#include "gameplay/GameplayScene.h"
#include "kestrova/DesignRect.h"
#include "kestrova/ScaleHelper.h"
#include "overlays/CampoJuego.h"
#include "overlays/GameplayHUDLayer.h"

using namespace engine;
using Kestrova::ScaleHelper;

const std::string GameplayMessage::sonidoCerrar = "Sounds/PauseReanudar.mp3";
const std::string GameplayMessage::textoPremio = "x 5 Supernovas!";

namespace {

const char* const kFuente = "TutorialRecompensas/FuenteTutoriales.fnt";
const char* const kIconoSupernova = "Premios_Supernova.png";

// Turns fractions of the box into a position inside it: (0.5, 0.85) of a 400 by 200 box gives
// (200, 170). The layout thus follows the picture's size.
Vec2 enCuadro(const Size& box, float x, float y) {
    return Vec2(x * box.width, y * box.height);
}

} // namespace

RefPtr<GameplayMessage> GameplayMessage::create() {
    RefPtr<GameplayMessage> layer(new GameplayMessage());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

bool GameplayMessage::init() {
    if (!Layer::init()) {
        return false;
    }
    setTouchEnabled(true);
    setTouchPriority(0);
    setSwallowsTouches(true);
    setKeypadEnabled(true);
    if (!crearCuadro()) {
        return false;
    }
    crearTutorial();
    ScaleHelper::fitLayer(this);
    // Nothing runs until activar or activarTutorialSupernova resumes the clock.
    pauseSchedulerAndActions();
    return true;
}

bool GameplayMessage::crearCuadro() {
    bool spanish = Device::getLanguage() == Device::kSpanish;
    cuadroMensaje = Sprite::createNamed("Tutorial_Cuadro.png");
    cuadroMensaje->setPosition(ScaleHelper::visibleOutterboxCenter());
    cuadroMensaje->setVisible(false);
    addChild(cuadroMensaje, zMensaje);
    const Size& box = cuadroMensaje->getContentSize();

    premioIcono = Sprite::createNamed(kIconoSupernova);
    premioIcono->setPosition(enCuadro(box, 0.14f, 0.4f));
    cuadroMensaje->addChild(premioIcono);

    // A label that cannot be made ends the build: init fails and create returns null, so no
    // half-built box gets out.
    premioLabel = LabelBMFont::create(textoPremio, kFuente);
    if (!premioLabel) {
        return false;
    }
    premioLabel->setPosition(enCuadro(box, 0.62f, 0.3f));
    cuadroMensaje->addChild(premioLabel);

    titulo = Sprite::createNamed(spanish ? "Tutorial_HasGanado.png" : "Tutorial_YouEarn.png");
    titulo->setPosition(enCuadro(box, 0.5f, 0.85f));
    cuadroMensaje->addChild(titulo);

    // Both states use the same picture, so a press shows no change. The callback holds a bare
    // `this`, so the button must not be pressed once the layer is gone.
    botonCerrar =
        MenuItemSprite::create(Sprite::createNamed("Tutorial_Cerrar.png"),
                               Sprite::createNamed("Tutorial_Cerrar.png"), [this](MenuItem*) { goBack(); });
    botonCerrar->setPosition(enCuadro(box, 1.0f, 0.85f));
    RefPtr<Menu> menu = Menu::create({botonCerrar});
    menu->setPosition(Vec2(0.0f, 0.0f));
    cuadroMensaje->addChild(menu, zMensaje);
    return true;
}

void GameplayMessage::crearTutorial() {
    bool spanish = Device::getLanguage() == Device::kSpanish;
    tutorialSupernova =
        Sprite::createNamed(spanish ? "Tutorial_SupernovaEspanol.png" : "Tutorial_SupernovaIngles.png");
    RefPtr<Sprite> icon = Sprite::createNamed(kIconoSupernova);
    const Size& hint = tutorialSupernova->getContentSize();
    // Anchored at its top centre, so the position is the top of the pair. With a hint 200 high and
    // an icon 60 high it sits 130 above the centre: the hint spans +130 to -70, the icon -70 to
    // -130.
    tutorialSupernova->setAnchorPoint(Vec2(0.5f, 1.0f));
    // Hint and icon together are centred on the screen.
    tutorialSupernova->setPosition(Kestrova::DesignRect::center() +
                                   Vec2(0.0f, (hint.height + icon->getContentSize().height) * 0.5f));
    tutorialSupernova->setVisible(false);
    addChild(tutorialSupernova, zMensaje);
    icon->setAnchorPoint(Vec2(0.5f, 1.0f));
    // In the hint's own coordinates y = 0 is its bottom edge, so the icon hangs right under it. As
    // a child it hides and pulses with the hint.
    icon->setPosition(Vec2(hint.width * 0.5f, 0.0f));
    tutorialSupernova->addChild(icon);
}

// Null while the layer does not sit directly under a GameplayScene, so callers test the result.
CampoJuego* GameplayMessage::getCampo() const {
    auto* scene = dynamic_cast<GameplayScene*>(getParent());
    return scene ? scene->getCampo() : nullptr;
}

bool GameplayMessage::heMostradoElMensaje(int code) {
    return UserDefault::getInstance()->getBoolForKey(SettingsKeys::heMostradoElMensaje(code));
}

// The stored mark is written here but not consulted: each call with mensajeRecompensa adds five
// more supernovas, so a caller has to ask heMostradoElMensaje first.
void GameplayMessage::activar(int code) {
    setVisible(true);
    resumeSchedulerAndActions();
    // Back to 0.9 so that every opening plays the same spring up to 1.0; a scaling left from an
    // earlier opening is stopped before the new one starts.
    cuadroMensaje->setScale(escalaInicialCuadro);
    cuadroMensaje->setVisible(true);
    cuadroMensaje->stopAllActions();
    cuadroMensaje->runAction(EaseElasticOut::create(ScaleTo::create(duracionCuadro, 1.0f)));

    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(SettingsKeys::heMostradoElMensaje(code), true);
    store->flush();
    if (code != mensajeRecompensa) {
        return;
    }
    // The stock has to grow before the display is refreshed, because modificarSupernovas reads the
    // stored count.
    Balance::addSupernovas(supernovasRecompensa);
    if (auto* scene = dynamic_cast<GameplayScene*>(getParent())) {
        if (GameplayHUDLayer* hud = scene->getHudLayer()) {
            hud->modificarSupernovas();
        }
    }
}

void GameplayMessage::activarTutorialSupernova() {
    setVisible(true);
    // touchBegan takes a visible box for the reward, so it must be hidden for a touch to dismiss
    // the hint.
    cuadroMensaje->setVisible(false);
    tutorialSupernova->setVisible(true);
    // The hint opens again on every flight that crosses the line; one heartbeat is enough.
    tutorialSupernova->stopAllActions();
    // One beat lasts 0.2 + 0.3 + 1.0 = 1.5 seconds: a wait, a shrink to 0.9 and a springy return
    // to full size.
    tutorialSupernova->runAction(RepeatForever::create(Sequence::create(
        {DelayTime::create(latidoEspera), EaseSineInOut::create(ScaleTo::create(latidoEncoger, latidoEscala)),
         EaseElasticOut::create(ScaleTo::create(latidoVolver, 1.0f))})));
    resumeSchedulerAndActions();
}

void GameplayMessage::desactivar() {
    setVisible(false);
    pauseSchedulerAndActions();
}

// Shared by the close button and the back key. Unlike a touch on the hint, it writes nothing to
// the store.
void GameplayMessage::goBack() {
    AudioEngine::getInstance()->playEffect(sonidoCerrar);
    if (CampoJuego* layer = getCampo()) {
        layer->onResume();
    }
}

bool GameplayMessage::touchBegan(Touch*) {
    // The box being up means the reward is showing: its close button answers, nothing else does.
    if (cuadroMensaje->isVisible()) {
        return false;
    }
    // The mark is stored and flushed before play resumes. The touch itself is never claimed: both
    // paths return false.
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey(SettingsKeys::kHeUsadoSupernova, true);
    store->flush();
    AudioEngine::getInstance()->playEffect(sonidoCerrar);
    if (CampoJuego* layer = getCampo()) {
        layer->onResume();
    }
    return false;
}

void GameplayMessage::keyBackClicked() {
    goBack();
}

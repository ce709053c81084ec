/*
 * Shows one picture in one of two ways, chosen by retardo. With a positive delay a timer on the
 * node calls mostrarTutorial(), and the picture leaves by itself; with 0 it waits for a call and
 * stays until detenerTutorial(). The mostrado flag allows one showing until reiniciar().
 */
#include "gameplay/TutorialMensaje.h"

#include "engine/2d/Sprite.h"
#include "engine/actions/Actions.h"

using namespace engine;

RefPtr<TutorialMensaje> TutorialMensaje::crearTutorialMensaje(const std::string& picture,
                                                              const Vec2& position, const Vec2& anchor,
                                                              float retardo, float duracion) {
    RefPtr<TutorialMensaje> node(new TutorialMensaje());
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName(picture);
    if (!node->init() || !sprite) {
        return nullptr;
    }
    node->retardo = retardo;
    node->duracion = duracion;
    sprite->setAnchorPoint(anchor);
    sprite->setOpacity(0);
    sprite->setPosition(position);
    node->setSprite(sprite.get());
    node->addChild(sprite);
    node->programarRetardo();
    return node;
}

void TutorialMensaje::setSprite(Sprite* value) {
    sprite = value;
}

void TutorialMensaje::programarRetardo() {
    if (retardo <= 0.0f) {
        return;
    }
    // The timer runs on the node and not on the sprite, so stopping the sprite's actions does not
    // cancel it.
    RefPtr<Action> delayed =
        Sequence::create({DelayTime::create(retardo), CallFunc::create([this] { mostrarTutorial(); })});
    delayed->setTag(tagRetardo);
    runAction(delayed);
}

void TutorialMensaje::mostrarTutorial() {
    if (mostrado) {
        return;
    }
    mostrado = true;
    sprite->stopAllActions();
    if (retardo <= 0.0f) {
        sprite->runAction(FadeTo::create(duracionFundido, 255));
        return;
    }
    // With a delay of 2 and a duration of 3, the picture starts to show at 2 s, is full at 2.8 s,
    // fades from 5.8 s and is gone at 6.6 s.
    sprite->runAction(Sequence::create({FadeTo::create(duracionFundido, 255), DelayTime::create(duracion),
                                        FadeOut::create(duracionFundido)}));
}

void TutorialMensaje::reiniciar() {
    sprite->stopAllActions();
    sprite->setOpacity(0);
    // A timer left from the last attempt would show the picture too early in the new one.
    stopActionByTag(tagRetardo);
    programarRetardo();
    mostrado = false;
}

void TutorialMensaje::detenerTutorial() {
    // A delayed picture is left alone, since its own sequence already ends in a fade.
    if (retardo != 0.0f || sprite->getOpacity() == 0) {
        return;
    }
    sprite->stopAllActions();
    sprite->runAction(FadeTo::create(duracionFundido, 0));
}

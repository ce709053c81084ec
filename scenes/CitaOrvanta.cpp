/*
 * Builds three pictures that all start transparent and lets timed action sequences bring them in
 * and out. init lays them out around the position of the grid that wraps the quote, then starts
 * the quote's and the author's sequences side by side. The last step of the quote's sequence calls
 * absorberCita, which hands over to the cloud. Sheet and animation are held in the engine's caches
 * with this node as the holder until onExit releases them.
 */
#include "scenes/CitaOrvanta.h"

#include "engine/2d/Animation.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Director.h"
#include "engine/effects/NodeGrid.h"
#include "engine/effects/Waves.h"
#include "engine/platform/Device.h"
#include "kestrova/ScaleHelper.h"

#include <cstdio>

using namespace engine;

RefPtr<CitaOrvanta> CitaOrvanta::crearCitaOrvanta() {
    RefPtr<CitaOrvanta> cita(new CitaOrvanta());
    if (!cita->init()) {
        return nullptr;
    }
    return cita;
}

bool CitaOrvanta::init() {
    if (!Node::init()) {
        return false;
    }
    // The quote fades in only after a few seconds: its pictures come in the background meanwhile.
    SpriteFrameCache::getInstance()->holdSpriteFramesLater(SpriteFrameCache::sheetsNamed({hoja}), this);
    const bool espanol = Device::getLanguage() == Device::kSpanish;
    sprite = Sprite::createNamed(espanol ? imagenCitaES : imagenCitaEN);
    sprite->setOpacity(0);
    grid = NodeGrid::createWrapping(sprite);
    if (!grid) {
        return false;
    }
    // The grid is what gets placed, not the sprite inside it, so getPosicionCita reads the grid
    // and is valid only after this line.
    grid->setPosition(Kestrova::ScaleHelper::visibleOutterboxCenter());
    addChild(grid, 0, tagCita);
    grid->runAction(RepeatForever::create(
        Waves::create(duracionOndas, celdasOndas, celdasOndas, ondas, amplitudOndas, true, true)));

    const Vec2 cita = getPosicionCita();
    const Size tamano = sprite->getContentSize();
    autorCita = Sprite::createNamed(imagenAutor);
    autorCita->setOpacity(0);
    const Size autor = autorCita->getContentSize();
    // Lines up the author's right edge with the quote's and puts its top on the quote's bottom
    // edge. A 400 x 200 quote at (500, 400) and a 100 x 40 author give (650, 280): right edge 700,
    // top 300.
    autorCita->setPosition(cita.x + tamano.width / 2.0f - autor.width / 2.0f,
                           cita.y - tamano.height / 2.0f - autor.height / 2.0f);
    addChild(autorCita, 0, tagAutor);

    materiaOscura = Sprite::createNamed("Intro_MateriaOscura_00.png");
    materiaOscura->setOpacity(0);
    materiaOscura->setScale(0.0f);
    materiaOscura->setPosition(cita);
    RefPtr<Animation> nube = Animation::create();
    char name[40];
    // Frames are numbered 00 to 14, and frame 00 is also the sprite's first picture. At 24 frames
    // a second one loop takes 0.625 s.
    for (int i = 0; i < cuadrosMateria; ++i) {
        std::snprintf(name, sizeof name, "Intro_MateriaOscura_%02i.png", i);
        nube->addSpriteFrameWithName(name);
    }
    nube->setDelayPerUnit(retardoCuadroMateria);
    AnimationCache::getInstance()->addAnimation(nube, nombreAnimacion, this);
    materiaOscura->runAction(RepeatForever::create(Animate::create(nube)));
    addChild(materiaOscura);

    sprite->runAction(Sequence::create({DelayTime::create(esperaCita), FadeIn::create(fundidoCita),
                                        DelayTime::create(esperaAbsorcion),
                                        CallFuncN::create([this](Node* node) { absorberCita(node); })}));
    // The author's fade-out ends at 5 + 2 + 6 + 2 = 15 s, the moment the quote's own sequence
    // reaches absorberCita.
    autorCita->runAction(
        Sequence::create({DelayTime::create(esperaAutor), FadeIn::create(fundidoAutor),
                          DelayTime::create(permanenciaAutor), FadeOut::create(fundidoAutor)}));
    return true;
}

Vec2 CitaOrvanta::getPosicionCita() const {
    return grid->getPosition();
}

void CitaOrvanta::absorberCita(Node*) {
    // Clears whatever still runs on the quote, so that the fade below is the only action changing
    // its opacity.
    sprite->stopAllActions();
    sprite->runAction(FadeTo::create(fundidoAbsorcion, 0));
    // Full opacity shows nothing yet because the scale is still 0. Growth starts after 1 s, just
    // as the quote's fade ends.
    materiaOscura->setOpacity(255);
    materiaOscura->runAction(
        Sequence::create({DelayTime::create(esperaMateria),
                          EaseInOut::create(ScaleTo::create(crecimientoMateria, 1.0f), tasaCrecimiento)}));
}

void CitaOrvanta::onExit() {
    Director::releaseResourcesHeldBy(this);
    Node::onExit();
}

/*
 * Gives the field elements their shared tools: loading pictures and frame animations, restarting
 * actions made in advance, and tying an element to its physics body. enlazarCuerpo writes the
 * element into the body's user data and desdeCuerpo reads it back, so contact code can get from a
 * body to its element.
 */
#include "gameplay/elements/ElementoJuego.h"

#include "engine/2d/Animation.h"
#include "engine/2d/AnimationCache.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/Action.h"
#include "engine/actions/FadeTo.h"
#include "gameplay/elements/CampoElementos.h"

#include <box2d/box2d.h>
#include <cstdio>

using namespace engine;

void ElementoJuego::aparecer() {
    if (Sprite* picture = getSprite()) {
        picture->setOpacity(static_cast<uint8_t>(getOpacidadInicial()));
    }
}

void ElementoJuego::desaparecer() {
    if (Sprite* picture = getSprite()) {
        picture->stopAllActions();
        picture->runAction(FadeTo::create(CampoElementos::delay, 0));
    }
}

ElementoJuego* ElementoJuego::desdeCuerpo(b2Body* body) {
    if (!body) {
        return nullptr;
    }
    // The cast back is valid because enlazarCuerpo stored a pointer of this same type; storing a
    // derived class's pointer there directly could break it.
    return reinterpret_cast<ElementoJuego*>(body->GetUserData().pointer);
}

RefPtr<Sprite> ElementoJuego::crearSprite(const std::string& frameName) {
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(frameName);
    if (!picture) {
        picture = Sprite::create();
    }
    return picture;
}

RefPtr<Animation> ElementoJuego::crearAnimacion(const std::vector<std::string>& frameNames, float delay) {
    std::vector<RefPtr<SpriteFrame>> frames;
    frames.reserve(frameNames.size());
    for (const std::string& name : frameNames) {
        // A frame that isn't found is skipped, so the animation gets shorter instead of holding a
        // gap.
        if (RefPtr<SpriteFrame> frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
            frames.push_back(frame);
        }
    }
    return Animation::createWithSpriteFrames(frames, delay);
}

RefPtr<Animation> ElementoJuego::animacionCacheada(const std::string& name,
                                                   const std::vector<std::string>& frameNames, float delay) {
    RefPtr<Animation> animation = crearAnimacion(frameNames, delay);
    AnimationCache::getInstance()->addAnimation(animation, name);
    return animation;
}

RefPtr<Animation> ElementoJuego::animacionCompartida(const std::string& name,
                                                     const std::vector<std::string>& frameNames,
                                                     float delay) {
    AnimationCache* cache = AnimationCache::getInstance();
    // On a hit frameNames and delay are ignored, so two callers using one name must mean the same
    // animation.
    if (cache->hasAnimation(name)) {
        return cache->getAnimation(name);
    }
    RefPtr<Animation> animation = crearAnimacion(frameNames, delay);
    cache->addAnimation(animation, name);
    return animation;
}

void ElementoJuego::correr(Node* node, const RefPtr<Action>& action) {
    // No action where an animation's frames were missing; the miss was counted when they were looked up.
    if (!action) {
        return;
    }
    // An action has one target at a time, so running it again means a restart, even when it moves
    // to another node.
    if (Node* running = action->getTarget()) {
        running->stopAction(action.get());
    }
    node->runAction(action);
}

std::vector<std::string> ElementoJuego::nombresFrames(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    // Counts down when first is the larger: ("a_", 2, 0) gives a_02.png, a_01.png, a_00.png. Equal
    // bounds give one name.
    int step = first <= last ? 1 : -1;
    for (int i = first;; i += step) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%02i.png", i);
        names.push_back(prefix + suffix);
        if (i == last) {
            break;
        }
    }
    return names;
}

void ElementoJuego::enlazarCuerpo(b2Body* body) {
    body->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

CampoElementos* ElementoJuego::getCampo() const {
    // Null while the element has no parent, or when its parent is not a play field, so callers
    // check it.
    return dynamic_cast<CampoElementos*>(getParent());
}

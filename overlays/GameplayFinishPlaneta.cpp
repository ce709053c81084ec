/*
 * Builds the tally's planets as nodes that carry a picture and their swing settings; the movement
 * itself is not computed here.
 */
#include "overlays/GameplayFinishPlaneta.h"

#include "engine/2d/Sprite.h"

using namespace engine;

RefPtr<GameplayFinishPlaneta> GameplayFinishPlaneta::create() {
    RefPtr<GameplayFinishPlaneta> planet(new GameplayFinishPlaneta());
    if (!planet->init()) {
        return nullptr;
    }
    return planet;
}

RefPtr<GameplayFinishPlaneta> GameplayFinishPlaneta::createWithSpriteFrameName(const std::string& name) {
    RefPtr<GameplayFinishPlaneta> planet = create();
    RefPtr<Sprite> picture = Sprite::createWithSpriteFrameName(name);
    if (!planet || !picture) {
        return nullptr;
    }
    // The picture is both remembered and added as a child: setSprite alone stores the reference
    // and does not change what is drawn.
    planet->setSprite(picture.get());
    planet->addChild(picture);
    return planet;
}

bool GameplayFinishPlaneta::init() {
    return Node::init();
}

void GameplayFinishPlaneta::setSprite(Sprite* value) {
    sprite = value;
}

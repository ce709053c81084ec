#include "overlays/GameplayShopLayer.h"

engine::RefPtr<GameplayShopLayer> GameplayShopLayer::create() {
    engine::RefPtr<GameplayShopLayer> layer(new GameplayShopLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

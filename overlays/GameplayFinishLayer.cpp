#include "overlays/GameplayFinishLayer.h"

engine::RefPtr<GameplayFinishLayer> GameplayFinishLayer::create() {
    engine::RefPtr<GameplayFinishLayer> layer(new GameplayFinishLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

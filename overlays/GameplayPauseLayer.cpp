#include "overlays/GameplayPauseLayer.h"

engine::RefPtr<GameplayPauseLayer> GameplayPauseLayer::create() {
    engine::RefPtr<GameplayPauseLayer> layer(new GameplayPauseLayer());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

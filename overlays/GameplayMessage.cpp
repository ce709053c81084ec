#include "overlays/GameplayMessage.h"

engine::RefPtr<GameplayMessage> GameplayMessage::create() {
    engine::RefPtr<GameplayMessage> layer(new GameplayMessage());
    if (!layer->init()) {
        return nullptr;
    }
    return layer;
}

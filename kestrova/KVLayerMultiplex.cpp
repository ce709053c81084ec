#include "kestrova/KVLayerMultiplex.h"

namespace Kestrova {

engine::RefPtr<KVLayerMultiplex> KVLayerMultiplex::create() {
    engine::RefPtr<KVLayerMultiplex> multiplex(new KVLayerMultiplex());
    if (!multiplex->init()) {
        return nullptr;
    }
    return multiplex;
}

void KVLayerMultiplex::addLayer(const engine::RefPtr<engine::Layer>& layer) {
    // A layer whose creation failed still takes its index, so the others keep theirs.
    layers.push_back(layer);
}

engine::Layer* KVLayerMultiplex::getLayer(unsigned index) const {
    return index < layers.size() ? layers[index].get() : nullptr;
}

void KVLayerMultiplex::cleanup() {
    engine::Layer::cleanup();
    for (const engine::RefPtr<engine::Layer>& layer : layers) {
        if (layer && layer->getParent() != this) {
            layer->cleanup();
        }
    }
}

void KVLayerMultiplex::switchTo(unsigned index) {
    if (index >= layers.size()) {
        return;
    }
    // Without cleanup the hidden layer keeps its actions and timers; they wait, paused, until it is back.
    engine::Layer* shown = getLayer(current);
    if (shown && shown->getParent() == this) {
        removeChild(shown, false);
    }
    const engine::RefPtr<engine::Layer>& next = layers[index];
    if (next) {
        addChild(next, next->getZOrder(), next->getTag());
    }
    previous = current;
    current = index;
}

} // namespace Kestrova

// A layer that shows exactly one of several child layers, chosen by index; the hidden ones stay alive
// and keep their actions and timers, so each resumes where it was when shown again.
#pragma once

#include "engine/2d/Layer.h"

#include <vector>

namespace Kestrova {

class KVLayerMultiplex : public engine::Layer {
public:
    static engine::RefPtr<KVLayerMultiplex> create();

    // Appends the layer (held for the multiplexer's life) without showing it; its index is its place.
    void addLayer(const engine::RefPtr<engine::Layer>& layer);
    // The layer at that index, or null past the end.
    engine::Layer* getLayer(unsigned index) const;
    size_t getLayerCount() const { return layers.size(); }

    // Detaches the shown layer without cleanup and attaches the one at `index` with its own z-order and
    // tag. Switching to the shown layer re-attaches it and makes previous equal to current. An index past
    // the end changes nothing.
    void switchTo(unsigned index);
    unsigned currentLayer() const { return current; }
    unsigned previousLayer() const { return previous; }

    // Also stops the hidden layers' actions and timers: off the tree they are not reached by the scene's
    // cleanup, and the engine, which holds what runs actions, would keep them alive for ever.
    void cleanup() override;

protected:
    KVLayerMultiplex() = default;

    std::vector<engine::RefPtr<engine::Layer>> layers;
    unsigned current = 0;
    unsigned previous = 0;
};

} // namespace Kestrova

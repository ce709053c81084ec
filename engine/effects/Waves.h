// Ripples a NodeGrid's picture: sine waves run through its vertex grid, moving the vertices sideways
// (horizontal) and up and down (vertical). The intro runs one of 40 s, 15 x 15 cells, 5 waves, amplitude 5,
// both directions, for ever.
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

class NodeGrid;

class Waves : public ActionInterval {
public:
    // `waves` full sine periods pass over the duration; `amplitude` in points. Null for a grid of no cells.
    static RefPtr<Waves> create(float seconds, int cellsWide, int cellsHigh, unsigned waves, float amplitude,
                                bool horizontal, bool vertical);

    // The target must be a NodeGrid; on any other node the action only lets its time pass (and says so once).
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // The picture is drawn flat again once the ripple stops.
    void stop() override;

    // How much of the amplitude applies (1 by default); effects that fade a ripple in or out change it.
    void setAmplitudeRate(float rate) { m_amplitudeRate = rate; }
    float getAmplitudeRate() const { return m_amplitudeRate; }

private:
    // Phase added per point of position, so neighbouring vertices move slightly out of step.
    static constexpr float kPhasePerPoint = 0.01f;

    Waves() = default;

    NodeGrid* m_grid = nullptr;
    int m_cellsWide = 0;
    int m_cellsHigh = 0;
    unsigned m_waves = 0;
    float m_amplitude = 0.0f;
    float m_amplitudeRate = 1.0f;
    bool m_horizontal = false;
    bool m_vertical = false;
};

} // namespace engine

/*
 * Moves the vertices of a NodeGrid along sine waves as the action's time runs from 0 to 1.
 * startWithTarget prepares the grid and switches it on, update places each vertex anew from its
 * rest position, and stop switches the grid off and forgets the target. On a target without a grid
 * m_grid stays null and update does nothing.
 */
#include "engine/effects/Waves.h"

#include "engine/effects/NodeGrid.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace engine {

RefPtr<Waves> Waves::create(float seconds, int cellsWide, int cellsHigh, unsigned waves, float amplitude,
                            bool horizontal, bool vertical) {
    if (cellsWide < 1 || cellsHigh < 1) {
        return nullptr;
    }
    RefPtr<Waves> action(new Waves());
    action->setDuration(seconds);
    action->m_cellsWide = cellsWide;
    action->m_cellsHigh = cellsHigh;
    action->m_waves = waves;
    action->m_amplitude = amplitude;
    action->m_horizontal = horizontal;
    action->m_vertical = vertical;
    return action;
}

void Waves::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_grid = dynamic_cast<NodeGrid*>(target);
    if (!m_grid) {
        static bool told = false;
        if (!told) {
            std::fprintf(stderr, "Waves runs on a NodeGrid; this target has no grid and stays flat\n");
            told = true;
        }
        return;
    }
    m_grid->useGrid(m_cellsWide, m_cellsHigh);
    m_grid->setGridActive(true);
}

void Waves::update(float t) {
    if (!m_grid || !m_grid->getGrid()) {
        return;
    }
    Grid3D* grid = m_grid->getGrid();
    // With 5 waves, t = 0.05 gives a phase of pi / 2, so a vertex resting at y = 0 is pushed
    // sideways by the full amplitude. A whole number of waves ends where it began, so a repeat
    // shows no jump.
    const float phase = t * std::numbers::pi_v<float> * 2.0f * static_cast<float>(m_waves);
    const float amplitude = m_amplitude * m_amplitudeRate;
    for (int j = 0; j <= m_cellsHigh; ++j) {
        for (int i = 0; i <= m_cellsWide; ++i) {
            Vec2 v = grid->getOriginalVertex(i, j);
            // Both directions read the rest position; otherwise the vertical wave would pick up
            // the sideways shift just added to v.x.
            const Vec2 rest = v;
            if (m_horizontal) {
                v.x += std::sin(phase + rest.y * kPhasePerPoint) * amplitude;
            }
            if (m_vertical) {
                v.y += std::sin(phase + rest.x * kPhasePerPoint) * amplitude;
            }
            grid->setVertex(i, j, v);
        }
    }
}

void Waves::stop() {
    if (m_grid) {
        m_grid->setGridActive(false);
        m_grid = nullptr;
    }
    ActionInterval::stop();
}

} // namespace engine

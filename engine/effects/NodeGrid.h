// A node whose children are drawn through a grid of vertices, so a grid action (Waves) can ripple them as one
// picture. Put the picture to ripple inside one and run the action on the NodeGrid.
#pragma once

#include "engine/2d/Node.h"
#include "engine/effects/Grid3D.h"

namespace engine {

class NodeGrid : public Node {
public:
    // The grid covers the node's content rectangle; it starts as the design area, like a layer's.
    static RefPtr<NodeGrid> create();
    // Sized to `picture`'s scaled size and standing where it stood (same parent, position, z-order and tag
    // are left to the caller): the picture is added inside, centred. Null if `picture` is null.
    static RefPtr<NodeGrid> createWrapping(const RefPtr<Node>& picture);

    // Called by grid actions. A new cell count or a changed content size makes a new grid; otherwise the
    // grid is kept and its vertices put back at rest.
    Grid3D* useGrid(int cellsWide, int cellsHigh);
    Grid3D* getGrid() const { return m_grid.get(); }
    // While active the children are drawn through the grid; inactive they draw as usual.
    void setGridActive(bool active) { m_gridActive = active; }
    bool isGridActive() const { return m_gridActive && m_grid; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) override;

protected:
    NodeGrid() = default;
    bool init() override;

private:
    RefPtr<Grid3D> m_grid;
    bool m_gridActive = false;
};

} // namespace engine

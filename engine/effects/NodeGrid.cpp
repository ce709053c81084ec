/*
 * Draws a node's children into a grid's texture and then through its vertices, so that moving
 * vertices bends the whole picture. An action gets the grid from useGrid and switches it on with
 * setGridActive; visit then takes the capture path, and otherwise the plain Node one.
 */
#include "engine/effects/NodeGrid.h"

#include "engine/base/Director.h"

namespace engine {

RefPtr<NodeGrid> NodeGrid::create() {
    RefPtr<NodeGrid> node(new NodeGrid());
    if (!node->init()) {
        return nullptr;
    }
    return node;
}

RefPtr<NodeGrid> NodeGrid::createWrapping(const RefPtr<Node>& picture) {
    if (!picture) {
        return nullptr;
    }
    RefPtr<NodeGrid> node = create();
    const Rect box = picture->boundingBox();
    node->setContentSize(box.size);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(Vec2(box.getMidX(), box.getMidY()));
    if (picture->getParent()) {
        picture->removeFromParent(false);
    }
    // Keep the picture's own anchor: move it so its box lands on the grid's area.
    const Vec2 offset = picture->getPosition() - box.origin;
    // With the box at (80, 40) and the position at (100, 50), the picture moves to (20, 10) and
    // its box starts at (0, 0).
    picture->setPosition(offset);
    node->addChild(picture);
    return node;
}

bool NodeGrid::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Grid3D* NodeGrid::useGrid(int cellsWide, int cellsHigh) {
    if (m_grid && m_grid->getCellsWide() == cellsWide && m_grid->getCellsHigh() == cellsHigh &&
        m_grid->getArea() == getContentSize()) {
        m_grid->reuse();
    } else {
        // This may free the old grid, so callers must not keep a pointer from an earlier call.
        m_grid = Grid3D::create(cellsWide, cellsHigh, getContentSize());
    }
    return m_grid.get();
}

void NodeGrid::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    AffineTransform ownerToCapture;
    // beginCapture is asked last because success has already redirected drawing; endCaptureAndDraw
    // must then follow to restore the target.
    if (!m_visible || !isGridActive() || !m_grid->beginCapture(renderer, ownerToCapture)) {
        Node::visit(renderer, parentTransform, parentOpacity);
        return;
    }
    const uint8_t opacity = passedOpacity(static_cast<uint8_t>(m_opacity * parentOpacity / 255));
    sortChildrenIfNeeded();
    for (size_t i = 0; i < m_children.size(); ++i) {
        m_children[i]->visit(renderer, ownerToCapture, opacity);
    }
    m_grid->endCaptureAndDraw(renderer, parentTransform.concat(getNodeToParentTransform()));
}

} // namespace engine

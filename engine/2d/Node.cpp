/*
 * Holds the tree of nodes and turns it into pictures. Parents own their children through counted
 * pointers, while a child points back with a plain pointer that is cleared on removal or when the
 * parent dies. Entering and leaving the stage passes down from parent to child, and m_running
 * records which side a node is on. Setters only mark the matrix or the child order as stale;
 * visit() brings both up to date, combines transform and opacity with the parent's, and draws
 * children and node in z order.
 */
#include "engine/2d/Node.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kDegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// A strict order: z 0 with arrival 5 comes before z 1 with arrival 2, and for equal z the lower
// arrival number goes first.
bool drawsBefore(const Node& a, unsigned arrivalA, const Node& b, unsigned arrivalB) {
    if (a.getZOrder() != b.getZOrder()) {
        return a.getZOrder() < b.getZOrder();
    }
    return arrivalA < arrivalB;
}

} // namespace

Node::Node() = default;

Node::~Node() {
    // Someone else may still hold a child, so its plain back pointer must not outlive this node.
    for (const RefPtr<Node>& child : m_children) {
        child->m_parent = nullptr;
    }
    // The scheduler and the action manager hold their targets counted, so no timer or action can
    // outlive the node it drives; nothing to unregister here.
}

RefPtr<Node> Node::create() {
    RefPtr<Node> node(new Node());
    return node->init() ? node : nullptr;
}

bool Node::init() {
    return true;
}

// Only this node's own matrix goes stale. World transforms are multiplied out on request, so
// moving a parent needs no marking of its children.
void Node::setPosition(const Vec2& position) {
    m_position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    m_anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    m_ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size) {
    m_contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    m_scaleX = scale;
    m_scaleY = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX) {
    m_scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    m_scaleY = scaleY;
    markTransformDirty();
}

float Node::getScale() const {
    assert(m_scaleX == m_scaleY && "getScale() on a node scaled differently in x and y");
    return m_scaleX;
}

void Node::setRotation(float degrees) {
    m_rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    m_skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    m_skewY = degrees;
    markTransformDirty();
}

void Node::setOpacity(uint8_t opacity) {
    m_opacity = opacity;
}

// Climbs only as long as the parent cascades. Opacity 128 under a cascading parent displayed at
// 128 gives 128 * 128 / 255 = 64, rounded down; the product is an int, so it does not overflow
// eight bits.
uint8_t Node::getDisplayedOpacity() const {
    if (!m_parent || !m_parent->m_cascadeOpacity) {
        return m_opacity;
    }
    return static_cast<uint8_t>(m_opacity * m_parent->getDisplayedOpacity() / 255);
}

void Node::setColor(const Color3B& color) {
    m_color = color;
}

void Node::setVisible(bool visible) {
    m_visible = visible;
}

// With a parent, the change must go through reorderChild() so that the list is sorted again.
// Without one the value is just stored, and addChild(child) later uses it as the default z.
void Node::setZOrder(int z) {
    if (m_parent) {
        m_parent->reorderChild(this, z);
    } else {
        m_zOrder = z;
    }
}

void Node::addChild(const RefPtr<Node>& child, int zOrder, int tag) {
    assert(child && "addChild with a null child");
    assert(!child->m_parent && "addChild of a node that already has a parent");
    assert(child.get() != this && "a node cannot be its own child");
    // Repeats the assertions for builds where they are compiled out: a bad call then leaves both
    // nodes unchanged.
    if (!child || child->m_parent || child.get() == this) {
        return;
    }
    child->m_zOrder = zOrder;
    child->m_tag = tag;
    child->m_arrivalOrder = m_nextArrivalOrder++;
    child->m_parent = this;
    m_children.push_back(child);
    m_childrenSortDirty = true;
    // A running parent has already passed its own enter callbacks, so the child gets both here.
    // Otherwise it enters with the parent.
    if (m_running) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::reorderChild(Node* child, int zOrder) {
    assert(child && child->m_parent == this);
    if (!child || child->m_parent != this) {
        return;
    }
    child->m_zOrder = zOrder;
    // A reordered child goes behind the others of its new z, as if just added.
    child->m_arrivalOrder = m_nextArrivalOrder++;
    m_childrenSortDirty = true;
}

// Exit callbacks and cleanup run while m_parent is still set, so the child can reach its parent
// from them. A node that is not a child of this one is ignored.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->m_parent != this) {
        return;
    }
    auto it = std::find_if(m_children.begin(), m_children.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == m_children.end()) {
        return;
    }
    // Keeps the child alive through its exit callbacks, which may drop the last other reference.
    RefPtr<Node> keep = *it;
    // The child's own state, not the parent's: during the parent's onEnter a child may not have entered yet.
    if (child->m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) {
        child->cleanup();
    }
    child->m_parent = nullptr;
    // The callbacks may have changed the list, so look again.
    it = std::find_if(m_children.begin(), m_children.end(),
                      [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it != m_children.end()) {
        m_children.erase(it);
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> children;
    // The list is empty before any callback runs, so a callback that removes a sibling finds
    // nothing to erase, and a child added meanwhile lands in the new list and stays. The local
    // vector keeps the old children alive until the end.
    children.swap(m_children);
    for (const RefPtr<Node>& child : children) {
        if (child->m_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) {
            child->cleanup();
        }
        child->m_parent = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (m_parent) {
        m_parent->removeChild(this, cleanup);
    }
}

// Looks at direct children only and returns the first match in the list's current order, which
// sorting can change when tags repeat.
Node* Node::getChildByTag(int tag) const {
    for (const RefPtr<Node>& child : m_children) {
        if (child->m_tag == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (const RefPtr<Node>& child : m_children) {
        if (child->m_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

// The stage callbacks walk a copy of the child list: a callback may add or remove siblings.
void Node::onEnter() {
    // Set before the walk, so a child added during it enters through addChild(). The m_running
    // test below keeps a child that was removed and put back from entering twice.
    m_running = true;
    sortChildrenIfNeeded();
    std::vector<RefPtr<Node>> children = m_children;
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && !child->m_running) {
            child->onEnter();
        }
    }
    resumeSchedulerAndActions();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> children = m_children;
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    std::vector<RefPtr<Node>> children = m_children;
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    // Off stage, callbacks and actions wait; they carry on if the node enters again.
    pauseSchedulerAndActions();
    // Cleared before the children exit, so a child added from one of their callbacks does not
    // enter a node that is leaving.
    m_running = false;
    std::vector<RefPtr<Node>> children = m_children;
    for (const RefPtr<Node>& child : children) {
        if (child->m_parent == this && child->m_running) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> children = m_children;
    for (const RefPtr<Node>& child : children) {
        child->cleanup();
    }
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (!m_transformDirty) {
        return m_transform;
    }
    Vec2 anchor = getAnchorPointInPoints();
    float x = m_position.x;
    float y = m_position.y;
    // Shifts by the unscaled anchor offset. For a node 100 wide with anchor 0.5 at x 200, x
    // becomes 250: at scale 1 the left edge lands at 250 - 50 = 200, and at scale 2 at 250 - 100 =
    // 150, since it grows about its anchor.
    if (m_ignoreAnchorPointForPosition) {
        x += anchor.x;
        y += anchor.y;
    }
    // Rotation is clockwise on screen, so the angle in the y-up design space is negated.
    float radians = -m_rotation * kDegreesToRadians;
    float cosine = 1.0f;
    float sine = 0.0f;
    if (m_rotation != 0.0f) {
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    // The first pair is where the x axis goes, the second the y axis. Rotation 90 at scale 1 gives
    // cosine 0 and sine -1, so x maps to (0, -1), pointing down: a clockwise quarter turn.
    AffineTransform t{cosine * m_scaleX, sine * m_scaleX, -sine * m_scaleY, cosine * m_scaleY, 0.0f, 0.0f};
    if (m_skewX != 0.0f || m_skewY != 0.0f) {
        AffineTransform skew{
            1.0f, std::tan(m_skewY * kDegreesToRadians), std::tan(m_skewX * kDegreesToRadians), 1.0f, 0.0f,
            0.0f};
        // The argument of concat() acts on a point first, as in visit(), so skew comes before
        // scale and rotation.
        t = t.concat(skew);
    }
    // Place the anchor at the position.
    t.tx = x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = y - (t.b * anchor.x + t.d * anchor.y);
    m_transform = t;
    m_transformDirty = false;
    return m_transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = m_parent; p; p = p->m_parent) {
        // Each ancestor goes on the left, so a point passes through the nearest parent first and
        // the root last.
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

// Counts this node's content size only; children reaching beyond it are not included.
Rect Node::boundingBox() const {
    return getNodeToParentTransform().applyToRect(
        Rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height));
}

void Node::sortChildrenIfNeeded() {
    if (!m_childrenSortDirty) {
        return;
    }
    // Insertion sort: stable, in place (no allocation), and quick on a list that is nearly sorted.
    for (size_t i = 1; i < m_children.size(); ++i) {
        // Lifting the node out leaves a hole that moves left as later-drawn nodes shift right.
        // With z values 0, 2, 1 the last is lifted, the 2 moves to index 2 and the 1 lands at
        // index 1.
        RefPtr<Node> moving = std::move(m_children[i]);
        size_t j = i;
        while (j > 0 && drawsBefore(*moving, moving->m_arrivalOrder, *m_children[j - 1],
                                    m_children[j - 1]->m_arrivalOrder)) {
            m_children[j] = std::move(m_children[j - 1]);
            --j;
        }
        m_children[j] = std::move(moving);
    }
    m_childrenSortDirty = false;
}

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity) {
    // Hiding a node hides its whole subtree, whereas opacity 0 does not stop the walk.
    if (!m_visible) {
        return;
    }
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    uint8_t opacity = static_cast<uint8_t>(m_opacity * parentOpacity / 255);
    const uint8_t passed = passedOpacity(opacity);
    sortChildrenIfNeeded();
    // By index and re-checking the size: drawing must not change the tree, but if it does this stays safe.
    size_t i = 0;
    // Children with negative z are drawn behind the node's own picture. The index carries on after
    // draw(), so the rest follow in front.
    for (; i < m_children.size() && m_children[i]->m_zOrder < 0; ++i) {
        Node* child = m_children[i].get();
        child->visit(renderer, world, passed);
    }
    draw(renderer, world, opacity);
    for (; i < m_children.size(); ++i) {
        Node* child = m_children[i].get();
        child->visit(renderer, world, passed);
    }
}

void Node::draw(Renderer&, const AffineTransform&, uint8_t) {}

} // namespace engine

// The scene-graph node: transform, opacity, children, actions and scheduled callbacks.
#pragma once

#include "engine/base/Ref.h"
#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    static RefPtr<Node> create();
    ~Node() override;

    // Geometry. Position is the anchor point's place in the parent's space, in points.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return m_position; }
    float getPositionX() const { return m_position.x; }
    float getPositionY() const { return m_position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, m_position.y)); }
    void setPositionY(float y) { setPosition(Vec2(m_position.x, y)); }

    // Anchor in unit coordinates of the content size: (0.5, 0.5) is the centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // Layers and scenes place their lower-left corner at the position, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // Asserts in debug builds that x and y agree.
    float getScale() const;
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Clockwise, in degrees.
    virtual void setRotation(float degrees);
    float getRotation() const { return m_rotation; }
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    // Appearance. Opacity is 0-255. A node that cascades it (menus, menu items and labels do; other nodes
    // not unless asked) passes its displayed opacity down: its children show at theirs times its.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return m_opacity; }
    // The node's opacity times that of each cascading ancestor above it.
    uint8_t getDisplayedOpacity() const;
    void setCascadeOpacityEnabled(bool enabled) { m_cascadeOpacity = enabled; }
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacity; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_color; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return m_visible; }

    // Identity and hierarchy. Children draw in z order, then in the order they were added.
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    // Touchables are what a player can touch: menu items, and pictures a screen hit-tests itself. Scripts
    // reach them by name and the run report lists them, so a touchable's name is unique on its screen.
    void setTouchable(bool touchable) { m_touchable = touchable; }
    bool isTouchable() const { return m_touchable; }
    // A cover (a window's dimmer, a leaving screen's black layer): while it is visible with a displayed
    // opacity above 0 it blocks every touchable drawn beneath it.
    void setTouchBlocker(bool blocker) { m_touchBlocker = blocker; }
    bool isTouchBlocker() const { return m_touchBlocker; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }
    // Called when the host's frame changes size while the node belongs to a scene the director holds
    // (parents before children), so a screen can fit what it built to the new frame.
    void setFrameResizeHandler(std::function<void(Node&)> handler) {
        m_frameResizeHandler = std::move(handler);
    }
    const std::function<void(Node&)>& getFrameResizeHandler() const { return m_frameResizeHandler; }
    int getZOrder() const { return m_zOrder; }
    void setZOrder(int z);

    virtual void addChild(const RefPtr<Node>& child, int zOrder, int tag);
    void addChild(const RefPtr<Node>& child, int zOrder) {
        addChild(child, zOrder, child ? child->m_tag : kInvalidTag);
    }
    void addChild(const RefPtr<Node>& child) { addChild(child, child ? child->m_zOrder : 0); }
    void reorderChild(Node* child, int zOrder);
    // Cleanup stops the child's actions and callbacks; without it they survive, paused while off stage,
    // and carry on when the node is added again.
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    const std::vector<RefPtr<Node>>& getChildren() const { return m_children; }
    // Puts the children in drawing order (z, then arrival), as the next draw would.
    void sortAllChildren() { sortChildrenIfNeeded(); }
    size_t getChildrenCount() const { return m_children.size(); }
    Node* getParent() const { return m_parent; }

    // Stage callbacks, called down the tree. Overrides must call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return m_running; }
    // Stops every action and callback of this node and its children.
    virtual void cleanup();

    // Actions. A tagged action can be found and stopped later; tags need not be unique.
    Action* runAction(const RefPtr<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Scheduled callbacks. update(dt) runs every frame after scheduleUpdate(); keyed callbacks run every
    // `interval` seconds (0: every frame), `repeat` more times after the first (kRepeatForever: always),
    // starting after `delay`. Scheduling a key again replaces its timer.
    virtual void update(float dt);
    void scheduleUpdate();
    void unscheduleUpdate();
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f);
    void scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Freezes and thaws this node's own callbacks and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();
    // The same for the whole subtree.
    void pauseRecursive();
    void resumeRecursive();

    // Transforms between spaces. World space is the design space of the running scene.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Content rectangle in the parent's space.
    Rect boundingBox() const;

    // Drawing. visit() draws this node and its children in order; draw() is the node's own picture,
    // given its world transform and displayed opacity.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, uint8_t parentOpacity);
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform, uint8_t opacity);

protected:
    // What the children get as their parent's opacity, given this node's displayed one.
    uint8_t passedOpacity(uint8_t displayed) const { return m_cascadeOpacity ? displayed : 255; }
    Node();
    virtual bool init();
    void markTransformDirty() { m_transformDirty = true; }
    void sortChildrenIfNeeded();

    Vec2 m_position;
    Vec2 m_anchorPoint;
    Size m_contentSize;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    float m_rotation = 0.0f;
    float m_skewX = 0.0f;
    float m_skewY = 0.0f;
    uint8_t m_opacity = 255;
    Color3B m_color;
    bool m_cascadeOpacity = false;
    bool m_visible = true;
    bool m_ignoreAnchorPointForPosition = false;
    bool m_running = false;
    bool m_touchable = false;
    bool m_touchBlocker = false;

    int m_tag = kInvalidTag;
    std::string m_name;
    void* m_userData = nullptr;
    std::function<void(Node&)> m_frameResizeHandler;
    int m_zOrder = 0;
    unsigned m_arrivalOrder = 0;
    Node* m_parent = nullptr;
    std::vector<RefPtr<Node>> m_children;
    bool m_childrenSortDirty = false;
    unsigned m_nextArrivalOrder = 0;

private:
    mutable AffineTransform m_transform;
    mutable bool m_transformDirty = true;
};

} // namespace engine

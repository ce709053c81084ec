/*
 * Lists the touchable nodes of a screen and tells for each whether a touch would reach it, and if
 * not, why. The tree is first flattened into drawing order, then walked from the top down so that
 * a cover is met before what lies under it. One reason is given per node: first a block on the
 * whole screen, then a cover, then the node's own ancestors. Nothing is sent to the nodes, though
 * their children get sorted on the way.
 */
#include "engine/input/Touchables.h"

#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/base/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/transitions/TransitionScene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <algorithm>

namespace engine {

namespace {

// A node with what it inherits already worked out: shows is false under a hidden ancestor even if
// the node itself is visible.
struct Drawn {
    Node* node;
    bool shows;
    uint8_t opacity;
};

// Every node in the order it is drawn: children of negative z before their parent, the rest after it.
void collect(Node* node, bool parentShows, std::vector<Drawn>& out) {
    const bool shows = parentShows && node->isVisible();
    // The split below stops at the first child whose z is not negative, so it needs sorted
    // children. With z of -1, 0 and 2 the order is -1, the node, 0, 2.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) {
        collect(children[i].get(), shows, out);
    }
    out.push_back({node, shows, node->getDisplayedOpacity()});
    for (; i < children.size(); ++i) {
        collect(children[i].get(), shows, out);
    }
}

Rect windowRect(const Node& node) {
    const Director* director = Director::getInstance();
    const Size& size = node.getContentSize();
    const Rect world = node.getNodeToWorldTransform().applyToRect(Rect(0.0f, 0.0f, size.width, size.height));
    // World y grows upwards and window y downwards, so the top left corner comes from the largest
    // world y; the other pairing would give a negative height.
    const Vec2 topLeft = director->convertToUI(Vec2(world.getMinX(), world.getMaxY()));
    const Vec2 bottomRight = director->convertToUI(Vec2(world.getMaxX(), world.getMinY()));
    return Rect(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
}

// Why the node's ancestors would not pass it a touch; empty when they would.
std::string ancestorBlock(const Node& node) {
    if (dynamic_cast<const MenuItem*>(&node)) {
        // The nearest menu above the item decides alone; menus further up are not asked.
        for (const Node* up = node.getParent(); up; up = up->getParent()) {
            if (const auto* menu = dynamic_cast<const Menu*>(up)) {
                if (!menu->isEnabled()) {
                    return "its menu is disabled";
                }
                return menu->isTouchEnabled() ? "" : "its menu takes no touches";
            }
        }
        return "it is in no menu";
    }
    // One layer taking touches anywhere above is enough, even if nearer layers take none. The
    // search starts at the parent, so the node itself does not count.
    for (const Node* up = node.getParent(); up; up = up->getParent()) {
        if (const auto* layer = dynamic_cast<const Layer*>(up); layer && layer->isTouchEnabled()) {
            return "";
        }
    }
    return "no layer above it takes touches";
}

} // namespace

Node* Touchables::runningScreen() {
    Scene* running = Director::getInstance()->getRunningScene();
    if (auto* transition = dynamic_cast<TransitionScene*>(running)) {
        // During a transition the running scene is only the wrapper, so the incoming scene is
        // given as the screen.
        return transition->getInScene();
    }
    return running;
}

bool Touchables::isSceneChanging() {
    const Director* director = Director::getInstance();
    return dynamic_cast<TransitionScene*>(director->getRunningScene()) != nullptr ||
           director->isSceneChangePending();
}

std::vector<TouchableState> Touchables::ofRunningScreen() {
    Node* screen = runningScreen();
    if (!screen) {
        return {};
    }
    Director* director = Director::getInstance();
    std::string all;
    // Tested first because touches are off during transitions too, and the other order would hide
    // the more exact reason.
    if (dynamic_cast<TransitionScene*>(director->getRunningScene())) {
        all = "a transition runs";
    } else if (!director->getTouchDispatcher().isDispatchEvents()) {
        all = "touches are off";
    }
    return under(screen, all);
}

std::vector<TouchableState> Touchables::under(Node* root, const std::string& blockedByAll) {
    std::vector<Drawn> drawn;
    if (root) {
        collect(root, true, drawn);
    }
    std::vector<TouchableState> found;
    // Walked from the top down, so the topmost showing cover is known when a touchable is met.
    const Node* cover = nullptr;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Node* node = it->node;
        if (node->isTouchable()) {
            TouchableState state;
            state.node = node;
            state.name = node->getName();
            state.window = windowRect(*node);
            // Hidden nodes are listed as well; visibility is reported apart and does not fill
            // blockedBy.
            state.visible = it->shows;
            state.opacity = it->opacity;
            if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
                state.enabled = item->isEnabled();
            }
            if (!blockedByAll.empty()) {
                state.blockedBy = blockedByAll;
            } else if (cover) {
                state.blockedBy =
                    "covered by " + (cover->getName().empty() ? std::string("a cover") : cover->getName());
            } else {
                state.blockedBy = ancestorBlock(*node);
            }
            found.push_back(std::move(state));
        }
        // Checked after the node's own state is recorded, so a blocker never covers itself. For a
        // button, then a shade that blocks, then the shade's own close button in drawing order,
        // the walk meets close first and leaves it free, and reports the button as covered by the
        // shade. The first cover found is kept, which is the topmost; no rectangles are compared.
        if (!cover && node->isTouchBlocker() && it->shows && it->opacity > 0) {
            cover = node;
        }
    }
    // The walk ran from the top down, so this puts the list back into drawing order, bottom first.
    std::reverse(found.begin(), found.end());
    return found;
}

} // namespace engine

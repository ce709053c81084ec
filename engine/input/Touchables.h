// The touchables of a screen as a player finds them: where they are in the window, whether they show, and
// whether a touch there would reach them. Scripts tap them by name; the run report lists them.
#pragma once

#include "engine/math/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Node;

struct TouchableState {
    Node* node = nullptr;
    std::string name;
    // Window pixels, origin top left: `window.origin` is the top-left corner.
    Rect window;
    // The node and all its ancestors are visible.
    bool visible = true;
    // As drawn, with the opacity its ancestors pass down.
    uint8_t opacity = 255;
    // False only for a disabled menu item.
    bool enabled = true;
    // Why a touch would not reach it ("a transition runs", "covered by dimmer", ...); empty when it would.
    std::string blockedBy;

    bool blocked() const { return !blockedBy.empty(); }
    Vec2 centre() const { return Vec2(window.getMidX(), window.getMidY()); }
};

class Touchables {
public:
    // Those of the running scene, or of the incoming one while a transition runs (all blocked then), in
    // drawing order.
    static std::vector<TouchableState> ofRunningScreen();
    // Those under `root`, in drawing order. A touch blocker that shows blocks what is drawn before it; a
    // menu item whose menu is disabled or takes no touches is blocked, as is any other touchable no layer
    // above it takes touches for.
    static std::vector<TouchableState> under(Node* root, const std::string& blockedByAll = "");
    // The screen's current scene while a transition runs; the running scene otherwise.
    static Node* runningScreen();
    // Whether a transition runs or a new scene waits to take over.
    static bool isSceneChanging();
};

} // namespace engine

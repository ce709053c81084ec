// Runs the actions of every node, in the order they were started, once a frame.
#pragma once

#include <cstddef>
#include <memory>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Takes a reference to the action and starts it on the target. The target is held too while it has
    // actions, so it cannot vanish under a running one. `paused` applies when the target has no other
    // action; otherwise the new action joins the target's current state.
    void addAction(Action* action, Node* target, bool paused);
    // Stopping calls the action's stop() at once; stops every action of the target that has the tag.
    // kInvalidTag matches nothing.
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    // The earliest started running action of the target with the tag, or null.
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A paused target keeps its actions where they are. The state lasts while the target has actions:
    // a target with none is not tracked, and its next action starts as addAction is told.
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Steps every running action of every unpaused target; finished actions are stopped and dropped.
    // Actions added while it runs start stepping on the next frame.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine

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

    // Takes a reference to the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    // Steps every running action of every unpaused target; finished actions are stopped and dropped.
    // Actions added while it runs start stepping on the next frame.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine

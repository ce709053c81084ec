// The action and scheduling members of Node: they hand the node to the director's action manager and
// scheduler. A node that is not on stage registers paused and starts when it enters.
#include "engine/2d/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"

namespace engine {

namespace {

// Fetched from the director on each call, so nodes store no pointer to either manager.
ActionManager& actions() {
    return Director::getInstance()->getActionManager();
}

Scheduler& scheduler() {
    return Director::getInstance()->getScheduler();
}

// Updates of nodes run in the order they were scheduled.
constexpr int kDefaultUpdatePriority = 0;

} // namespace

// A null action is ignored and gives null back. The last argument adds the action paused while the
// node is off stage, and onEnter() later resumes it. The returned pointer is plain and keeps
// nothing alive, so a caller storing it needs a hold of its own.
Action* Node::runAction(const RefPtr<Action>& action) {
    if (!action) {
        return nullptr;
    }
    actions().addAction(action.get(), this, !m_running);
    return action.get();
}

void Node::stopAllActions() {
    actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // The target test keeps one node from stopping an action that drives another.
    if (action && action->getTarget() == this) {
        actions().removeAction(action);
    }
}

void Node::stopActionByTag(int tag) {
    actions().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actions().getNumberOfRunningActionsInTarget(this);
}

void Node::update(float) {}

void Node::scheduleUpdate() {
    scheduler().scheduleUpdate(this, kDefaultUpdatePriority, !m_running);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    // The paused flag is taken from m_running at the moment of the call; later changes come
    // through onEnter() and onExit().
    scheduler().schedule(std::move(callback), this, key, interval, repeat, delay, !m_running);
}

void Node::scheduleOnce(std::function<void(float)> callback, const std::string& key, float delay) {
    // Repeat 0 means no runs after the first, so the interval of 0 never comes into play.
    schedule(std::move(callback), key, 0.0f, 0, delay);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

// Timers and actions are paused together. onExit() calls this on each running node it reaches,
// which is why children need no handling here.
void Node::pauseSchedulerAndActions() {
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
}

void Node::pauseRecursive() {
    pauseSchedulerAndActions();
    for (const RefPtr<Node>& child : m_children) {
        child->pauseRecursive();
    }
}

// No earlier state is remembered: a child paused by itself before pauseRecursive() is resumed with
// the rest.
void Node::resumeRecursive() {
    resumeSchedulerAndActions();
    for (const RefPtr<Node>& child : m_children) {
        child->resumeRecursive();
    }
}

} // namespace engine

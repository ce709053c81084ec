#include "engine/actions/ActionManager.h"

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

struct TargetState {
    RefPtr<Node> node;
    bool paused = false;
    size_t actions = 0;
};

struct Running {
    // Null once the action was stopped; stopped slots are swept out between steps.
    RefPtr<Action> action;
    Node* target = nullptr;
    // Stays valid while the slot is live: a target's state is erased only with its last action.
    TargetState* state = nullptr;
};

} // namespace

struct ActionManager::Impl {
    // In the order the actions were started.
    std::vector<Running> running;
    std::unordered_map<const Node*, TargetState> targets;
    // What stopping let go of. Letting go can run destructors (a node's, a callback's captures) that
    // call back in here, so it happens only once the lists above are consistent again.
    std::vector<RefPtr<Ref>> released;
    size_t stoppedSlots = 0;
    bool updating = false;
    bool releasing = false;

    void stopAt(size_t index);
    // Drops stopped slots and lets go of what they held, unless a step is under way.
    void settle();
};

void ActionManager::Impl::stopAt(size_t index) {
    Running& slot = running[index];
    RefPtr<Action> action = std::move(slot.action);
    ++stoppedSlots;
    if (--slot.state->actions == 0) {
        released.emplace_back(std::move(slot.state->node));
        targets.erase(slot.target);
    }
    action->stop();
    released.emplace_back(std::move(action));
}

void ActionManager::Impl::settle() {
    if (updating || releasing) {
        return;
    }
    // Sweeping is linear, so a burst of stops (a tagged restart on every node) sweeps once, not per stop.
    if (stoppedSlots * 2 > running.size()) {
        std::erase_if(running, [](const Running& slot) { return !slot.action; });
        stoppedSlots = 0;
    }
    releasing = true;
    while (!released.empty()) {
        std::vector<RefPtr<Ref>> batch;
        batch.swap(released);
        batch.clear();
    }
    releasing = false;
}

ActionManager::ActionManager() : m_impl(std::make_unique<Impl>()) {}

ActionManager::~ActionManager() {
    // Stopped while the lists still exist: an action's stop() or a released node may look back in.
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        return;
    }
    // A running action has a target until it is stopped.
    assert((!action->getTarget() || action->isDone()) && "an action runs on one target at a time");
    auto [state, added] = m_impl->targets.try_emplace(target);
    if (added) {
        state->second.node = target;
        state->second.paused = paused;
    }
    ++state->second.actions;
    m_impl->running.push_back({RefPtr<Action>(action), target, &state->second});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) {
        return;
    }
    for (size_t i = 0; i < m_impl->running.size(); ++i) {
        if (m_impl->running[i].action.get() == action) {
            m_impl->stopAt(i);
            break;
        }
    }
    m_impl->settle();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (tag == Action::kInvalidTag || !m_impl->targets.contains(target)) {
        return;
    }
    for (size_t i = 0; i < m_impl->running.size(); ++i) {
        const Running& slot = m_impl->running[i];
        if (slot.action && slot.target == target && slot.action->getTag() == tag) {
            m_impl->stopAt(i);
        }
    }
    m_impl->settle();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!m_impl->targets.contains(target)) {
        return;
    }
    for (size_t i = 0; i < m_impl->running.size(); ++i) {
        if (m_impl->running[i].action && m_impl->running[i].target == target) {
            m_impl->stopAt(i);
        }
    }
    m_impl->settle();
}

void ActionManager::removeAllActions() {
    for (size_t i = 0; i < m_impl->running.size(); ++i) {
        if (m_impl->running[i].action) {
            m_impl->stopAt(i);
        }
    }
    m_impl->settle();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (tag == Action::kInvalidTag) {
        return nullptr;
    }
    for (const Running& slot : m_impl->running) {
        if (slot.action && slot.target == target && slot.action->getTag() == tag) {
            return slot.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto found = m_impl->targets.find(target);
    return found == m_impl->targets.end() ? 0 : found->second.actions;
}

void ActionManager::pauseTarget(Node* target) {
    auto found = m_impl->targets.find(target);
    if (found != m_impl->targets.end()) {
        found->second.paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    auto found = m_impl->targets.find(target);
    if (found != m_impl->targets.end()) {
        found->second.paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    auto found = m_impl->targets.find(target);
    return found != m_impl->targets.end() && found->second.paused;
}

void ActionManager::update(float dt) {
    assert(!m_impl->updating && "the actions are already being stepped");
    m_impl->updating = true;
    // Actions started by the steps below land after `count` and wait for the next frame.
    size_t count = m_impl->running.size();
    for (size_t i = 0; i < count; ++i) {
        if (!m_impl->running[i].action) {
            continue;
        }
        if (m_impl->running[i].state->paused) {
            continue;
        }
        // Held here too: a callback inside the step may stop this very action.
        RefPtr<Action> action = m_impl->running[i].action;
        float remaining = dt;
        bool stillRunning = action->step(remaining);
        if (!stillRunning && m_impl->running[i].action == action) {
            m_impl->stopAt(i);
        }
    }
    m_impl->updating = false;
    if (m_impl->stoppedSlots > 0) {
        std::erase_if(m_impl->running, [](const Running& slot) { return !slot.action; });
        m_impl->stoppedSlots = 0;
    }
    m_impl->settle();
}

} // namespace engine

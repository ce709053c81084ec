#include "engine/actions/ActionManager.h"

#include "engine/2d/Node.h"
#include "engine/actions/Action.h"
#include "engine/base/PointerIndexMap.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// Room reserved up front, so a scene of this size starts, stops and restarts actions without allocating.
constexpr size_t kReservedActions = 256;
constexpr size_t kReservedTargets = 128;

struct TargetState {
    RefPtr<Node> node;
    bool paused = false;
    size_t actions = 0;
};

struct Running {
    // Null once the action was stopped; stopped slots are swept out between steps.
    RefPtr<Action> action;
    Node* target = nullptr;
    // Index into Impl::states; stays valid while the slot is live, as a state is freed only with the
    // target's last action.
    uint32_t state = 0;
};

} // namespace

struct ActionManager::Impl {
    // In the order the actions were started.
    std::vector<Running> running;
    // A target with actions has a state here, found through `targets`; freed states are reused, so a node
    // that gains its first action takes a free slot instead of a new map node.
    PointerIndexMap targets{kReservedTargets};
    std::vector<TargetState> states;
    std::vector<uint32_t> freeStates;
    // What stopping let go of. Letting go can run destructors (a node's, a callback's captures) that
    // call back in here, so it happens only once the lists above are consistent again.
    std::vector<RefPtr<Ref>> released;
    // Swapped with `released` while letting go, so both keep their room from one settle to the next.
    std::vector<RefPtr<Ref>> releasing;
    size_t stoppedSlots = 0;
    bool updating = false;
    bool isReleasing = false;

    Impl();
    TargetState* findState(const Node* target);
    uint32_t addTarget(Node* target, bool paused);
    void stopAt(size_t index);
    // Drops stopped slots and lets go of what they held, unless a step is under way.
    void settle();
};

ActionManager::Impl::Impl() {
    running.reserve(kReservedActions);
    states.reserve(kReservedTargets);
    freeStates.reserve(kReservedTargets);
    // A stop frees its target and its action: room for every action to stop in one burst.
    released.reserve(kReservedActions * 2);
    releasing.reserve(kReservedActions * 2);
}

TargetState* ActionManager::Impl::findState(const Node* target) {
    const uint32_t index = targets.find(target);
    return index == PointerIndexMap::kNotFound ? nullptr : &states[index];
}

uint32_t ActionManager::Impl::addTarget(Node* target, bool paused) {
    uint32_t index = targets.find(target);
    if (index != PointerIndexMap::kNotFound) {
        return index;
    }
    if (freeStates.empty()) {
        index = static_cast<uint32_t>(states.size());
        states.emplace_back();
    } else {
        index = freeStates.back();
        freeStates.pop_back();
    }
    states[index].node = target;
    states[index].paused = paused;
    states[index].actions = 0;
    targets.insert(target, index);
    return index;
}

void ActionManager::Impl::stopAt(size_t index) {
    Running& slot = running[index];
    RefPtr<Action> action = std::move(slot.action);
    ++stoppedSlots;
    TargetState& state = states[slot.state];
    if (--state.actions == 0) {
        // The state stays in the pool for the next target, so it must not keep this one.
        released.emplace_back(state.node);
        state.node.reset();
        targets.erase(slot.target);
        freeStates.push_back(slot.state);
    }
    action->stop();
    released.emplace_back(std::move(action));
}

void ActionManager::Impl::settle() {
    if (updating || isReleasing) {
        return;
    }
    // Sweeping is linear, so a burst of stops (a tagged restart on every node) sweeps once, not per stop.
    if (stoppedSlots * 2 > running.size()) {
        std::erase_if(running, [](const Running& slot) { return !slot.action; });
        stoppedSlots = 0;
    }
    isReleasing = true;
    while (!released.empty()) {
        // What the destructors below stop lands in the other buffer and goes in the next round.
        releasing.swap(released);
        releasing.clear();
    }
    isReleasing = false;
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
    const uint32_t state = m_impl->addTarget(target, paused);
    ++m_impl->states[state].actions;
    m_impl->running.push_back({RefPtr<Action>(action), target, state});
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
    const uint32_t index = m_impl->targets.find(target);
    return index == PointerIndexMap::kNotFound ? 0 : m_impl->states[index].actions;
}

void ActionManager::pauseTarget(Node* target) {
    if (TargetState* state = m_impl->findState(target)) {
        state->paused = true;
    }
}

void ActionManager::resumeTarget(Node* target) {
    if (TargetState* state = m_impl->findState(target)) {
        state->paused = false;
    }
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const TargetState* state = m_impl->findState(target);
    return state && state->paused;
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
        if (m_impl->states[m_impl->running[i].state].paused) {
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

/*
 * Steps node updates, keyed timers and then actions once per update call, all with the same scaled
 * time. Each update entry and each timer of a node counts as one registration, and the node is
 * held until its count drops to zero. Unscheduling only marks an entry as removed. The lists are
 * cleaned, and callbacks and nodes destroyed, in settle, which does nothing while callbacks are
 * running, so nearly every unscheduling method ends by calling it and update calls it after its
 * walks.
 */
#include "engine/base/Scheduler.h"

#include "engine/2d/Node.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Director.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Times closer than this count as equal, so a timer of 0.5 s stepped at 1/60 s fires on the 30th frame.
constexpr double kTimeEpsilon = 1e-6;

// `order` is a running number that breaks ties between equal priorities. A removed entry stays in
// its list until settle, so indexes and pointers into the list hold during a walk.
struct UpdateEntry {
    Node* target = nullptr;
    int priority = 0;
    uint64_t order = 0;
    bool removed = false;
};

enum class TimerPhase { Delay, Interval, Removed };

// `elapsed` counts towards the delay first and towards the next interval afterwards. `fired`
// counts the calls made, the one that ends the delay included.
struct Timer {
    std::function<void(float)> callback;
    Node* target = nullptr;
    std::string key;
    double interval = 0.0;
    unsigned repeat = 0;
    double delay = 0.0;
    double elapsed = 0.0;
    unsigned fired = 0;
    TimerPhase phase = TimerPhase::Interval;
};

// One per node with callbacks. `registrations` is its update entry plus its live timers. The pause
// flag is shared by all of them and is forgotten when the count reaches zero.
struct TargetState {
    RefPtr<Node> node;
    bool paused = false;
    size_t registrations = 0;
};

bool runsBefore(const UpdateEntry& a, const UpdateEntry& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
}

} // namespace

struct Scheduler::Impl {
    // Sorted by priority, then by the order scheduled.
    std::vector<UpdateEntry> updates;
    // Scheduled during an update; merged in afterwards so the sorted list is not disturbed mid-walk.
    std::vector<UpdateEntry> pendingUpdates;
    // Held by pointer: a callback running from its timer stays put while others are added.
    std::vector<std::unique_ptr<Timer>> timers;
    std::unordered_map<const Node*, TargetState> targets;
    // Timers and targets let go of. A callback cannot be destroyed while it runs (it may unschedule
    // itself), and destroying captures or a node may call back in here, so this waits until it is safe.
    std::vector<std::unique_ptr<Timer>> releasedTimers;
    std::vector<RefPtr<Node>> releasedNodes;
    ActionManager* actions = nullptr;
    uint64_t nextOrder = 0;
    bool updating = false;
    bool releasing = false;

    void addRegistration(Node* target, bool paused);
    void dropRegistration(Node* target);
    bool isPaused(const Node* target) const;
    UpdateEntry* findUpdate(const Node* target);
    Timer* findTimer(const std::string& key, const Node* target) const;
    void removeTimer(Timer* timer);
    void removeUpdate(UpdateEntry& entry);
    void advance(Timer* timer, double dt);
    void fire(Timer* timer, float dt);
    void settle();
};

// `paused` counts only for the first registration: a node that is already running stays running
// when a later call passes true. A null target gets no entry, so its timers can't be paused and
// hold no node.
void Scheduler::Impl::addRegistration(Node* target, bool paused) {
    if (!target) {
        return;
    }
    auto [state, added] = targets.try_emplace(target);
    if (added) {
        state->second.node = target;
        state->second.paused = paused;
    }
    ++state->second.registrations;
}

void Scheduler::Impl::dropRegistration(Node* target) {
    auto found = targets.find(target);
    if (found == targets.end()) {
        return;
    }
    // The last reference is moved to the release list instead of dropped here, because callers
    // still walk the lists and the node's destructor may call back into the scheduler.
    if (--found->second.registrations == 0) {
        releasedNodes.push_back(std::move(found->second.node));
        targets.erase(found);
    }
}

bool Scheduler::Impl::isPaused(const Node* target) const {
    auto found = targets.find(target);
    return found != targets.end() && found->second.paused;
}

// Looks at the pending list too, so a node scheduled and unscheduled within one update is found.
// The pointer goes into a vector and holds only until that list next changes.
UpdateEntry* Scheduler::Impl::findUpdate(const Node* target) {
    for (auto* list : {&updates, &pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (entry.target == target && !entry.removed) {
                return &entry;
            }
        }
    }
    return nullptr;
}

Timer* Scheduler::Impl::findTimer(const std::string& key, const Node* target) const {
    for (const auto& timer : timers) {
        // Removed timers are passed over, so a key counts as free as soon as its timer is
        // finished, even while the last callback is still running.
        if (timer->phase != TimerPhase::Removed && timer->target == target && timer->key == key) {
            return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::Impl::removeTimer(Timer* timer) {
    timer->phase = TimerPhase::Removed;
    dropRegistration(timer->target);
}

void Scheduler::Impl::removeUpdate(UpdateEntry& entry) {
    entry.removed = true;
    dropRegistration(entry.target);
}

// With `repeat` 2 the callback runs three times: on the third call `fired` is 3, which exceeds 2,
// and the timer is removed. With `repeat` 0 it runs once.
void Scheduler::Impl::fire(Timer* timer, float dt) {
    ++timer->fired;
    // A timer on its last call is removed before the call, so the callback may schedule the same key
    // again without that new timer being taken for the finished one.
    if (timer->repeat != kRepeatForever && timer->fired > timer->repeat) {
        removeTimer(timer);
    }
    timer->callback(dt);
}

void Scheduler::Impl::advance(Timer* timer, double dt) {
    timer->elapsed += dt;
    if (timer->phase == TimerPhase::Delay) {
        if (timer->elapsed + kTimeEpsilon < timer->delay) {
            return;
        }
        // The time past the delay is kept. With a delay of 1 s, an interval of 0.5 s and steps of
        // 0.6 s, the second step reaches 1.2 s, fires, and leaves 0.2 s towards the first
        // interval.
        timer->elapsed -= timer->delay;
        // Set before the call, since fire may mark the timer as removed and a later assignment
        // would bring it back to life.
        timer->phase = TimerPhase::Interval;
        fire(timer, static_cast<float>(timer->delay));
        // A per-frame timer goes on from the next frame; one with an interval counts from here.
        if (timer->interval <= 0.0) {
            timer->elapsed = 0.0;
            return;
        }
    }
    if (timer->interval <= 0.0) {
        timer->elapsed = 0.0;
        fire(timer, static_cast<float>(dt));
        return;
    }
    // Phase and pause are checked again before each call because the callback may unschedule its
    // own timer or pause its target. An interval of 0.25 s with 1.1 s elapsed fires four times and
    // keeps 0.1 s. Time left over when the target is paused stays in `elapsed` and is caught up
    // after it resumes.
    while (timer->phase == TimerPhase::Interval && !isPaused(timer->target) &&
           timer->elapsed + kTimeEpsilon >= timer->interval) {
        timer->elapsed -= timer->interval;
        fire(timer, static_cast<float>(timer->interval));
    }
}

// The one place where entries leave the lists. It returns at once during an update, whose walk
// needs stable lists, and during a release, where a destructor has called back in and the outer
// loop picks up what was queued.
void Scheduler::Impl::settle() {
    if (updating || releasing) {
        return;
    }
    std::erase_if(updates, [](const UpdateEntry& entry) { return entry.removed; });
    for (const UpdateEntry& entry : pendingUpdates) {
        if (!entry.removed) {
            // Inserting after all entries that do not run later keeps the list sorted, which the
            // other upper_bound calls depend on.
            updates.insert(std::upper_bound(updates.begin(), updates.end(), entry, runsBefore), entry);
        }
    }
    pendingUpdates.clear();
    for (auto& timer : timers) {
        if (timer->phase == TimerPhase::Removed) {
            releasedTimers.push_back(std::move(timer));
        }
    }
    std::erase_if(timers, [](const std::unique_ptr<Timer>& timer) { return !timer; });
    releasing = true;
    while (!releasedTimers.empty() || !releasedNodes.empty()) {
        std::vector<std::unique_ptr<Timer>> timerBatch;
        std::vector<RefPtr<Node>> nodeBatch;
        // The queues are swapped into local batches before anything is destroyed, because
        // destructors may unschedule and push onto the queues. The loop goes on until a pass adds
        // nothing more.
        timerBatch.swap(releasedTimers);
        nodeBatch.swap(releasedNodes);
        timerBatch.clear();
        nodeBatch.clear();
    }
    releasing = false;
}

Scheduler::Scheduler() : m_impl(std::make_unique<Impl>()) {}

Scheduler::~Scheduler() {
    // Let go while the lists still exist: a released node unschedules itself on the way out.
    unscheduleAll();
}

void Scheduler::setActionManager(ActionManager* actions) {
    m_impl->actions = actions;
}

// A node has one update entry at most. Scheduling it again keeps the old priority and pause state;
// to change the priority, unschedule it first.
void Scheduler::scheduleUpdate(Node* target, int priority, bool paused) {
    if (!target || m_impl->findUpdate(target)) {
        return;
    }
    m_impl->addRegistration(target, paused);
    UpdateEntry entry{target, priority, m_impl->nextOrder++, false};
    if (m_impl->updating) {
        m_impl->pendingUpdates.push_back(entry);
    } else {
        auto& updates = m_impl->updates;
        updates.insert(std::upper_bound(updates.begin(), updates.end(), entry, runsBefore), entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    if (UpdateEntry* entry = m_impl->findUpdate(target)) {
        m_impl->removeUpdate(*entry);
    }
    m_impl->settle();
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (!callback) {
        return;
    }
    // Registered before the old timer goes, so the target's pause state carries over to the new one.
    m_impl->addRegistration(target, paused);
    if (Timer* old = m_impl->findTimer(key, target)) {
        m_impl->removeTimer(old);
    }
    auto timer = std::make_unique<Timer>();
    timer->callback = std::move(callback);
    timer->target = target;
    timer->key = key;
    // A negative interval becomes 0, which means every frame, and a negative delay means none.
    timer->interval = std::max(0.0f, interval);
    timer->repeat = repeat;
    timer->delay = std::max(0.0f, delay);
    timer->phase = delay > 0.0f ? TimerPhase::Delay : TimerPhase::Interval;
    m_impl->timers.push_back(std::move(timer));
    m_impl->settle();
}

void Scheduler::unschedule(const std::string& key, Node* target) {
    if (Timer* timer = m_impl->findTimer(key, target)) {
        m_impl->removeTimer(timer);
    }
    m_impl->settle();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return m_impl->findTimer(key, target) != nullptr;
}

// A target without registrations returns early, which also covers null and a node already on its
// way out. The settle call comes last because it may destroy the target.
void Scheduler::unscheduleAllForTarget(Node* target) {
    if (!m_impl->targets.contains(target)) {
        return;
    }
    if (UpdateEntry* entry = m_impl->findUpdate(target)) {
        m_impl->removeUpdate(*entry);
    }
    // Removing only marks the timer and queues the node, so the list can be walked while its
    // timers are removed.
    for (const auto& timer : m_impl->timers) {
        if (timer->phase != TimerPhase::Removed && timer->target == target) {
            m_impl->removeTimer(timer.get());
        }
    }
    m_impl->settle();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&m_impl->updates, &m_impl->pendingUpdates}) {
        for (UpdateEntry& entry : *list) {
            if (!entry.removed) {
                m_impl->removeUpdate(entry);
            }
        }
    }
    for (const auto& timer : m_impl->timers) {
        if (timer->phase != TimerPhase::Removed) {
            m_impl->removeTimer(timer.get());
        }
    }
    m_impl->settle();
}

// Has an effect only while the target has callbacks; a pause is not remembered for ones scheduled
// after the last was dropped.
void Scheduler::pauseTarget(Node* target) {
    auto found = m_impl->targets.find(target);
    if (found != m_impl->targets.end()) {
        found->second.paused = true;
    }
}

void Scheduler::resumeTarget(Node* target) {
    auto found = m_impl->targets.find(target);
    if (found != m_impl->targets.end()) {
        found->second.paused = false;
    }
}

bool Scheduler::isTargetPaused(const Node* target) const {
    return m_impl->isPaused(target);
}

void Scheduler::update(float dt) {
    assert(!m_impl->updating && "the scheduler is already being stepped");
    dt *= m_timeScale;
    m_impl->updating = true;
    // Entries added by the callbacks land past these counts and wait for the next update.
    size_t updateCount = m_impl->updates.size();
    for (size_t i = 0; i < updateCount; ++i) {
        UpdateEntry entry = m_impl->updates[i];
        // The flag is read when the entry's turn comes, so a node unscheduled or paused by an
        // earlier callback is skipped in the same pass.
        if (!entry.removed && !m_impl->isPaused(entry.target)) {
            entry.target->update(dt);
        }
    }
    size_t timerCount = m_impl->timers.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Fetched by index each time, as a callback may add timers and make the vector move its
        // storage. The timer object itself stays where it is.
        Timer* timer = m_impl->timers[i].get();
        if (timer->phase != TimerPhase::Removed && !m_impl->isPaused(timer->target)) {
            m_impl->advance(timer, dt);
        }
    }
    // Cleared before settle, which would otherwise return without merging or releasing anything.
    m_impl->updating = false;
    m_impl->settle();
    // Looked up on the first update if none was set, and kept from then on.
    if (!m_impl->actions) {
        m_impl->actions = &Director::getInstance()->getActionManager();
    }
    m_impl->actions->update(dt);
}

} // namespace engine

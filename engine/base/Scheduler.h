// Per-frame and interval callbacks of nodes, stepped once a frame by the director.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class ActionManager;
class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame. Lower priorities run first; equal ones in the order scheduled.
    void scheduleUpdate(Node* target, int priority, bool paused);
    void unscheduleUpdate(Node* target);

    // A keyed callback of `target`: every `interval` seconds (0: every frame), `repeat` more times after
    // the first (kRepeatForever: always), the first call after `delay`. A timer that falls behind fires
    // once per elapsed interval, with dt = the interval. Scheduling an existing key replaces its timer.
    void schedule(std::function<void(float)> callback, Node* target, const std::string& key, float interval,
                  unsigned repeat, float delay, bool paused);
    void unschedule(const std::string& key, Node* target);
    bool isScheduled(const std::string& key, const Node* target) const;
    // Every callback of the target, update included.
    void unscheduleAllForTarget(Node* target);
    void unscheduleAll();

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // Scales the time handed to every callback and to the actions (1 is real time).
    void setTimeScale(float scale) { m_timeScale = scale; }
    float getTimeScale() const { return m_timeScale; }

    // The actions stepped after the callbacks of every update. Until one is set, the director's.
    void setActionManager(ActionManager* actions);

    // Runs update callbacks, then keyed timers, then the actions. Callbacks may schedule and unschedule
    // freely while it runs; what they schedule starts on the next update. A target is held while it has
    // callbacks, so none can vanish under a running one.
    void update(float dt);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    float m_timeScale = 1.0f;
};

} // namespace engine

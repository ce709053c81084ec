/*
 * Carries messages both ways between game and host. Outgoing ones go straight to the sink;
 * incoming ones wait in a queue that post() fills and drain() empties, through deliver(), into the
 * registered callbacks. A completion that finds no callback moves to the kept list, and
 * addCallback() puts it back in the queue. The mutex guards the queue alone, so the registrations,
 * the kept list and the sink belong to the main thread.
 */
#include "host/HostChannel.h"

#include <algorithm>

namespace host {

HostChannel& HostChannel::shared() {
    static HostChannel channel;
    return channel;
}

bool HostChannel::isKeptWhenUnheard(const std::string& name) {
    return name == kCompleteTransaction;
}

bool HostChannel::isSingleDelivery(const std::string& name) {
    return name == kCompleteTransaction;
}

void HostChannel::send(const std::string& name, const Parameters& parameters) {
    if (m_sink) {
        m_sink(name, parameters);
    }
}

void HostChannel::addCallback(const std::string& name, const std::string& group, const void* owner,
                              Callback callback) {
    m_registrations.push_back({m_nextId++, name, group, owner, std::move(callback)});
    // Kept completions go out at the next drain rather than now: the registering screen is usually still
    // being built.
    auto waiting = std::stable_partition(m_kept.begin(), m_kept.end(),
                                         [&](const Message& message) { return message.name != name; });
    if (waiting == m_kept.end()) {
        return;
    }
    std::lock_guard lock(m_queueMutex);
    // Kept messages go ahead of whatever is already queued, in their own order. If their callback
    // is gone again by the drain, deliver() keeps them once more.
    m_queue.insert(m_queue.begin(), std::make_move_iterator(waiting), std::make_move_iterator(m_kept.end()));
    m_kept.erase(waiting, m_kept.end());
}

void HostChannel::removeGroup(const std::string& group, const void* owner) {
    std::erase_if(m_registrations,
                  [&](const Registration& r) { return r.group == group && r.owner == owner; });
}

bool HostChannel::hasCallback(const std::string& name) const {
    return std::any_of(m_registrations.begin(), m_registrations.end(),
                       [&](const Registration& r) { return r.name == name; });
}

void HostChannel::setSink(Sink sink) {
    m_sink = std::move(sink);
}

void HostChannel::post(const std::string& name, engine::Value payload) {
    std::lock_guard lock(m_queueMutex);
    m_queue.push_back({name, std::move(payload)});
}

void HostChannel::drain() {
    std::vector<Message> messages;
    {
        std::lock_guard lock(m_queueMutex);
        // Swapping the queue out releases the lock before any callback runs, so a callback can
        // call post() without deadlock; its message waits for the next drain.
        messages.swap(m_queue);
    }
    for (const auto& message : messages) {
        deliver(message.name, message.payload);
    }
}

void HostChannel::deliver(const std::string& name, const engine::Value& payload) {
    // Callbacks may register or remove others (a screen leaving drops its group), so run from a list of ids
    // and skip any that is gone by its turn.
    std::vector<unsigned> ids;
    // Walks from the newest, so the break leaves a completion with the latest registration alone.
    // With ids 1, 2 and 3 under one name, a completion collects just 3; another message collects
    // 3, 2, 1, and the reverse below restores registration order.
    for (auto it = m_registrations.rbegin(); it != m_registrations.rend(); ++it) {
        if (it->name == name) {
            ids.push_back(it->id);
            if (isSingleDelivery(name)) {
                break;
            }
        }
    }
    if (ids.empty()) {
        if (isKeptWhenUnheard(name)) {
            m_kept.push_back({name, payload});
        }
        return;
    }
    std::reverse(ids.begin(), ids.end());
    const engine::ValueMap* dictionary =
        payload.getType() == engine::Value::Type::Dictionary ? &payload.asValueMap() : nullptr;
    for (unsigned id : ids) {
        auto it = std::find_if(m_registrations.begin(), m_registrations.end(),
                               [&](const Registration& r) { return r.id == id; });
        if (it == m_registrations.end()) {
            continue;
        }
        // A copy: the callback may remove its own registration while it runs.
        Callback callback = it->callback;
        callback(dictionary);
    }
}

} // namespace host

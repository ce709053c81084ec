// The game's side of the message channel to the host application: named messages with string parameters
// go out; named callbacks, registered per group and owner, come back on the main thread.
#pragma once

#include "engine/base/Value.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace host {

class HostChannel {
public:
    using Parameters = std::map<std::string, std::string>;
    // The payload is the host's dictionary, or null when the host sent none (or sent something that is not
    // a dictionary).
    using Callback = std::function<void(const engine::ValueMap* payload)>;
    // Where sent messages go: the host's services.
    using Sink = std::function<void(const std::string& name, const Parameters& parameters)>;

    // A paid coin pack. A completion that nobody is registered for is kept for the next registration, and a
    // completion is handed to one registration only (the newest), so a pack is never lost between two
    // screens nor credited twice while two screens overlap in a transition.
    static constexpr const char* kCompleteTransaction = "completeTransactionIAP";

    // The channel the game and its host share.
    static HostChannel& shared();

    HostChannel() = default;
    HostChannel(const HostChannel&) = delete;
    HostChannel& operator=(const HostChannel&) = delete;

    // Game side, main thread. Nothing is awaited; without a sink the message is dropped.
    void send(const std::string& name, const Parameters& parameters = {});
    // `owner` is only compared, never dereferenced: the object the callback belongs to.
    void addCallback(const std::string& name, const std::string& group, const void* owner, Callback callback);
    // Drops every callback `owner` registered in `group`; other owners' callbacks in the group stay.
    void removeGroup(const std::string& group, const void* owner);
    bool hasCallback(const std::string& name) const;

    // Host side. post() may be called from any thread; what it posts is delivered by the next drain().
    void setSink(Sink sink);
    void post(const std::string& name, engine::Value payload = {});
    // Main thread, at the start of a frame: delivers what was posted, in order.
    void drain();
    // Main thread: delivers at once.
    void deliver(const std::string& name, const engine::Value& payload);

    // Kept completions still waiting for a registration.
    size_t keptCount() const { return m_kept.size(); }

private:
    struct Registration {
        unsigned id;
        std::string name;
        std::string group;
        const void* owner;
        Callback callback;
    };
    struct Message {
        std::string name;
        engine::Value payload;
    };

    static bool isKeptWhenUnheard(const std::string& name);
    static bool isSingleDelivery(const std::string& name);

    Sink m_sink;
    std::vector<Registration> m_registrations;
    unsigned m_nextId = 1;
    std::vector<Message> m_kept;

    std::mutex m_queueMutex;
    std::vector<Message> m_queue;
};

} // namespace host
